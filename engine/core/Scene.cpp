/*
 * Holds a scene's entities in the order they arrived, with raw pointers beside that owning list: a
 * name index for searches and a queue of entities still to be woken. createEntity enters a new
 * entity in all of them; release takes it out and hands back ownership, so that adopt can file the
 * same object in another scene. Waking waits for wakePending, so a builder can finish filling
 * entities first.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int position)
    : engine_(engine), name_(std::move(name)), position_(position) {}

Scene::~Scene() = default;

Entity& Scene::createEntity(std::string name, Entity* parent) {
    // A child always lives in its parent's scene.
    Scene& home = parent ? parent->scene() : *this;
    auto owned = std::make_unique<Entity>(home, std::move(name));
    Entity& e = *owned;
    // With false the local pose is left alone and read relative to the parent.
    if (parent) e.transform().setParent(&parent->transform(), false);
    home.entities_.push_back(std::move(owned));
    home.indexName(e);
    home.pendingWake_.push_back(&e);
    return e;
}

Entity& Scene::spawn(std::string name, const std::function<void(Entity&)>& build, Entity* parent) {
    Entity& e = createEntity(std::move(name), parent);
    if (build) build(e);
    // The entity may live in its parent's scene rather than this one. Until that scene first
    // wakes, it stays queued with the rest.
    if (e.scene().awake_) e.scene().wakePending();
    return e;
}

std::vector<Entity*> Scene::rootEntities() const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (!e->parent()) out.push_back(e.get());
    return out;
}

const std::vector<Entity*>* Scene::named(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

void Scene::indexName(Entity& entity) {
    byName_[entity.name()].push_back(&entity);
}

void Scene::unindexName(Entity& entity, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, &entity);
    if (it->second.empty()) byName_.erase(it);
}

void Scene::nameChanged(Entity& entity, const std::string& oldName) {
    unindexName(entity, oldName);
    // Among its namesakes it keeps its place in creation order.
    auto& list = byName_[entity.name()];
    auto at = std::find_if(entities_.begin(), entities_.end(),
                           [&](const auto& p) { return p.get() == &entity; });
    // The first namesake not found ahead of this entity marks the spot: if the first and third
    // entities are called Box and the second takes that name, it goes between them.
    auto before = std::find_if(list.begin(), list.end(), [&](Entity* other) {
        return std::find_if(entities_.begin(), at,
                            [&](const auto& p) { return p.get() == other; }) == at;
    });
    list.insert(before, &entity);
}

Entity* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        if (const auto* list = named(path))
            for (Entity* e : *list)
                if (e->activeInHierarchy()) return e;
        return nullptr;
    }
    const std::string_view head = path.substr(0, slash);
    const auto* roots = named(head);
    if (!roots) return nullptr;
    for (Entity* root : *roots) {
        if (root->parent()) continue;
        Entity* found = root->findChild(path.substr(slash + 1));
        // An inactive match does not end the search; the next root of that name is tried.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Scene::wakePending() {
    awake_ = true;
    // Waking may create more entities; keep going until none are left.
    while (!pendingWake_.empty()) {
        // wake() may queue more entities, which would upset a loop over pendingWake_ itself; they
        // wait for the next round.
        std::vector<Entity*> batch;
        batch.swap(pendingWake_);
        for (Entity* e : batch) e->wake();
    }
}

std::unique_ptr<Entity> Scene::release(Entity& entity) {
    // From the back: what goes first is mostly what came last (shots, effects, a scene's
    // children before their parents as a scene is taken down).
    auto rit = std::find_if(entities_.rbegin(), entities_.rend(),
                            [&](const auto& p) { return p.get() == &entity; });
    if (rit == entities_.rend()) return nullptr;
    // base() points one past the element a reverse iterator names, hence the step: for the last of
    // three, next(rit).base() is index 2.
    auto it = std::next(rit).base();
    auto owned = std::move(*it);
    entities_.erase(it);
    unindexName(entity, entity.name());
    std::erase(pendingWake_, &entity);
    return owned;
}

void Scene::adopt(std::unique_ptr<Entity> entity) {
    entity->scene_ = this;
    // An entity already awake is not queued to wake again.
    if (!entity->awake_) pendingWake_.push_back(entity.get());
    indexName(*entity);
    entities_.push_back(std::move(entity));
}

void Scene::erase(Entity& entity) {
    release(entity).reset();
}

}  // namespace engine
