#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Outcome.h"
#include "engine/core/PhysicsSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Repaint.h"
#include "engine/core/RoutineClock.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"

namespace engine {

// Everything a world is made with. Null members get the headless defaults:
// silent audio, a store in memory, a platform that only records.
struct EngineSetup {
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<ProgressStore> store;
    std::unique_ptr<Platform> platform;
    std::uint32_t seed = Random::kDefaultSeed;
};

// One world: the services, the scene on show plus the entities that survive
// scene loads, and the frame loop. See frame() for the order of a frame.
class Engine {
  public:
    explicit Engine(EngineSetup setup = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Time& time() { return time_; }
    Input& input() { return input_; }
    Audio& audio() { return *audio_; }
    ProgressStore& store() { return *store_; }
    Platform& platform() { return *platform_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    SceneList& scenes() { return sceneList_; }
    Screen& screen() { return screen_; }
    Gui& gui() { return gui_; }
    EventSystem& events() { return events_; }
    RoutineRunner& routines() { return routines_; }
    // What the game hands its components (the shared game state, content), by type.
    Services& services() { return services_; }
    // Whether the next picture would differ from the last one drawn.
    Repaint& repaint() { return repaint_; }
    // What each phase of the frame cost on the wall clock (measurement only).
    const FrameProfile& profile() const { return profile_; }

    // Replaces the store (the app opens the real one once the log can take its messages).
    void setStore(std::unique_ptr<ProgressStore> store) {
        if (store) store_ = std::move(store);
    }
    void setPhysics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* physics() { return physics_.get(); }
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    // Called after every scene switch once the scene that was left is gone, before the new one
    // starts: caches of what scenes are made from can let go of what no scene holds any more.
    void afterSceneSwitch(std::function<void()> listener) {
        switchListeners_.push_back(std::move(listener));
    }

    // One frame of `unscaledDeltaTime` real seconds:
    //  1. input of this frame applied; widgets hear presses and clicks
    //  2. time advanced (clamped, scaled, smoothed)
    //  3. fixed steps of 0.02 s from scaled time: fixed updates, physics, contacts
    //  4. scene-start hooks of components that have not started
    //  5. updates, then routines whose wait is over, then late updates
    //  6. deferred destroys, then a requested scene switch
    //  7. drawing (3D, widgets, labels) when a renderer is set: every frame, or with
    //     setDrawOnlyChanges only when the picture would differ from the last one drawn
    void frame(float unscaledDeltaTime);
    void setDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
    // Whether the last frame drew a picture (a window shows it; one not drawn is not swapped).
    bool drewLastFrame() const { return drewLastFrame_; }
    // Draws the last frame after all when step 7 left it undrawn (a picture of a still screen
    // is to be read back).
    void drawIfUndrawn();
    // Real time since start when it is not just the sum of frame times (windowed runs).
    void setRealtime(double seconds) { realtimeOverride_ = seconds; }
    // Covers the game or gives it back (see Time::suspended); takes effect from the next frame.
    void setSuspended(bool on) { suspendNext_ = on; }

    // Loads a scene at once, outside the frame (used at start-up).
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int position);

    Scene& activeScene() { return *active_; }
    // Counts the scenes switched in (a reload too): components that keep what they found in a
    // scene compare it with the count they found it at.
    std::uint64_t sceneSwitches() const { return sceneSwitches_; }
    Scene& persistentScene() { return *persistent_; }
    // The scene that a builder is filling during an asynchronous load.
    Scene* stagedScene() { return staged_.get(); }

    // Lookups over the scene on show and the surviving entities. Active only.
    Entity* find(std::string_view nameOrPath) const;
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    // By type: answered from an index of that type's components, built at the first question
    // and kept up to date as components come and go, so asking every frame stays cheap.
    template <typename T>
    T* findObjectOfType() const {
        for (const IndexedComponent& m : componentsOfType<T>().members)
            if (m.component && m.component->isActiveAndEnabled())
                return dynamic_cast<T*>(m.component);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    // The same into a list the caller keeps, for lookups that must not allocate each time.
    template <typename T>
    void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (const IndexedComponent& m : componentsOfType<T>().members)
            if (m.component && m.component->isActiveAndEnabled())
                out.push_back(dynamic_cast<T*>(m.component));
    }

    // Deferred removal at step 6 of this frame, or after `delay` seconds of scaled time.
    void destroy(Entity& entity, float delay = 0.0f);
    void destroy(Component& component);
    // Moves a root entity into the set that survives scene loads.
    void dontDestroyOnLoad(Entity& entity);

    // Runs the immediate-mode drawing pass (step 7 runs it before drawing; tests may too).
    void runGuiPass();

    // The outcome of the scene on show: reported by the component that runs its rules, cleared
    // when another scene is switched in (a restart starts with none).
    void reportOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome outcome() const { return outcome_; }

    bool quitRequested() const { return platform_->quitRequested(); }
    long long frameCount() const { return time_.frameCount; }

  private:
    friend class Entity;
    friend class Component;
    friend class Scene;

    // A component in an index, with its registration number so it can be found by halving.
    struct IndexedComponent {
        std::uint64_t serial;
        Component* component;  // null once removed, until the index is compacted
    };
    // Every live component of one type (active or not), in registration order.
    struct TypeIndex {
        bool (*matches)(const Component&) = nullptr;
        std::vector<IndexedComponent> members;
        bool dirty = false;
    };
    template <typename T>
    const TypeIndex& componentsOfType() const {
        static const std::type_index key(typeid(T));
        if (auto it = typeIndexOf_.find(key); it != typeIndexOf_.end())
            return typeIndexes_[it->second];
        return buildTypeIndex(key, [](const Component& c) {
            if constexpr (std::is_base_of_v<T, Component>)
                return true;
            else
                return dynamic_cast<const T*>(&c) != nullptr;
        });
    }
    const TypeIndex& buildTypeIndex(std::type_index key, bool (*matches)(const Component&)) const;
    void indexComponent(Component& c);
    void unindexComponent(Component& c);
    void compactTypeIndexes();

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    // Called as a component's enable hook runs: it joins the components waiting to start, or,
    // started already, the per-frame hook lists again.
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);

