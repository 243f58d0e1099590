#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class Engine;

// The entities of one screen or level. Built by a builder registered in the
// scene list; the engine wakes the entities once the builder is done.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int position);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int position() const { return position_; }
    Engine& engine() const { return engine_; }

    // A new entity (under `parent` if given). During building it wakes with
    // the scene; at run time it wakes at the next phase of the frame, or at
    // once with spawn().
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    // Creates an entity, lets `build` fill it (and its children), then wakes
    // the whole subtree before returning: the run-time way to place an object.
    Entity& spawn(std::string name, const std::function<void(Entity&)>& build,
                  Entity* parent = nullptr);

    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    std::vector<Entity*> rootEntities() const;
    // Active entities only, by name or by a path from a root ("Canvas/Panel").
    Entity* find(std::string_view nameOrPath) const;
    size_t entityCount() const { return entities_.size(); }

    // Wakes every entity that has not woken yet, in creation order.
    void wakePending();
    bool isAwake() const { return awake_; }

    // A screen from which the player heads into a 3D scene (a mode or level list, the
    // armoury): while it shows, what a world needs is made ready (its shader programs, its
    // sounds). Other screens without a camera hold none of it.
    void setWorldAhead(bool ahead) { worldAhead_ = ahead; }
    bool worldAhead() const { return worldAhead_; }

  private:
    friend class Engine;
    friend class Entity;
    std::unique_ptr<Entity> release(Entity& entity);
    void adopt(std::unique_ptr<Entity> entity);
    void erase(Entity& entity);
    void nameChanged(Entity& entity, const std::string& oldName);
    void indexName(Entity& entity);
    void unindexName(Entity& entity, const std::string& name);

    // Entities by name, each list in creation order, so a search by name reads one list.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex =
        std::unordered_map<std::string, std::vector<Entity*>, NameHash, std::equal_to<>>;
    const std::vector<Entity*>* named(std::string_view name) const;

    Engine& engine_;
    std::string name_;
    int position_;
    bool awake_ = false;
    bool worldAhead_ = false;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Entity*> pendingWake_;
    NameIndex byName_;
};

}  // namespace engine
