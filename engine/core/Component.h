#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

class Entity;
class Transform;
class Scene;
class Engine;
class Gui;
struct Time;
class Input;
class Audio;
class ProgressStore;
class Platform;
class Log;
class Random;
class SceneList;
struct Screen;

// Behaviour attached to an entity. The engine calls the hooks below at fixed
// points of the frame (see Engine::frame); public fields of a derived class
// are what a scene builder supplies.
class Component {
  public:
    using RoutineId = RoutineRunner::Id;

    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // The few services game code reaches the engine through.
    Time& time() const;
    Input& input() const;
    Audio& audio() const;
    ProgressStore& store() const;
    Platform& platform() const;
    Log& log() const;
    Random& random() const;
    SceneList& scenes() const;
    Screen& screen() const;

    bool enabled() const { return enabled_; }
    // What this component shows changed: the next frame is drawn (see Repaint).
    void noteShownChange() const;
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // What a Handle to this component watches.
    const Lifetime& lifetime() const { return lifetime_; }

    // Hooks, in the order of an object's life.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onSceneStarted() {}
    // The empty per-frame hooks note that they are not used, so the engine stops calling them.
    virtual void update() { hooksUnused_ |= kUpdateHook; }
    virtual void fixedUpdate() { hooksUnused_ |= kFixedUpdateHook; }
    virtual void lateUpdate() { hooksUnused_ |= kLateUpdateHook; }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onTriggerEnter(Entity& /*other*/) {}
    virtual void onTriggerExit(Entity& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onGui(Gui& /*gui*/) { hooksUnused_ |= kGuiHook; }

    // Routines run until their entity is deactivated or destroyed, or until
    // stopped here.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    size_t runningRoutineCount() const;

    // Delayed and repeating calls. They ride on routines but are kept apart:
    // stopping routines leaves them, cancelInvokes stops them, and they live
    // as long as the component (a deactivated entity keeps its timers).
    void invoke(std::function<void()> fn, double delay);
    void invokeRepeating(std::function<void()> fn, double first, double every);
    void cancelInvokes();
    size_t pendingInvokeCount() const;

    // Named parameterless messages, sent to an entity with Entity::sendMessage.
    void onMessage(std::string name, std::function<void()> handler);
    bool receive(std::string_view message);

  private:
    friend class Entity;
    friend class Engine;
    enum : std::uint8_t {
        kUpdateHook = 1,
        kFixedUpdateHook = 2,
        kLateUpdateHook = 4,
        kGuiHook = 8,
    };
    static constexpr int kRoutineTag = 0;
    static constexpr int kInvokeTag = 1;

    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // onEnabled ran and onDisabled has not yet
    bool startQueued_ = false;
    std::uint8_t hooksIn_ = 0;       // the engine's per-frame hook lists this is in
    std::uint8_t hooksUnused_ = 0;   // per-frame hooks this component's class leaves empty    //
                                     // waiting in the engine's list of components to start
    size_t liveIndex_ = 0;           // slot in the engine's list of live components
    std::uint64_t serial_ = 0;       // registration number: the order hooks run in
    std::uint64_t typeIndexes_ = 0;  // a bit for each engine index by type this is in
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
    Lifetime lifetime_;
};

}  // namespace engine
