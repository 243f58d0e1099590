/*
 * Runs the engine's collision world on Bullet and turns its results into hits, entity poses and
 * contact events. Colliders wait in a queue until a step or a query builds their Bullet objects;
 * each built Body can then be reached from its collider, from Bullet's user pointer and by id. A
 * step copies moved entities in, applies queued forces, simulates once, writes dynamic poses back
 * and records contacts, while handlers run later, when dispatchContacts is called. Alongside, a
 * change count kept per column of ground lets a caller learn whether bodies near it have changed
 * since an earlier count.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The one step length the world is ever advanced by: the frame loop's fixed step.
constexpr float kFixedStep = 0.02f;
// Resting contacts hover around zero distance; a small allowance keeps a body
// lying on the ground "in contact" instead of flickering in and out.
constexpr float kTouchDistance = 0.01f;

btVector3 bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first and Bullet's takes it last; mixing them up compiles but gives
// another rotation.
glm::quat gl(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Settled in build: Static is a plain collision object, Kinematic a massless rigid body that
// follows its entity, Dynamic one that forces move and whose pose goes back to the entity.
enum class Motion { Static, Kinematic, Dynamic };

bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-6f)));
}
// q and -q are the same rotation, so the sign of the dot product is dropped.
bool nearlyEqual(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

// Gives one key whichever way round the ids come: 7 and 3 both ways give 3 in the high half and 7
// in the low half. gatherContacts splits it again for exits.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// The world's record of one collider in the world.
struct Body {
    Collider* collider = nullptr;
    RigidBody* rigid = nullptr;  // the enabled rigid body it moves with, if any
    Motion motion = Motion::Static;
    // New for each build. Events and contact pairs keep this rather than a pointer, so a body that
    // has gone is simply not found.
    std::uint32_t id = 0;
    size_t index = 0;
    // The object points to the shape and a mesh shape points to the triangles, so these three must
    // stay in this order: members are destroyed last to first.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 offset{0.0f};  // collider centre from the entity, scaled, in entity axes
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
    std::uint64_t syncedAt = 0;  // the transform clock when the pose above was taken
    btTransform pose = btTransform::getIdentity();  // as last noted
    bool entityHoldsPose = false;  // its entity was last set from `pose` and not moved since
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // its bounds at that pose
    // Speed after queued commands and before the simulation; stays zero for a body that is not
    // dynamic.
    glm::vec3 velocityBeforeStep{0.0f};

    btRigidBody* rigidObject() const { return btRigidBody::upcast(object.get()); }
    bool trigger() const { return collider->isTrigger; }
};

Body* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

// The layer and trigger flag are read from the collider at query time, not from a copy made when
// it was built.
bool queryAccepts(const Body* b, LayerMask mask, QueryTriggers triggers) {
    if (!b) return false;
    if (b->trigger() && triggers == QueryTriggers::Ignore) return false;
    return maskHasLayer(mask, b->collider->entity().layer());
}

// A ray query that sees only bodies on the mask's layers, and triggers only when asked to.
template <typename RayResult>
struct FilteredRay : RayResult {
    FilteredRay(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : RayResult(from, to), mask(m), triggers(t) {}
    // Bullet asks this before testing the shape itself, so a rejected body cannot hide one behind
    // it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask,
                            triggers);
    }
    LayerMask mask;
    QueryTriggers triggers;
};
using AllHits = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;
using ClosestHit = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;

// Also leaves out the ignored transform and those below it, so a character's own capsule and what
// it carries do not block its sweep.
bool sweepAccepts(const Body* b, LayerMask mask, QueryTriggers triggers, const Transform* ignore) {
    if (!queryAccepts(b, mask, triggers)) return false;
    if (ignore) {
        const Transform& t = b->collider->transform();
        if (&t == ignore || t.isChildOf(*ignore)) return false;
    }
    return true;
}

// A sweep that ignores one subtree and surfaces it is leaving.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    // from and to must differ or there is no direction; the casts return early on a zero direction
    // or distance.
    SweepHit(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t,
             const Transform* skip)
        : ClosestConvexResultCallback(from, to),
          mask(m),
          triggers(t),
          ignore(skip),
          direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return sweepAccepts(bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask,
                            triggers, ignore);
    }
    // Passes over surfaces that face along the sweep. Moving down (0, -1, 0), a floor normal (0,
    // 1, 0) gives -1 and counts, while a normal (0, -1, 0) gives 1 and does not. Returning the
    // closest fraction so far leaves the search open for other hits.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        if (n.dot(direction) >= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    LayerMask mask;
    QueryTriggers triggers;
    const Transform* ignore;
    btVector3 direction;
};

// Gathers the colliders a probe shape touches, each listed once however many contact points it
// has.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryAccepts(bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask,
                            triggers);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance is a gap, so only touching or overlapping points count.
        if (p.getDistance() > 0.0f) return 0;
        // The probe may be on either side; it has no user pointer, so bodyOf gives null and it is
        // left out.
        for (const btCollisionObjectWrapper* w : {a, b}) {
            Body* body = bodyOf(w->getCollisionObject());
            if (body && std::find(found.begin(), found.end(), body->collider) == found.end())
                found.push_back(body->collider);
        }
        return 0;
    }
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

}  // namespace

struct Physics::Impl {
    // Decides which pairs of bodies the world looks at: the collision matrix,
    // and nothing between two bodies that can neither move nor report.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            const Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return true;
            return impl->pairAllowed(*a, *b);
        }
    };

    // Bullet's pools hold 4096 contact manifolds and 4096 pair algorithms by default, 4 MiB written
    // through at start; a level has a few hundred touching pairs, and past the pools Bullet
    // allocates as it goes.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    // The matrix starts with all layers colliding, and the filter is in place before a body can be
    // added.
    Impl()
        : config(poolSizes()),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config) {
        matrix.fill(kAllLayers);
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }
    // The bodies own their Bullet objects and are destroyed before world, which is declared
    // earlier. Taking them out first keeps world from holding freed objects when its own
    // destructor runs.
    ~Impl() {
        for (auto& b : bodies) removeFromWorld(*b);
    }

    // Reached through PairFilter when the broadphase finds two bounds overlapping; a refused pair
    // gets no contacts and so no events.
    bool pairAllowed(const Body& a, const Body& b) const {
        if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
        const bool reports = a.trigger() || b.trigger();
        // Solids that are not dynamic cannot push each other, so a character and a wall make no
        // pair. A trigger on either side keeps the pair, because it must be reported.
        if (!reports && a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) return false;
        const Entity& ea = a.collider->entity();
        const Entity& eb = b.collider->entity();
        if (&ea == &eb) return false;
        // A body does not touch the colliders it carries, nor the one carrying it.
        if (ea.transform().isChildOf(eb.transform()) || eb.transform().isChildOf(ea.transform()))
            return false;
        // One direction is enough, as ignoreLayerCollision writes both; the & 31 keeps the index
        // inside the 32 rows.
        return maskHasLayer(matrix[static_cast<size_t>(ea.layer() & 31)], eb.layer());
    }

    Body* lookup(std::uint32_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }

    void removeFromWorld(Body& b) {
        if (!b.object) return;
        if (btRigidBody* r = b.rigidObject())
            world.removeRigidBody(r);
        else
            world.removeCollisionObject(b.object.get());
    }

    // Notes the bounds while they can still be read and takes the object out of the world before
    // it is freed. The erase deletes b itself, so callers must not use it afterwards.
    void destroyBody(Body& b) {
        noteGone(b);
        removeFromWorld(b);
        b.collider->body_ = nullptr;
        byId.erase(b.id);
        const size_t i = b.index;
        // Keep the order of the others: contact order and all-hits order follow it.
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
        // Bodies after the gap moved down by one: erasing index 2 of 5 renumbers the last two.
        for (size_t k = i; k < bodies.size(); ++k) bodies[k]->index = k;
    }

    // Bakes the entity's scale into the shape's dimensions, which is why a rescaled entity is
    // rebuilt rather than moved. Needs b.motion already settled, and returns null for a mesh with
    // nothing to collide with.
    std::unique_ptr<btCollisionShape> makeShape(Body& b, const glm::vec3& scale) {
        const glm::vec3 s = glm::abs(scale);
        Collider& c = *b.collider;
        switch (c.shape()) {
            case Collider::Shape::Box: {
                const auto& box = static_cast<const BoxCollider&>(c);
                // Bullet takes half extents: an edge of 2 at scale 3 gives 3. The minimum keeps a
                // flat box from having no thickness.
                return std::make_unique<btBoxShape>(bt(glm::max(box.size * s * 0.5f, 1e-3f)));
            }
            case Collider::Shape::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(c);
                // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at
                // scale (1, 2, 1) becomes 1.
                return std::make_unique<btSphereShape>(
                    std::max(sphere.radius * std::max({s.x, s.y, s.z}), 1e-3f));
            }
            case Collider::Shape::Capsule: {
                const auto& cap = static_cast<const CapsuleCollider&>(c);
                const float r = std::max(cap.radius * std::max(s.x, s.z), 1e-3f);
                const float h = cap.height * s.y;
                // Bullet wants the distance between the cap centres, not the full height: radius
                // 0.5 and height 2 give 1. A height under two radii gives 0, which is a sphere.
                return std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
            }
            case Collider::Shape::Mesh: {
                const auto& mc = static_cast<const MeshCollider&>(c);
                if (!mc.mesh || mc.mesh->vertices.empty()) return nullptr;
                if (mc.convex || b.motion == Motion::Dynamic) {
                    auto hull = std::make_unique<btConvexHullShape>();
                    // Vertices take the signed scale, not its absolute value, so a mirrored mesh
                    // keeps its mirrored form.
                    for (const auto& v : mc.mesh->vertices)
                        hull->addPoint(bt(v.position * scale), false);
                    hull->recalcLocalAabb();
                    return hull;
                }
                const auto& idx = mc.mesh->indices;
                if (idx.size() < 3) return nullptr;
                // The mesh shape refers to this data without copying it, so the Body owns it for
                // as long as the shape lives.
                b.triangles = std::make_unique<btTriangleMesh>();
                const auto& vs = mc.mesh->vertices;
                // Left-over indices at the end are ignored, so 7 indices make at most 2 triangles;
                // a triangle naming a vertex past the array is skipped.
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    if (idx[i] >= vs.size() || idx[i + 1] >= vs.size() || idx[i + 2] >= vs.size())
                        continue;
                    b.triangles->addTriangle(bt(vs[idx[i]].position * scale),
                                             bt(vs[idx[i + 1]].position * scale),
                                             bt(vs[idx[i + 2]].position * scale));
                }
                if (b.triangles->getNumTriangles() == 0) return nullptr;
                return std::make_unique<btBvhTriangleMeshShape>(b.triangles.get(), true);
            }
        }
        return nullptr;
    }

    // Turns an entity's pose into that of the shape's centre. With offset (1, 0, 0), an entity at
    // the origin turned 90 degrees about y puts the centre at (0, 0, -1). writeBack does the
    // reverse.
    btTransform poseOf(const Body& b, const glm::vec3& position, const glm::quat& rotation) const {
        return btTransform(bt(rotation), bt(position + rotation * b.offset));
    }

    // Makes the world's object for a collider that is in the world.
    void build(Collider& c) {
        auto body = std::make_unique<Body>();
        Body& b = *body;
        b.collider = &c;
        RigidBody* rigid = c.entity().getComponent<RigidBody>();
        // A disabled rigid body counts as none, so the collider is built static unless it moves
        // kinematically.
        if (rigid && !rigid->enabled()) rigid = nullptr;
        b.rigid = rigid;
        // Asked first, so a character's capsule is kinematic even when its entity has a rigid
        // body.
        if (c.movesKinematically())
            b.motion = Motion::Kinematic;
        else if (rigid)
            b.motion = rigid->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
        if (b.motion == Motion::Dynamic && c.shape() == Collider::Shape::Mesh &&
            !static_cast<const MeshCollider&>(c).convex)
            b.motion = Motion::Kinematic;  // a concave mesh cannot tumble; it follows its entity
        const Transform& t = c.transform();
        // Noted now so that syncFromEntities skips the body until its transform changes again.
        b.syncedPosition = t.position();
        b.syncedRotation = t.rotation();
        b.syncedScale = t.lossyScale();
        b.syncedAt = Transform::clock();
        b.offset = c.center * b.syncedScale;
        b.shape = makeShape(b, b.syncedScale);
        // Returning frees the unfinished Body and leaves the collider's body_ null; it stays out
        // of the world until it is marked dirty again.
        if (!b.shape) {
            c.log().warning("physics: " + c.entity().name() + " has an empty mesh collider");
            return;
        }
        const btTransform pose = poseOf(b, b.syncedPosition, b.syncedRotation);
        if (b.motion == Motion::Static) {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(b.shape.get());
            obj->setWorldTransform(pose);
            obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            // Bullet looks at every pair with one awake side; a static object left awake would
            // keep each body resting on it (the dead on the ground) in the narrow phase forever.
            obj->setActivationState(ISLAND_SLEEPING);
            b.object = std::move(obj);
        } else {
            const bool dynamic = b.motion == Motion::Dynamic;
            // rigid may be null for a kinematic body, so it is read only for dynamic ones. The
            // mass has a floor because Bullet takes zero to mean immovable.
            const float mass = dynamic ? std::max(rigid->mass, 1e-3f) : 0.0f;
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (dynamic) b.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto r = std::make_unique<btRigidBody>(info);
            if (!dynamic) {
                r->setCollisionFlags(r->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
                // Kept awake so that moving it by code still affects the bodies it meets.
                r->setActivationState(DISABLE_DEACTIVATION);
            } else {
                if (rigid->freezeRotation) r->setAngularFactor(0.0f);
                if (rigid->neverSleep) r->setActivationState(DISABLE_DEACTIVATION);
                if (rigid->continuousCollision) {
                    btVector3 centre;
                    btScalar radius = 0.0f;
                    b.shape->getBoundingSphere(centre, radius);
                    // With a bounding radius of 1, the swept test starts once a step moves the
                    // body more than 0.5, using a sphere of 0.8 that fits inside the bounds.
                    r->setCcdMotionThreshold(radius * 0.5f);
                    r->setCcdSweptSphereRadius(radius * 0.8f);
                }
                // Maps open-ended drag onto Bullet's 0 to 1 damping: drag 0 gives 0, 1 gives 0.5
                // and 3 gives 0.75.
                r->setDamping(
                    std::clamp(rigid->drag / (1.0f + rigid->drag), 0.0f, 1.0f),
                    std::clamp(rigid->angularDrag / (1.0f + rigid->angularDrag), 0.0f, 1.0f));
                // The component holds the velocities of the last step or those set since, so a
                // rebuilt body keeps its motion.
                r->setLinearVelocity(bt(rigid->velocity_));
                r->setAngularVelocity(bt(rigid->angularVelocity_));
            }
            b.object = std::move(r);
        }
        b.object->setFriction(c.friction);
        b.object->setRestitution(c.bounciness);
        // Contacts are still found, and gatherContacts reads them, but the solver does not push on
        // them.
        if (c.isTrigger)
            b.object->setCollisionFlags(b.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Must be set before the object joins the world: the pair filter and the queries find the
        // Body through it.
        b.object->setUserPointer(&b);
        // notePosed marks the old bounds as well as the new, so they are filled first; the zero
        // defaults would mark the column at the origin.
        b.pose = b.object->getWorldTransform();
        b.shape->getAabb(b.pose, b.boundsMin, b.boundsMax);
        notePosed(b);
        // A rebuilt body gets a new id, so a contact that lasts across the rebuild is reported as
        // a new enter.
        b.id = nextId++;
        b.index = bodies.size();
        c.body_ = &b;
        byId[b.id] = &b;
        if (btRigidBody* r = b.rigidObject()) {
            // Group 1 with every mask bit set passes Bullet's own group test, leaving the choice
            // to PairFilter and the query filters.
            world.addRigidBody(r, 1, -1);
            // Adding the body gave it the world's gravity, so that is cleared afterwards; the flag
            // keeps a later change of world gravity from bringing it back.
            if (b.motion == Motion::Dynamic && !rigid->useGravity) {
                r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                r->setGravity(btVector3(0.0f, 0.0f, 0.0f));
            }
        } else {
            world.addCollisionObject(b.object.get(), 1, -1);
        }
        // Moving the pointer leaves the Body where it is, so the addresses stored above stay
        // valid.
        bodies.push_back(std::move(body));
    }

    // Builds or rebuilds the queued colliders. Steps and queries call it first, so several changes
    // to one collider in between cost a single rebuild.
    void flush() {
        if (dirty.empty()) return;
        std::vector<Collider*> todo;
        // Emptied before the loop, so a collider marked during a rebuild waits for the next flush
        // instead of changing the list being walked.
        todo.swap(dirty);
        for (Collider* c : todo) {
            if (c->body_) destroyBody(*static_cast<Body*>(c->body_));
            if (c->isActiveAndEnabled()) build(*c);
        }
    }

    // Changes are kept by the ground they happen over: a square grid of columns, each with the
    // count at its latest change. A change marks every column under the body's bounds.
    static constexpr float kColumn = 8.0f;
    // floor rather than a plain cast, which would put -0.5 and 0.5 in the same column; here they
    // fall in -1 and 0.
    static std::int64_t column(float v) {
        return static_cast<std::int64_t>(std::floor(v / kColumn));
    }
    // x fills the high half and z the low half. Masking z keeps the sign bits of a negative value
    // out of x's half.
    static std::uint64_t columnKey(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^
               (static_cast<std::uint64_t>(z) & 0xFFFFFFFFu);
    }
    void markColumns(const btVector3& lo, const btVector3& hi) {
        // Bounds too large to mark column by column (or not finite) mark the whole world.
        const float span = std::max(hi.x() - lo.x(), hi.z() - lo.z());
        // The limit is 2048 units a side. Written as not-less-than so that a NaN span also takes
        // this branch.
        if (!(span < kColumn * 256.0f)) {
            everywhereAt = changes;
            return;
        }
        for (std::int64_t x = column(lo.x()); x <= column(hi.x()); ++x)
            for (std::int64_t z = column(lo.z()); z <= column(hi.z()); ++z)
                changedAt[columnKey(x, z)] = changes;
    }
    // Looks at x and z alone, so a change far above or below the box counts too. That can only
    // report too recent a change, which costs the caller a needless recheck.
    std::uint64_t lastChangeWithin(const glm::vec3& lo, const glm::vec3& hi) const {
        std::uint64_t latest = everywhereAt;
        // A box too large to search gets the current count, as if something in it had just
        // changed.
        if (!(std::max(hi.x - lo.x, hi.z - lo.z) < kColumn * 256.0f)) return changes;
        for (std::int64_t x = column(lo.x); x <= column(hi.x); ++x)
            for (std::int64_t z = column(lo.z); z <= column(hi.z); ++z)
                if (auto it = changedAt.find(columnKey(x, z)); it != changedAt.end())
                    latest = std::max(latest, it->second);
        return latest;
    }
    // Marks where the body was and where it is now.
    void notePosed(Body& b) {
        // Raised first so that both marks carry the new count. The old bounds must be marked
        // before they are overwritten below.
        ++changes;
        markColumns(b.boundsMin, b.boundsMax);
        b.pose = b.object->getWorldTransform();
        b.object->getCollisionShape()->getAabb(b.pose, b.boundsMin, b.boundsMax);
        markColumns(b.boundsMin, b.boundsMax);
    }
    void noteGone(const Body& b) {
        ++changes;
        markColumns(b.boundsMin, b.boundsMax);
    }

    void markDirty(Collider& c) {
        if (std::find(dirty.begin(), dirty.end(), &c) == dirty.end()) dirty.push_back(&c);
    }

    // Brings the world up to date with entities moved or rescaled by code.
    void syncFromEntities() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = *bodies[i];
            const Transform& t = b.collider->transform();
            // Most bodies never move: looking at the clock spares working out their pose.
            if (t.changedAt() <= b.syncedAt) continue;
            // Taken even if the pose proves unchanged, so the body is not examined again until its
            // transform next changes.
            b.syncedAt = Transform::clock();
            const glm::vec3 scale = t.lossyScale();
            if (!nearlyEqual(scale, b.syncedScale)) {
                // Only queued here: rebuilding at once would erase from bodies while this loop
                // walks it. The flush at the end does the work.
                markDirty(*b.collider);
                continue;
            }
            const glm::vec3 p = t.position();
            const glm::quat q = t.rotation();
            // The synced pose is left alone, so many tiny moves add up until they pass the
            // tolerance.
            if (nearlyEqual(p, b.syncedPosition) && nearlyEqual(q, b.syncedRotation)) continue;
            b.syncedPosition = p;
            b.syncedRotation = q;
            const btTransform pose = poseOf(b, p, q);
            b.object->setWorldTransform(pose);
            notePosed(b);
            // Bullet's pose now comes from the entity, so writeBack must not take its shortcut for
            // a body at rest.
            b.entityHoldsPose = false;
            if (btRigidBody* r = b.rigidObject()) {
                if (b.motion == Motion::Dynamic) {
                    r->setInterpolationWorldTransform(pose);
                    // A sleeping body would otherwise stay asleep at its new place, even in
                    // mid-air.
                    r->activate(true);
                }
            } else {
                // Refreshes the static object's broadphase box, so that pairs and rays find it at
                // its new place.
                world.updateSingleAabb(b.object.get());
            }
        }
        flush();
    }

    // Hands what the rigid bodies have been asked for since the last step to Bullet. Runs after
    // the sync, so bodies rebuilt there get their commands too.
    void applyCommands() {
        for (auto& bp : bodies) {
            Body& b = *bp;
            if (b.motion != Motion::Dynamic || !b.rigid) continue;
            RigidBody& rb = *b.rigid;
            btRigidBody* r = b.rigidObject();
            // Set before the impulses, which then add to it: velocity 2 and an impulse of 3 on
            // mass 1 give 5.
            if (rb.velocitySet_) r->setLinearVelocity(bt(rb.velocity_));
            if (rb.angularVelocitySet_) r->setAngularVelocity(bt(rb.angularVelocity_));
            if (rb.force_ != glm::vec3(0.0f)) r->applyCentralForce(bt(rb.force_));
            if (rb.torque_ != glm::vec3(0.0f)) r->applyTorque(bt(rb.torque_));
            if (rb.impulse_ != glm::vec3(0.0f)) r->applyCentralImpulse(bt(rb.impulse_));
            if (rb.angularImpulse_ != glm::vec3(0.0f))
                r->applyTorqueImpulse(bt(rb.angularImpulse_));
            if (rb.wakeRequested_) r->activate(true);
            // Includes the impulses just applied but not the forces, which Bullet turns into speed
            // during the step.
            b.velocityBeforeStep = gl(r->getLinearVelocity());
            // Each request is spent on one step; a lasting push has to be asked for again.
            rb.velocitySet_ = rb.angularVelocitySet_ = rb.wakeRequested_ = false;
            rb.force_ = rb.torque_ = rb.impulse_ = rb.angularImpulse_ = glm::vec3(0.0f);
        }
    }

    // Dynamic bodies hand their new pose to their entities.
    void writeBack() {
        for (auto& bp : bodies) {
            Body& b = *bp;
            if (!b.rigid) continue;
            b.rigid->worldCenter_ = gl(b.object->getWorldTransform().getOrigin());
            b.rigid->hasWorldCenter_ = true;
            if (b.motion != Motion::Dynamic) continue;
            btRigidBody* r = b.rigidObject();
            b.rigid->velocity_ = gl(r->getLinearVelocity());
            b.rigid->angularVelocity_ = gl(r->getAngularVelocity());
            b.rigid->sleeping_ = r->getActivationState() == ISLAND_SLEEPING;
            const btTransform& pose = r->getWorldTransform();
            Transform& t = b.collider->transform();
            // A body at rest would hand its entity the very pose it handed it last time.
            if (b.entityHoldsPose && pose == b.pose && t.changedAt() <= b.syncedAt) continue;
            // Also renews b.pose for the next comparison.
            if (!(pose == b.pose)) notePosed(b);
            const glm::quat q = glm::normalize(gl(pose.getRotation()));
            // Undoes poseOf: with an unrotated offset of (0, 1, 0), a shape centre at height 3
            // puts the entity at 2.
            const glm::vec3 p = gl(pose.getOrigin()) - q * b.offset;
            t.setRotation(q);
            t.setPosition(p);
            // Read back from the transform instead of copying p and q, so rounding on the way
            // through is not later taken for a move.
            b.syncedPosition = t.position();
            b.syncedRotation = t.rotation();
            // Taken after both writes, so the next sync does not mistake them for a move by code.
            b.syncedAt = Transform::clock();
            b.entityHoldsPose = true;
        }
    }

    // A contact change waiting for dispatch. It holds ids because either body may be destroyed or
    // rebuilt before it is delivered.
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        std::uint32_t a, b;
        glm::vec3 point{0.0f};
        glm::vec3 normalOnB{0.0f, 1.0f, 0.0f};
        glm::vec3 velocityOfAOverB{0.0f};  // as the bodies met, before the step resolved it
    };

    // Compares the pairs touching now with those of the last step and queues the differences as
    // events. No handler runs here.
    void gatherContacts() {
        std::vector<std::pair<std::uint64_t, bool>> now;
        std::vector<Event> enters;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            Body* a = bodyOf(m->getBody0());
            Body* b = bodyOf(m->getBody1());
            if (!a || !b) continue;
            const bool trig = a->trigger() || b->trigger();
            // A gap of 0.004 counts as contact between solids, but a trigger needs real overlap.
            const float limit = trig ? 0.0f : kTouchDistance;
            int best = -1;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const float d = m->getContactPoint(k).getDistance();
                // Keeps the deepest point, whose position and normal stand for the whole contact.
                if (d < limit && (best < 0 || d < m->getContactPoint(best).getDistance())) best = k;
            }
            if (best < 0) continue;
            const std::uint64_t key = pairKey(a->id, b->id);
            // Should a pair turn up in a second manifold, the first one stands. now is not sorted
            // yet, hence the plain search.
            if (std::any_of(now.begin(), now.end(), [&](const auto& e) { return e.first == key; }))
                continue;
            now.emplace_back(key, trig);
            if (std::binary_search(touching.begin(), touching.end(), std::make_pair(key, trig)))
                continue;
            const btManifoldPoint& pt = m->getContactPoint(best);
            enters.push_back({trig ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, a->id,
                              b->id, gl(pt.getPositionWorldOnB()), gl(pt.m_normalWorldOnB),
                              a->velocityBeforeStep - b->velocityBeforeStep});
        }
        std::sort(now.begin(), now.end());
        for (const auto& [key, trig] : touching) {
            // Only trigger pairs report an exit; one missing from now has parted.
            if (!trig || std::binary_search(now.begin(), now.end(), std::make_pair(key, trig)))
                continue;
            const auto a = static_cast<std::uint32_t>(key >> 32);
            const auto b = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
            // No exit is sent when either body has been destroyed or rebuilt, since its old id is
            // no longer found.
            if (lookup(a) && lookup(b)) events.push_back({Event::Kind::TriggerExit, a, b});
        }
        // Exits go ahead of enters, so a body that leaves one trigger and enters another in the
        // same step has them queued in that order.
        events.insert(events.end(), enters.begin(), enters.end());
        touching = std::move(now);
    }

    static void deliver(Entity& to, Entity& other, Event::Kind kind, const Collision* collision) {
        const auto& list = to.components();
        // The size is read on every turn because a handler may add components.
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            // Checked for each component, as an earlier handler may have disabled this one or
            // deactivated the entity.
            if (c->isDestroyed() || !c->enabled() || !to.activeInHierarchy()) continue;
            switch (kind) {
                case Event::Kind::TriggerEnter:
                    c->onTriggerEnter(other);
                    break;
                case Event::Kind::TriggerExit:
                    c->onTriggerExit(other);
                    break;
                case Event::Kind::CollisionEnter:
                    c->onCollisionEnter(*collision);
                    break;
            }
        }
    }

    void dispatch() {
        std::vector<Event> list;
        // Events queued while handlers run go to the next dispatch, not into the list being
        // walked.
        list.swap(events);
        for (const Event& e : list) {
            for (int side = 0; side < 2; ++side) {
                // Looked up again for each side, as the first side's handlers may have removed a
                // body; the second side is then not told.
                Body* self = lookup(side == 0 ? e.a : e.b);
                Body* other = lookup(side == 0 ? e.b : e.a);
                if (!self || !other) break;
                Collision col;
                if (e.kind == Event::Kind::CollisionEnter) {
                    col.other = &other->collider->entity();
                    col.otherCollider = other->collider;
                    col.point = e.point;
                    // The manifold's normal points from body 1 towards body 0.
                    col.normal = side == 0 ? e.normalOnB : -e.normalOnB;
                    // The velocity of the receiver as seen from the other: if A falls at -5 onto a
                    // static B, A is told -5 and B is told 5.
                    col.relativeVelocity = side == 0 ? e.velocityOfAOverB : -e.velocityOfAOverB;
                }
                deliver(self->collider->entity(), other->collider->entity(), e.kind, &col);
            }
        }
    }

    // world refers to the four members before it, so it must be declared after them, to be built
    // later and destroyed sooner.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    // Bit b of row a says whether layers a and b collide; both halves are kept the same.
    std::array<LayerMask, kLayerCount> matrix{};
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<std::uint32_t, Body*> byId;
    // Not owned. detach and entityDestroyed take a collider out before its pointer can go stale.
    std::vector<Collider*> dirty;
    std::uint32_t nextId = 1;
    std::vector<std::pair<std::uint64_t, bool>> touching;  // sorted
    std::vector<Event> events;
    std::uint64_t changes = 0;
    std::uint64_t everywhereAt = 0;  // the latest change that reached every column
    std::unordered_map<std::uint64_t, std::uint64_t> changedAt;  // by column
    std::uint64_t queries = 0;
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

// Makes the world on first use and gives it to the engine, which owns it from then on.
Physics& Physics::of(Engine& engine) {
    if (Physics* p = find(engine)) return *p;
    auto world = std::make_unique<Physics>();
    Physics& ref = *world;
    engine.setPhysics(std::move(world));
    return ref;
}

Physics* Physics::find(Engine& engine) {
    // Null when the engine has no physics yet or has another kind.
    return dynamic_cast<Physics*>(engine.physics());
}

glm::vec3 Physics::gravity() const {
    return gl(impl_->world.getGravity());
}
void Physics::setGravity(const glm::vec3& g) {
    impl_->world.setGravity(bt(g));
}

// Writes both rows, since pairAllowed reads just one of them; layers outside 0 to 31 are ignored.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->matrix;
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~layerBit(b);
        m[static_cast<size_t>(b)] &= ~layerBit(a);
    } else {
        m[static_cast<size_t>(a)] |= layerBit(b);
        m[static_cast<size_t>(b)] |= layerBit(a);
    }
    ++impl_->changes;
    // New layer rules can alter a result anywhere, so the change counts for all columns.
    impl_->everywhereAt = impl_->changes;
    // Pairs found under the old matrix are looked at again.
    for (auto& body : impl_->bodies)
        if (auto* proxy = body->object->getBroadphaseHandle())
            impl_->world.getPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
}

bool Physics::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount) return false;
    return !maskHasLayer(impl_->matrix[static_cast<size_t>(a)], b);
}

// A layer outside the range collides with nothing.
LayerMask Physics::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? impl_->matrix[static_cast<size_t>(layer)] : 0u;
}

// Hits stay in the order Bullet gives them, not sorted by distance; out is emptied even when the
// ray is refused.
size_t Physics::raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out,
                           LayerMask mask, QueryTriggers triggers) {
    out.clear();
    const float len = glm::length(ray.direction);
    // The negated test also refuses a NaN distance.
    if (len < 1e-6f || !(maxDistance > 0.0f)) return 0;
    // Brings in queued colliders but not moved entities: one moved by code since the last step is
    // still met at its old pose.
    impl_->flush();
    ++impl_->queries;
    const glm::vec3 dir = ray.direction / len;
    const btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * maxDistance);
    AllHits cb(from, to, mask, triggers);
    impl_->world.rayTest(from, to, cb);
    const int n = cb.m_collisionObjects.size();
    for (int i = 0; i < n; ++i) {
        Body* b = bodyOf(cb.m_collisionObjects[i]);
        if (!b) continue;
        RaycastHit h;
        h.point = gl(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(gl(cb.m_hitNormalWorld[i]));
        // Bullet gives the fraction of the ray covered: 0.25 of a 40 unit ray is 10.
        h.distance = cb.m_hitFractions[i] * maxDistance;
        h.collider = b->collider;
        out.push_back(h);
    }
    return out.size();
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    raycastAll(ray, maxDistance, out, mask, triggers);
    return out;
}

// Finds the nearest accepted hit; on a miss, hit is left untouched.
bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    const float len = glm::length(ray.direction);
    if (len < 1e-6f || !(maxDistance > 0.0f)) return false;
    impl_->flush();
    ++impl_->queries;
    const glm::vec3 dir = ray.direction / len;
    const btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * maxDistance);
    ClosestHit cb(from, to, mask, triggers);
    impl_->world.rayTest(from, to, cb);
    Body* b = cb.hasHit() ? bodyOf(cb.m_collisionObject) : nullptr;
    if (!b) return false;
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(gl(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = b->collider;
    return true;
}

bool Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return raycast(ray, hit, maxDistance, mask, triggers);
}

// The direction need not be of unit length, as raycast normalises it; two equal points have none
// and give false.
bool Physics::linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit, LayerMask mask,
                       QueryTriggers triggers) {
    RaycastHit local;
    const float d = glm::length(to - from);
    return raycast({from, to - from}, hit ? *hit : local, d, mask, triggers);
}

namespace {
// Moves an unrotated shape along dir, which must be of unit length, and reports how far its centre
// gets before touching. hit changes only on success.
template <typename Shape>
bool sweep(btCollisionWorld& world, const Shape& shape, const glm::vec3& start,
           const glm::vec3& dir, float maxDistance, LayerMask mask, QueryTriggers triggers,
           const Transform* ignore, RaycastHit& hit) {
    const btTransform from(btQuaternion::getIdentity(), bt(start));
    const btTransform to(btQuaternion::getIdentity(), bt(start + dir * maxDistance));
    SweepHit cb(from.getOrigin(), to.getOrigin(), mask, triggers, ignore);
    world.convexSweepTest(&shape, from, to, cb, 0.0f);
    Body* b = cb.hasHit() ? bodyOf(cb.m_hitCollisionObject) : nullptr;
    if (!b) return false;
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(gl(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = b->collider;
    return true;
}
}  // namespace

bool Physics::sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggers triggers) {
    const float len = glm::length(ray.direction);
    if (len < 1e-6f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    impl_->flush();
    ++impl_->queries;
    const btSphereShape shape(radius);
    return sweep(impl_->world, shape, ray.origin, ray.direction / len, maxDistance, mask, triggers,
                 nullptr, hit);
}

// Uses just the distance and midpoint of the two cap centres: Bullet's capsule stands along y and
// the sweep does not turn it, so a slanted pair is swept upright.
bool Physics::capsuleCast(const glm::vec3& bottom, const glm::vec3& top, float radius,
                          const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                          LayerMask mask, const Transform* ignore, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (len < 1e-6f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    impl_->flush();
    ++impl_->queries;
    const btCapsuleShape shape(radius, std::max(glm::length(top - bottom), 0.0f));
    return sweep(impl_->world, shape, (bottom + top) * 0.5f, direction / len, maxDistance, mask,
                 triggers, ignore, hit);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    if (!(radius > 0.0f)) return {};
    impl_->flush();
    btSphereShape shape(radius);
    // A temporary object that is tested against the world but not added to it, so it leaves no
    // pairs or changes behind.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCollector cb(mask, triggers);
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

void Physics::step(float dt) {
    // Exactly one sub-step of the frame loop's fixed length: no interpolation, no catch-up.
    const float h = dt > 0.0f ? dt : kFixedStep;
    // The order matters: the sync rebuilds and places bodies, commands then act on them, and
    // contacts are read from the result of the simulation.
    impl_->syncFromEntities();
    impl_->applyCommands();
    impl_->world.stepSimulation(h, 1, h);
    impl_->writeBack();
    impl_->gatherContacts();
}

// Kept apart from step so that handlers, which may destroy bodies, run after the simulation is
// done. Events of several steps pile up until this is called.
void Physics::dispatchContacts() {
    impl_->dispatch();
}

void Physics::entityDestroyed(Entity& entity) {
    // Components already left the world when they were disabled; this catches a
    // collider whose removal was still queued.
    std::erase_if(impl_->dirty, [&](Collider* c) { return &c->entity() == &entity; });
    // Walks backwards because destroyBody erases the current entry and shifts the later ones.
    for (size_t i = impl_->bodies.size(); i-- > 0;)
        if (&impl_->bodies[i]->collider->entity() == &entity) impl_->destroyBody(*impl_->bodies[i]);
}

void Physics::attach(Collider& collider) {
    impl_->markDirty(collider);
}

// Takes effect at once, unlike attach: the collider may be about to go, so neither the queue nor
// the world may keep its pointer.
void Physics::detach(Collider& collider) {
    std::erase(impl_->dirty, &collider);
    if (collider.body_) impl_->destroyBody(*static_cast<Body*>(collider.body_));
}

void Physics::refresh(Collider& collider) {
    impl_->markDirty(collider);
}

// Drops the bodies now, and with them their pointers to the rigid body, but leaves the rebuild to
// the next flush.
void Physics::refreshEntity(Entity& entity) {
    for (size_t i = impl_->bodies.size(); i-- > 0;) {
        Body& b = *impl_->bodies[i];
        if (&b.collider->entity() != &entity) continue;
        // Saved first, as b no longer exists after destroyBody.
        Collider* c = b.collider;
        impl_->destroyBody(b);
        impl_->markDirty(*c);
    }
}

// A caller keeps this number and later compares it with lastChangeWithin: a result no greater
// means nothing was marked there since.
std::uint64_t Physics::changeCount() const {
    return impl_->changes;
}

std::uint64_t Physics::lastChangeWithin(const glm::vec3& boxMin, const glm::vec3& boxMax) {
    // Waiting rebuilds are done first so that they count as changes.
    impl_->flush();
    return impl_->lastChangeWithin(boxMin, boxMax);
}

// The filters read the layer from the entity, so nothing is rebuilt. The change is only noted, so
// that a held character move nearby is worked out again.
void Physics::layerChanged(Entity& entity) {
    for (const auto& c : entity.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->body_)
            impl_->notePosed(*static_cast<Body*>(collider->body_));
}

std::uint64_t Physics::queryCount() const {
    return impl_->queries;
}

size_t Physics::bodyCount() const {
    return impl_->bodies.size();
}

}  // namespace engine
