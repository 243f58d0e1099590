#include "engine/core/Engine.h"

#include <algorithm>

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
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->awake_ = true;
    active_ = std::make_unique<Scene>(*this, "", -1);
    active_->awake_ = true;
}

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
    const float dt = std::clamp(rawDt, 0.0f, Time::kMaximumDeltaTime);

    // 1. This frame's input.
    profile_.begin(FrameProfile::Input);
    input_.beginFrame(dt);

    // 2. Time.
    advanceTime(rawDt, dt);

    // The widgets hear this frame's presses and clicks with the new time set.
    events_.process(input_);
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
    audio_->advance(dt);
    profile_.end();

    // 6. Deferred destroys, then a scene switch.
    profile_.begin(FrameProfile::Cleanup);
    runDestroys();
    runSceneRequests();
    compactLive();
    profile_.end();

    // 7. Drawing.
    profile_.begin(FrameProfile::Render);
    if (renderer_) renderer_->render();
    profile_.end();
}

void Engine::advanceTime(float rawDt, float dt) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.smoothDeltaTime =
        time_.frameCount == 1
            ? time_.deltaTime
            : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * kSmoothing;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup =
        realtimeOverride_ >= 0.0 ? realtimeOverride_ : time_.realtimeSinceStartup + rawDt;
    clock_ = {time_.time, time_.realtimeSinceStartup, time_.frameCount};
}

void Engine::wakeScenes() {
    active_->wakePending();
    persistent_->wakePending();
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A hair of slack so that float frame times add up to whole steps.
    while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        const float frameDelta = time_.deltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += step;
        const size_t n = live_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
        }
        if (physics_) {
            physics_->step(time_.fixedDeltaTime);
            physics_->dispatchContacts();
        }
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        wakeScenes();
    }
}

void Engine::runStarts() {
    // By index: a start hook may add components, which join the list and start too.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->onSceneStarted();
    }
    // Keep those still waiting (inactive or disabled); forget started and destroyed ones.
    std::erase_if(unstarted_, [](Component* c) { return !c || c->started_ || c->destroyed_; });
}

void Engine::runUpdates() {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void Engine::runLateUpdates() {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Engine::runGuiPass() {
    gui_.begin();
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->onGui(gui_);
    }
}

void Engine::unregisterComponent(Component& c) {
    if (!c.started_)
        std::replace(unstarted_.begin(), unstarted_.end(), &c, static_cast<Component*>(nullptr));
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveDirty_ = true;
    }
}

void Engine::compactLive() {
    if (!liveDirty_) return;
    size_t out = 0;
    for (Component* c : live_) {
        if (!c) continue;
        c->liveIndex_ = out;
        live_[out++] = c;
    }
    live_.resize(out);
    liveDirty_ = false;
}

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
    if (std::find(pendingComponentDestroys_.begin(), pendingComponentDestroys_.end(), &component) ==
        pendingComponentDestroys_.end())
        pendingComponentDestroys_.push_back(&component);
}

void Engine::destroyNow(Entity& entity) {
    const auto children = entity.transform().children();
    for (Transform* t : children) destroyNow(t->entity());
    for (size_t i = 0; i < entity.components_.size(); ++i) {
        Component& c = *entity.components_[i];
        if (c.destroyed_) continue;
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisabled();
        }
        if (c.created_) c.onDestroyed();
        c.destroyed_ = true;
        routines_.stopAllOwned(&c);
        unregisterComponent(c);
    }
    if (physics_) physics_->entityDestroyed(entity);
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) { return p.entity == &entity; });
    std::erase_if(pendingComponentDestroys_, [&](Component* c) { return &c->entity() == &entity; });
    entity.transform().setParent(nullptr, false);
    entity.scene().erase(entity);
}

void Engine::runDestroys() {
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
        auto due = std::find_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                [&](const PendingDestroy& p) { return p.at <= time_.time; });
        if (due == pendingDestroys_.end()) break;
        Entity* e = due->entity;
        pendingDestroys_.erase(due);
        destroyNow(*e);
    }
}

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
    for (Entity* root : scene.rootEntities()) destroyNow(*root);
}

void Engine::finishSwitch(std::unique_ptr<Scene> next) {
    events_.reset();
    discard(*active_);
    active_ = std::move(next);
    outcome_ = Outcome::None;
    sceneList_.setActive(active_->name(), active_->position());
    log_.info("scene: " + active_->name());
    active_->wakePending();
}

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
        if (entry->stages.empty()) stagedOp_->progress = 0.9f;
        advanceAsyncLoad();
        return;
    }
    finishSwitch(buildScene(*entry));
}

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
