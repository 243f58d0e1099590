/*
 * Gives components their services, enabling, routines, timers and named messages. The service
 * accessors go through entity_ to the engine, and entity_ starts null, so a component cannot use
 * them in its constructor. Routines and timers share one runner and are told apart by tag, with
 * the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace engine {

Transform& Component::transform() const {
    return entity_->transform();
}
Scene& Component::scene() const {
    return entity_->scene();
}
Engine& Component::engine() const {
    return entity_->engine();
}
Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Audio& Component::audio() const {
    return engine().audio();
}
ProgressStore& Component::store() const {
    return engine().store();
}
Platform& Component::platform() const {
    return engine().platform();
}
Log& Component::log() const {
    return engine().log();
}
Random& Component::random() const {
    return engine().random();
}
SceneList& Component::scenes() const {
    return engine().scenes();
}
Screen& Component::screen() const {
    return engine().screen();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroyed_ && entity_ && entity_->activeInHierarchy();
}

void Component::noteShownChange() const {
    // A component may change its look before it is attached, when there is no engine to tell.
    if (entity_) engine().repaint().note();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before creation, or on an inactive entity, just the flag changes and no hook runs.
    if (!created_ || destroyed_ || !entity_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a setEnabled(false) made inside onEnabled() sees the pair as
        // open and calls onDisabled().
        enabledCalled_ = true;
        engine().componentEnabled(*this);
        onEnabled();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        engine().componentDisabled(*this);
        onDisabled();
    }
}

Component::RoutineId Component::startRoutine(Routine routine) {
    // An inactive object cannot run routines, as it could not be resumed.
    if (destroyed_ || !entity_->activeInHierarchy()) return 0;
    return engine().routines().start(this, std::move(routine), kRoutineTag);
}

void Component::stopRoutine(RoutineId id) {
    engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopOwned(this, kRoutineTag);
}

size_t Component::runningRoutineCount() const {
    return entity_->engine().routines().countOwned(this, kRoutineTag);
}

namespace {
// fn is taken by value so that it lives in the coroutine's frame; a reference would dangle once
// invoke() returned.
Routine delayedCall(std::function<void()> fn, double delay) {
    co_await wait(delay);
    fn();
}

Routine repeatingCall(std::function<void()> fn, double first, double every) {
    co_await wait(first);
    for (;;) {
        fn();
        // With no interval the call repeats once a frame; the nextFrame() suspension keeps the
        // loop from spinning inside a single one.
        if (every <= 0.0)
            co_await nextFrame();
        else
            co_await wait(every);
    }
}
}  // namespace

void Component::invoke(std::function<void()> fn, double delay) {
    // Unlike startRoutine(), this does not ask whether the entity is active, so a timer can be set
    // on an inactive one.
    if (destroyed_) return;
    engine().routines().start(this, delayedCall(std::move(fn), delay), kInvokeTag);
}

void Component::invokeRepeating(std::function<void()> fn, double first, double every) {
    if (destroyed_) return;
    engine().routines().start(this, repeatingCall(std::move(fn), first, every), kInvokeTag);
}

void Component::cancelInvokes() {
    engine().routines().stopOwned(this, kInvokeTag);
}

size_t Component::pendingInvokeCount() const {
    return entity_->engine().routines().countOwned(this, kInvokeTag);
}

void Component::onMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

// Runs every handler registered under the name, in registration order, and returns whether there
// was one. Empty handlers are passed over and do not count.
bool Component::receive(std::string_view message) {
    bool handled = false;
    for (auto& [name, handler] : messages_) {
        if (name != message || !handler) continue;
        handler();
        handled = true;
    }
    return handled;
}

}  // namespace engine