    // The started, active and enabled components that use one per-frame hook, in registration
    // order. Components that join during a pass wait in `pending` until the next pass begins.
    struct HookList {
        std::uint8_t hook = 0;
        std::vector<IndexedComponent> members;
        std::vector<Component*> pending;
        bool dirty = false;
    };
    enum { kUpdateList, kFixedUpdateList, kLateUpdateList, kGuiList, kHookLists };
    void joinHooks(Component& c);
    void leaveHooks(Component& c);
    static void mergePending(HookList& list);
    template <typename Call>
    void runHook(HookList& list, Call call);
    void advanceTime(float rawDt, float clampedDt);
    void draw();
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runDestroys();
    void runSceneRequests();
    void advanceAsyncLoad();
    void finishSwitch(std::unique_ptr<Scene> next);
    void discard(Scene& scene);
    void destroyNow(Entity& entity);
    void compactLive();
    void wakeScenes();
    std::unique_ptr<Scene> buildScene(const SceneList::Entry& entry);
    const SceneList::Entry* resolve(const SceneList::Request& r);

    Log log_;
    Services services_;
    Time time_;
    Input input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<Platform> platform_;
    Random random_;
    SceneList sceneList_;
    Screen screen_;
    Gui gui_;
    EventSystem events_;
    RoutineClock clock_;
    FrameProfile profile_;
    Repaint repaint_;
    RoutineRunner routines_;
    std::unique_ptr<PhysicsSystem> physics_;
    FrameRenderer* renderer_ = nullptr;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // Asynchronous load in progress: the scene being built stage by stage.
    std::unique_ptr<Scene> staged_;
    const SceneList::Entry* stagedEntry_ = nullptr;
    size_t stagedStage_ = 0;
    std::shared_ptr<AsyncLoad> stagedOp_;

    std::vector<Component*> live_;
    std::uint64_t nextSerial_ = 1;
    std::array<HookList, kHookLists> hooks_;
    // Enabled components whose scene-start hook has not run yet: a frame looks at these only.
    std::vector<Component*> unstarted_;
    // Indexes by type, at most 64 (a component keeps a bit per index it belongs to).
    mutable std::vector<TypeIndex> typeIndexes_;
    mutable std::unordered_map<std::type_index, size_t> typeIndexOf_;
    bool liveDirty_ = false;
    struct PendingDestroy {
        Entity* entity;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    double fixedAccumulator_ = 0.0;
    double realtimeOverride_ = -1.0;
    Outcome outcome_ = Outcome::None;
    std::uint64_t sceneSwitches_ = 0;
    std::vector<std::function<void()>> switchListeners_;
    bool suspendNext_ = false;
    bool drawOnlyChanges_ = false;
    bool drewLastFrame_ = false;
    // Real seconds spent suspended, kept out of the routines' real-time clock.
    double suspendedRealtime_ = 0.0;
};

}  // namespace engine
