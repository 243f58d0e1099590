/*
 * Carries an entity's components through their hooks: onCreated first, then onEnabled and
 * onDisabled as the entity goes on and off. Attaching, waking and switching can each run these
 * hooks, and they share the flags created_ and enabledCalled_ so that none repeats what another
 * has done. Before wake() has set awake_, components are only stored and registered. Whether an
 * entity is active is worked out from its parents at each question.
 */
#include "engine/core/Entity.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Entity::Entity(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    scene_->nameChanged(*this, old);
}

void Entity::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (PhysicsSystem* physics = engine().physics()) physics->layerChanged(*this);
}

Engine& Entity::engine() const {
    return scene_->engine();
}

// Starts at this entity and climbs, so one switched on under a parent that is off still counts as
// inactive.
bool Entity::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->entity().activeSelf_) return false;
    return true;
}

Entity* Entity::parent() const {
    return transform_.parent() ? &transform_.parent()->entity() : nullptr;
}

Entity* Entity::child(size_t i) const {
    Transform* c = transform_.child(i);
    return c ? &c->entity() : nullptr;
}

Entity* Entity::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->entity() : nullptr;
}

void Entity::onParentChanged() {}

void Entity::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.entity_ = this;
    components_.push_back(std::move(component));
    engine().registerComponent(c);
    if (!awake_ || !activeInHierarchy()) return;
    c.created_ = true;
    c.onCreated();
    // Read after onCreated, which may itself have disabled, destroyed or enabled the component.
    if (c.enabled_ && !c.destroyed_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        engine().componentEnabled(c);
        c.onEnabled();
    }
}

void Entity::wake() {
    if (awake_) return;
    // Set even when inactive: propagateActivation skips entities that are not awake, so the hooks
    // could not run later without it.
    awake_ = true;
    if (!activeInHierarchy()) return;
    // By index: a hook may add components to this entity.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_ || c.created_) continue;
        c.created_ = true;
        c.onCreated();
    }
    // A second pass, so the components already here have all had onCreated before this loop calls
    // onEnabled. Activity is asked again each time because a hook may switch the entity off.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_ || !c.enabled_ || c.enabledCalled_ || !activeInHierarchy()) continue;
        c.enabledCalled_ = true;
        engine().componentEnabled(c);
        c.onEnabled();
    }
}

void Entity::propagateActivation(bool nowActive) {
    if (!awake_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.created_) {
                c.created_ = true;
                c.onCreated();
            }
            if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy()) {
                c.enabledCalled_ = true;
                engine().componentEnabled(c);
                c.onEnabled();
            }
        } else {
            if (c.enabledCalled_) {
                // Cleared so that the next activation calls onEnabled again; created_ stays set.
                c.enabledCalled_ = false;
                engine().componentDisabled(c);
                c.onDisabled();
            }
            // Reached by disabled components too, so their routines also stop when the entity goes
            // off.
            engine().routines().stopOwned(&c, Component::kRoutineTag);
        }
    }
    // Children that are switched off themselves do not change.
    const auto children = transform_.children();
    for (Transform* t : children)
        if (t->entity().activeSelf_) t->entity().propagateActivation(nowActive);
}

void Entity::setActive(bool active) {
    if (active == activeSelf_) return;
    // Compares effective activity: switching on under an inactive parent gives false before and
    // after, so no hook runs until the parent comes on.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was != now) propagateActivation(now);
}

bool Entity::sendMessage(std::string_view message) {
    if (!activeInHierarchy()) return false;
    bool handled = false;
    // Does not stop at the first taker, and disabled components are asked too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_ && c.receive(message)) handled = true;
    }
    return handled;
}

}  // namespace engine
