#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/PhysicsSystem.h"
#include "engine/core/Ray.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Engine;
class Entity;
class Transform;
class Collider;

// The physics world of one engine and the queries game code asks of it.
// Bodies come from Collider and RigidBody components; the frame loop steps the
// world at the fixed rate and contacts reach both entities' components right
// after the step: trigger enter/exit and collision enter.
class Physics final : public PhysicsSystem {
  public:
    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The engine's world, installed the first time a scene needs one.
    static Physics& of(Engine& engine);
    // The engine's world, or null when no scene has needed one yet.
    static Physics* find(Engine& engine);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // The collision matrix: which layers touch which. Everything touches
    // everything until told otherwise.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that bodies on `layer` collide with.
    LayerMask collisionMask(int layer) const;

    // Every surface along the ray, in the order the world finds them: not
    // sorted by distance. Returns the number of hits written to `out`.
    size_t raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest surface along the ray.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    bool raycast(const Ray& ray, float maxDistance, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // Whether anything lies between two points; the nearest hit goes to `hit` if given.
    bool linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit = nullptr,
                  LayerMask mask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore);
    // A sphere swept along the ray: the first surface it would touch. Surfaces the
    // sweep moves away from (it starts touching them) are passed through.
    bool sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                    LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore);
    // An upright capsule (centres of its end spheres `bottom` and `top`) swept
    // along `direction`; colliders in the subtree of `ignore` are not met.
    bool capsuleCast(const glm::vec3& bottom, const glm::vec3& top, float radius,
                     const glm::vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                     const Transform* ignore = nullptr,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders that touch the sphere, each once.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // Every change to what queries can meet (a body added, removed, moved or put on another
    // layer, the collision matrix changed) moves this count on.
    std::uint64_t changeCount() const;
    // The count at the latest change to a body whose bounds, before or after it, reached into the
    // box (0: none since the world began). Whoever keeps a query's answer along with
    // changeCount() can trust it while this stays at or below that reading.
    std::uint64_t lastChangeWithin(const glm::vec3& boxMin, const glm::vec3& boxMax);
    // Sweeps and rays asked of the world so far.
    std::uint64_t queryCount() const;

    // The frame loop's side.
    void step(float dt) override;
    void dispatchContacts() override;
    void entityDestroyed(Entity& entity) override;
    void layerChanged(Entity& entity) override;

    // The components' side.
    void attach(Collider& collider);
    void detach(Collider& collider);
    void refresh(Collider& collider);
    // The rigid body of the entity changed: rebuild its colliders.
    void refreshEntity(Entity& entity);

    size_t bodyCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
