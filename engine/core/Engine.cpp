/*
 * Runs the game frame by frame and owns the scenes, the component lists and the order in which
 * hooks are called. Components register once and get a rising serial, which fixes their order in
 * the live list, the type indexes and the per-frame hook lists. Enabling queues a component for
 * its start, and starting it puts it in the hook lists. Removals during a frame mostly null a slot
 * in place, and compactLive() closes the gaps at the end. Destroys and scene requests made by
 * hooks are likewise held until the cleanup step, whereas destroyNow() and loadSceneNow() act at
 * once.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/core/Transform.h"
#include "engine/store/SqliteProgressStore.h"

namespace engine {

namespace {
constexpr float kSmoothing = 0.2f;
}

Engine::Engine(EngineSetup setup)
    : audio_(std::make_unique<Audio>(std::move(setup.audio))),
      store_(std::move(setup.store)),
      platform_(setup.platform ? std::move(setup.platform) : std::make_unique<Platform>()),
      random_(setup.seed),
      events_(*this),
      routines_(clock_) {
    log_.stampFrom(&time_);
    if (!store_) store_ = SqliteProgressStore::openInMemory(log_);
    // Each list carries the bit that stands for it in a component's hooksIn_ and hooksUnused_, so
    // joining and leaving can test membership without a search.
    hooks_[kUpdateList].hook = Component::kUpdateHook;
    hooks_[kFixedUpdateList].hook = Component::kFixedUpdateHook;
    hooks_[kLateUpdateList].hook = Component::kLateUpdateHook;
    hooks_[kGuiList].hook = Component::kGuiHook;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->awake_ = true;
    active_ = std::make_unique<Scene>(*this, "", -1);
    active_->awake_ = true;
}

// Entities are destroyed here in the body, while the engine's members still exist, because their
// onDisabled() and onDestroyed() hooks may use them. The current clock is cleared last, so that it
// does not point into a dead engine.
Engine::~Engine() {
    RoutineClock::setCurrent(&clock_);
    if (staged_) discard(*staged_);
    discard(*active_);
    discard(*persistent_);
    RoutineClock::setCurrent(nullptr);
}

void Engine::setPhysics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}

void Engine::frame(float rawDt) {
    RoutineClock::setCurrent(&clock_);
    // A negative step becomes 0 and a long one is capped, so a stall does not set off a flood of
    // fixed steps. The raw value is still passed on for the real-time count.
    const float dt = std::clamp(rawDt, 0.0f, Time::kMaximumDeltaTime);

    // 1. This frame's input.
    profile_.begin(FrameProfile::Input);
    input_.beginFrame(dt);

    // 2. Time.
    advanceTime(rawDt, dt);

    // The widgets hear this frame's presses and clicks with the new time set.
    events_.process(input_);
    // Entities made by the input handlers are woken here, ahead of the fixed steps and starts of
    // the same frame.
    wakeScenes();
    profile_.end();

    // 3. Fixed steps.
    profile_.begin(FrameProfile::Fixed);
    runFixedSteps();
    profile_.end();
    // 4. Scene-start hooks.
    profile_.begin(FrameProfile::Start);
    runStarts();
    profile_.end();
    // 5. Updates, routines, late updates.
    profile_.begin(FrameProfile::Update);
    runUpdates();
    wakeScenes();
    profile_.end();
    profile_.begin(FrameProfile::Routines);
    routines_.resumeReady();
    wakeScenes();
    profile_.end();
    profile_.begin(FrameProfile::Late);
    runLateUpdates();
    wakeScenes();
    // Runs on dt, not on the scaled deltaTime, so slowing or stopping game time does not hold the
    // sounds back. It follows the late updates, in which sources push their new settings.
    audio_->advance(dt);
    profile_.end();

    // 6. Deferred destroys, then a scene switch.
    profile_.begin(FrameProfile::Cleanup);
    runDestroys();
    runSceneRequests();
    // Comes after the destroys and the scene switch, so the slots both have nulled are closed in
    // one go, with no hook pass walking the lists.
    compactLive();
    profile_.end();

    // 7. Drawing.
    profile_.begin(FrameProfile::Render);
    drewLastFrame_ = false;
    if (renderer_) {
        // The labels are made every frame: they hold no state to say whether they changed.
        runGuiPass();
        if (!drawOnlyChanges_ || repaint_.due(screen_, gui_, Transform::clock()))
            draw();
        else
            renderer_->idle();
    }
    profile_.end();
}

void Engine::draw() {
    renderer_->render();
    // Recorded after rendering, so that repaint_.due() compares later frames with what was last
    // drawn.
    repaint_.drawn(screen_, gui_, Transform::clock());
    drewLastFrame_ = true;
}

void Engine::drawIfUndrawn() {
    if (renderer_ && !drewLastFrame_) draw();
}

// Moves all the clocks on by one frame. A suspended frame has a deltaTime of 0, so game time and
// fixed steps stand still while the unscaled times run on. With dt 0.02 and timeScale 0.5,
// deltaTime is 0.01.
void Engine::advanceTime(float rawDt, float dt) {
    ++time_.frameCount;
    time_.suspended = suspendNext_;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = time_.suspended ? 0.0f : dt * time_.timeScale;
    // The first frame sets the value outright; later ones move it a fifth of the way, so a step
    // from 0.010 to 0.020 gives 0.012.
    time_.smoothDeltaTime =
        time_.frameCount == 1
            ? time_.deltaTime
            : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * kSmoothing;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    const double realtimeBefore = time_.realtimeSinceStartup;
    // Adds the raw step, so a stall of two seconds counts in full here although dt was capped. An
    // override of 0 or more replaces the sum.
    time_.realtimeSinceStartup =
        realtimeOverride_ >= 0.0 ? realtimeOverride_ : time_.realtimeSinceStartup + rawDt;
    // Gathers the real time spent suspended. It is taken off the clock the routines read, so
    // real-time waits do not run out during a suspension.
    if (time_.suspended) suspendedRealtime_ += time_.realtimeSinceStartup - realtimeBefore;
    clock_ = {time_.time, time_.realtimeSinceStartup - suspendedRealtime_, time_.frameCount};
}

void Engine::wakeScenes() {
    active_->wakePending();
    persistent_->wakePending();
}

// Spends the frame's game time in steps of equal length and carries the rest over: with a step of
// 0.02, a frame of 0.05 runs two and leaves 0.01.
void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A hair of slack so that float frame times add up to whole steps.
    while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
        // The slack can leave the accumulator a hair below zero, which the next frame's time makes
        // up, so no time is gained.
        fixedAccumulator_ -= step;
        const float frameDelta = time_.deltaTime;
        time_.inFixedStep = true;
        // During a step deltaTime holds the step's length, so code shared by update() and
        // fixedUpdate() reads the right value; the frame's own is put back below.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += step;
        runHook(hooks_[kFixedUpdateList], [](Component& c) { c.fixedUpdate(); });
        if (physics_) {
            physics_->step(time_.fixedDeltaTime);
            physics_->dispatchContacts();
        }
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        wakeScenes();
    }
}

// A component that has started goes straight back to its hook lists. Any other waits for
// runStarts(), so update() does not come before onSceneStarted(). startQueued_ keeps it from being
// queued twice.
void Engine::componentEnabled(Component& c) {
    repaint_.note();
    if (c.started_) {
        joinHooks(c);
        return;
    }
    if (c.startQueued_) return;
    c.startQueued_ = true;
    unstarted_.push_back(&c);
}

void Engine::runStarts() {
    if (unstarted_.empty()) return;
    // In registration order, as if every component were visited in turn.
    std::sort(unstarted_.begin(), unstarted_.end(), [](const Component* a, const Component* b) {
        // Null entries, left by components destroyed while waiting, count as 0 and are skipped in
        // the loop.
        return (a ? a->serial_ : 0) < (b ? b->serial_ : 0);
    });
    // By index: a start hook may add or enable components, which join the list and start too.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Joined before the hook runs: if onSceneStarted() disables the component, leaveHooks()
        // can take it out again. Joining afterwards would list a disabled component.
        joinHooks(*c);
        c->onSceneStarted();
    }
    // Those disabled again before their start join the list anew when they are next enabled.
    unstarted_.clear();
}

// Calls one hook on a list's members in serial order. The members vector does not grow during the
// pass, because joinHooks() adds to pending, and slots are not erased until compactLive(), so the
// indexes hold.
template <typename Call>
void Engine::runHook(HookList& list, Call call) {
    mergePending(list);
    // By index over the members at the start: those that join meanwhile wait for the next pass,
    // those that leave are nulled in place.
    const size_t n = list.members.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.members[i].component;
        if (!c) continue;
        call(*c);
        // The empty base hook sets its bit when called, so a component that does not override it
        // is called once and then dropped, and joinHooks() will not take it back. The slot is
        // compared again because the call itself may have made the component leave.
        if (c->hooksUnused_ & list.hook && list.members[i].component == c) {
            list.members[i].component = nullptr;
            c->hooksIn_ &= static_cast<std::uint8_t>(~list.hook);
            list.dirty = true;
        }
    }
}

// Brings waiting components into the sorted list. Members 3, 7, 9 with 5 and 12 waiting become 3,
// 7, 9, 5, 12, and since 5 is below 9 a merge gives 3, 5, 7, 9, 12. Each slot stores its serial,
// so a nulled one still has its place in the order.
void Engine::mergePending(HookList& list) {
    if (list.pending.empty()) return;
    std::sort(list.pending.begin(), list.pending.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    auto& members = list.members;
    const size_t old = members.size();
    for (Component* c : list.pending) members.push_back({c->serial_, c});
    list.pending.clear();
    // Newcomers are usually the newest components; older ones enabled again need a merge.
    if (old > 0 && members[old].serial < members[old - 1].serial)
        std::inplace_merge(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(old),
                           members.end(), [](const IndexedComponent& a, const IndexedComponent& b) {
                               return a.serial < b.serial;
                           });
}

// Skips lists whose hook the component leaves empty and those it is already in, which also
// prevents double entries.
void Engine::joinHooks(Component& c) {
    for (HookList& list : hooks_) {
        if ((c.hooksUnused_ | c.hooksIn_) & list.hook) continue;
        c.hooksIn_ |= list.hook;
        list.pending.push_back(&c);
    }
}

// A component still in pending is erased there, as no pass walks that list. A slot in members is
// nulled instead, because erasing it would shift the indexes of a pass in progress.
void Engine::leaveHooks(Component& c) {
    for (HookList& list : hooks_) {
        if (!(c.hooksIn_ & list.hook)) continue;
        c.hooksIn_ &= static_cast<std::uint8_t>(~list.hook);
        if (auto p = std::find(list.pending.begin(), list.pending.end(), &c);
            p != list.pending.end()) {
            list.pending.erase(p);
            continue;
        }
        auto it = std::lower_bound(
            list.members.begin(), list.members.end(), c.serial_,
            [](const IndexedComponent& m, std::uint64_t serial) { return m.serial < serial; });
        if (it != list.members.end() && it->component == &c) {
            it->component = nullptr;
            list.dirty = true;
        }
    }
}

// A component disabled before its start keeps its place in unstarted_; runStarts() finds it
// inactive and passes over it.
void Engine::componentDisabled(Component& c) {
    repaint_.note();
    leaveHooks(c);
}

void Engine::runUpdates() {
    runHook(hooks_[kUpdateList], [](Component& c) { c.update(); });
}

void Engine::runLateUpdates() {
    runHook(hooks_[kLateUpdateList], [](Component& c) { c.lateUpdate(); });
}

void Engine::runGuiPass() {
    gui_.begin();
    runHook(hooks_[kGuiList], [this](Component& c) { c.onGui(gui_); });
}

void Engine::registerComponent(Component& c) {
    repaint_.note();
    // Serials only rise, so appending to live_ and to the type indexes keeps them sorted without
    // further work.
    c.serial_ = nextSerial_++;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    indexComponent(c);
}

void Engine::unregisterComponent(Component& c) {
    repaint_.note();
    if (c.startQueued_) {
        // Nulled, not erased, since runStarts() may be walking this list by index.
        std::replace(unstarted_.begin(), unstarted_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveDirty_ = true;
    }
    unindexComponent(c);
    leaveHooks(c);
}

void Engine::compactLive() {
    compactTypeIndexes();
    for (HookList& list : hooks_) {
        if (!list.dirty) continue;
        std::erase_if(list.members, [](const IndexedComponent& m) { return !m.component; });
        list.dirty = false;
    }
    if (!liveDirty_) return;
    size_t out = 0;
    for (Component* c : live_) {
        if (!c) continue;
        // Slots move up as gaps close, so each component's stored index is renewed: in A, null, C,
        // the index of C goes from 2 to 1. unregisterComponent() relies on it.
        c->liveIndex_ = out;
        live_[out++] = c;
    }
    live_.resize(out);
    liveDirty_ = false;
}

// Collects the live components of one type on the first request; from then on indexComponent() and
// unindexComponent() keep the list current.
const Engine::TypeIndex& Engine::buildTypeIndex(std::type_index key,
                                                bool (*matches)(const Component&)) const {
    constexpr size_t kMaxIndexes = 64;
    const size_t slot = typeIndexes_.size();
    // The slot number is also a bit in the component's 64-bit typeIndexes_, and a shift by 64 or
    // more is undefined.
    assert(slot < kMaxIndexes && "more component types asked for than the index bits allow");
    TypeIndex& index = typeIndexes_.emplace_back();
    index.matches = matches;
    // live_ is in serial order, so the new index comes out sorted, as the binary search in
    // unindexComponent() needs.
    for (Component* c : live_) {
        if (!c || !matches(*c)) continue;
        index.members.push_back({c->serial_, c});
        c->typeIndexes_ |= std::uint64_t{1} << slot;
    }
    typeIndexOf_.emplace(key, slot);
    (void)kMaxIndexes;
    return index;
}

void Engine::indexComponent(Component& c) {
    for (size_t slot = 0; slot < typeIndexes_.size(); ++slot) {
        TypeIndex& index = typeIndexes_[slot];
        if (!index.matches(c)) continue;
        index.members.push_back({c.serial_, &c});
        c.typeIndexes_ |= std::uint64_t{1} << slot;
    }
}

void Engine::unindexComponent(Component& c) {
    // Visits just the indexes that hold the component, as bits & (bits - 1) clears the lowest set
    // bit: the value 10 leads to slots 1 and 3.
    for (std::uint64_t bits = c.typeIndexes_; bits; bits &= bits - 1) {
        TypeIndex& index = typeIndexes_[static_cast<size_t>(std::countr_zero(bits))];
        auto it = std::lower_bound(
            index.members.begin(), index.members.end(), c.serial_,
            [](const IndexedComponent& m, std::uint64_t serial) { return m.serial < serial; });
        if (it != index.members.end() && it->component == &c) {
            it->component = nullptr;
            index.dirty = true;
        }
    }
    c.typeIndexes_ = 0;
}

void Engine::compactTypeIndexes() {
    for (TypeIndex& index : typeIndexes_) {
        if (!index.dirty) continue;
        std::erase_if(index.members, [](const IndexedComponent& m) { return !m.component; });
        index.dirty = false;
    }
}

// Queues an entity for runDestroys(), with at most one entry each, so a second entry cannot
// outlive the entity. The delay counts in game time and waits while that stands still. Asked at
// time 10 with a delay of 3 and then of 1, the entity goes at 11.
void Engine::destroy(Entity& entity, float delay) {
    if (entity.destroyPending_ && delay > 0.0f) return;
    const double at = time_.time + std::max(0.0f, delay);
    for (auto& p : pendingDestroys_) {
        if (p.entity != &entity) continue;
        p.at = std::min(p.at, at);  // the earlier request wins
        return;
    }
    pendingDestroys_.push_back({&entity, at});
    if (delay <= 0.0f) entity.destroyPending_ = true;
}

void Engine::destroy(Component& component) {
    // A component is listed once, because runDestroys() frees it and a second entry would point at
    // freed memory.
    if (std::find(pendingComponentDestroys_.begin(), pendingComponentDestroys_.end(), &component) ==
        pendingComponentDestroys_.end())
        pendingComponentDestroys_.push_back(&component);
}

void Engine::destroyNow(Entity& entity) {
    // A copy is walked, since each child detaches itself from this entity as it is destroyed.
    const auto children = entity.transform().children();
    for (Transform* t : children) destroyNow(t->entity());
    // Walked by index with the size read anew, so a component added by one of the hooks is taken
    // down too.
    for (size_t i = 0; i < entity.components_.size(); ++i) {
        Component& c = *entity.components_[i];
        if (c.destroyed_) continue;
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisabled();
        }
        if (c.created_) c.onDestroyed();
        c.destroyed_ = true;
        // Comes after the hooks, so routines and timers started in onDisabled() or onDestroyed()
        // are stopped as well.
        routines_.stopAllOwned(&c);
        unregisterComponent(c);
    }
    if (physics_) physics_->entityDestroyed(entity);
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) { return p.entity == &entity; });
    // The test reads each component's entity, so it has to run before the scene erases this one.
    std::erase_if(pendingComponentDestroys_, [&](Component* c) { return &c->entity() == &entity; });
    entity.transform().setParent(nullptr, false);
    entity.scene().erase(entity);
}

void Engine::runDestroys() {
    // By index, because the hooks may ask for further components to be destroyed; those join the
    // list and go in the same pass.
    for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i];
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisabled();
        }
        if (c->created_) c->onDestroyed();
        c->destroyed_ = true;
        routines_.stopAllOwned(c);
        unregisterComponent(*c);
        auto& list = c->entity_->components_;
        std::erase_if(list, [&](const auto& p) { return p.get() == c; });
    }
    pendingComponentDestroys_.clear();

    // Entities due now, earliest request first; destroying one may remove others.
    for (;;) {
        // Searched from the start each round, because destroyNow() and the hooks it calls change
        // this list. An entity destroyed without delay by such a hook is due at once and goes in
        // this pass too.
        auto due = std::find_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                [&](const PendingDestroy& p) { return p.at <= time_.time; });
        if (due == pendingDestroys_.end()) break;
        Entity* e = due->entity;
        pendingDestroys_.erase(due);
        destroyNow(*e);
    }
}

// Moves the whole tree the entity belongs to, from its root down, into the scene that switches
// leave alone. A root already there is left as it is.
void Engine::dontDestroyOnLoad(Entity& entity) {
    Entity& root = entity.transform().root().entity();
    if (&root.scene() == persistent_.get()) return;
    auto owned = root.scene().release(root);
    if (!owned) return;
    // The whole subtree moves with its root.
    std::vector<Entity*> subtree;
    std::vector<Entity*> stack{owned.get()};
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        for (Transform* t : e->transform().children()) stack.push_back(&t->entity());
        if (e != owned.get()) subtree.push_back(e);
    }
    // Noted before the root is adopted, since the children still have to be released from the old
    // scene.
    Scene& from = root.scene();
    persistent_->adopt(std::move(owned));
    for (Entity* e : subtree)
        if (auto child = from.release(*e)) persistent_->adopt(std::move(child));
}

Entity* Engine::find(std::string_view nameOrPath) const {
    if (Entity* e = active_->find(nameOrPath)) return e;
    return persistent_->find(nameOrPath);
}

Entity* Engine::findWithTag(std::string_view tag) const {
    // The active scene is searched first, so its entity wins over a persistent one with the same
    // tag. Inactive entities are not found.
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (const auto& e : s->entities())
            if (e->compareTag(tag) && e->activeInHierarchy()) return e.get();
    return nullptr;
}

std::vector<Entity*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (const auto& e : s->entities())
            if (e->compareTag(tag) && e->activeInHierarchy()) out.push_back(e.get());
    return out;
}

// Looks a request up by position if it has one, otherwise by name. A miss is logged and gives
// null, which the callers take as a reason to leave the current scene alone.
const SceneList::Entry* Engine::resolve(const SceneList::Request& r) {
    const SceneList::Entry* entry =
        r.position ? sceneList_.byPosition(*r.position) : sceneList_.byName(r.name);
    if (!entry) {
        log_.error(r.position
                       ? "scene: nothing registered at list position " + std::to_string(*r.position)
                       : "scene: no scene named \"" + r.name + "\"");
    }
    return entry;
}

std::unique_ptr<Scene> Engine::buildScene(const SceneList::Entry& entry) {
    auto scene = std::make_unique<Scene>(*this, entry.name, entry.position);
    for (const auto& stage : entry.stages)
        if (stage) stage(*scene);
    return scene;
}

void Engine::discard(Scene& scene) {
    // Newest first, so each removal is at the end of the scene's list.
    const auto roots = scene.rootEntities();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroyNow(**it);
}

// Replaces the active scene with one already built, so for a moment both exist. The old one is
// discarded while active_ still refers to it, so its closing hooks can still find its entities.
// Listeners hear of the switch before the new scene's entities are woken.
void Engine::finishSwitch(std::unique_ptr<Scene> next) {
    events_.reset();
    discard(*active_);
    active_ = std::move(next);
    outcome_ = Outcome::None;
    ++sceneSwitches_;
    repaint_.note();
    store_->tidy();
    sceneList_.setActive(active_->name(), active_->position());
    log_.info("scene: " + active_->name());
    for (const auto& listener : switchListeners_) listener();
    active_->wakePending();
}

// Runs one stage of a background load per call, which spreads the building over several frames.
// Three stages bring progress to 0.3, 0.6 and 0.9, where it stays until activation is allowed.
void Engine::advanceAsyncLoad() {
    if (!staged_) return;
    const auto& stages = stagedEntry_->stages;
    if (stagedStage_ < stages.size()) {
        if (stages[stagedStage_]) stages[stagedStage_](*staged_);
        ++stagedStage_;
        stagedOp_->progress =
            0.9f * static_cast<float>(stagedStage_) / static_cast<float>(stages.size());
        return;
    }
    if (!stagedOp_->allowSceneActivation) return;
    // Moved out first, so that nothing counts as staged during the switch. Whoever watches the
    // operation sees isDone only after the new scene is active.
    auto op = std::move(stagedOp_);
    stagedEntry_ = nullptr;
    finishSwitch(std::move(staged_));
    op->progress = 1.0f;
    op->isDone = true;
}

void Engine::runSceneRequests() {
    auto request = sceneList_.takeRequest();
    if (!request) {
        advanceAsyncLoad();
        return;
    }
    const SceneList::Entry* entry = resolve(*request);
    // An unknown scene changes nothing: a load in flight is kept and merely misses its turn this
    // frame.
    if (!entry) return;
    // A new request replaces a load still in flight.
    if (staged_) discard(*staged_);
    staged_.reset();
    stagedEntry_ = nullptr;
    if (request->async) {
        staged_ = std::make_unique<Scene>(*this, entry->name, entry->position);
        stagedEntry_ = entry;
        stagedStage_ = 0;
        stagedOp_ = request->async;
        // Without stages nothing would raise the progress, so it is set to the waiting mark here,
        // and the call below may switch at once.
        if (entry->stages.empty()) stagedOp_->progress = 0.9f;
        advanceAsyncLoad();
        return;
    }
    finishSwitch(buildScene(*entry));
}

// Switches inside the call, not at the end of the frame, so the old scene's entities are gone when
// it returns true. On false nothing has changed.
bool Engine::loadSceneNow(std::string_view name) {
    const SceneList::Entry* entry = resolve({std::string(name), {}, nullptr});
    if (!entry) return false;
    finishSwitch(buildScene(*entry));
    return true;
}

bool Engine::loadSceneNow(int position) {
    const SceneList::Entry* entry = resolve({{}, position, nullptr});
    if (!entry) return false;
    finishSwitch(buildScene(*entry));
    return true;
}

}  // namespace engine
