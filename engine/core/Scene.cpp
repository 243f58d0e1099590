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
    if (parent) e.transform().setParent(&parent->transform(), false);
    home.entities_.push_back(std::move(owned));
    home.pendingWake_.push_back(&e);
    return e;
}

Entity& Scene::spawn(std::string name, const std::function<void(Entity&)>& build, Entity* parent) {
    Entity& e = createEntity(std::move(name), parent);
    if (build) build(e);
    if (e.scene().awake_) e.scene().wakePending();
    return e;
}

std::vector<Entity*> Scene::rootEntities() const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (!e->parent()) out.push_back(e.get());
    return out;
}

Entity* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& e : entities_)
            if (e->name() == path && e->activeInHierarchy()) return e.get();
        return nullptr;
    }
    const std::string_view head = path.substr(0, slash);
    for (Entity* root : rootEntities()) {
        if (root->name() != head) continue;
        Entity* found = root->findChild(path.substr(slash + 1));
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Scene::wakePending() {
    awake_ = true;
    // Waking may create more entities; keep going until none are left.
    while (!pendingWake_.empty()) {
        std::vector<Entity*> batch;
        batch.swap(pendingWake_);
        for (Entity* e : batch) e->wake();
    }
}

std::unique_ptr<Entity> Scene::release(Entity& entity) {
    auto it = std::find_if(entities_.begin(), entities_.end(),
                           [&](const auto& p) { return p.get() == &entity; });
    if (it == entities_.end()) return nullptr;
    auto owned = std::move(*it);
    entities_.erase(it);
    std::erase(pendingWake_, &entity);
    return owned;
}

void Scene::adopt(std::unique_ptr<Entity> entity) {
    entity->scene_ = this;
    if (!entity->awake_) pendingWake_.push_back(entity.get());
    entities_.push_back(std::move(entity));
}

void Scene::erase(Entity& entity) {
    release(entity).reset();
}

}  // namespace engine
