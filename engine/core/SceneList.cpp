/*
 * Records which scenes can be built and which one is wanted next. The load calls only fill a
 * single request slot, so a later call replaces an earlier one. takeRequest empties the slot and
 * leaves the switch to its caller.
 */
#include "engine/core/SceneList.h"

#include <algorithm>

namespace engine {

void SceneList::add(std::string name, int position, SceneBuilder build) {
    addStaged(std::move(name), position, {std::move(build)});
}

void SceneList::addStaged(std::string name, int position, std::vector<SceneBuilder> stages) {
    // Replacing moves the scene to the end of the list, and byPosition returns the first entry
    // with a matching position.
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
    entries_.push_back({std::move(name), position, std::move(stages)});
}

const SceneList::Entry* SceneList::byName(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneList::Entry* SceneList::byPosition(int position) const {
    for (const auto& e : entries_)
        if (e.position == position) return &e;
    return nullptr;
}

void SceneList::load(std::string_view name) {
    request_ = Request{std::string(name), {}, nullptr};
}

void SceneList::load(int position) {
    request_ = Request{{}, position, nullptr};
}

std::shared_ptr<AsyncLoad> SceneList::loadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    request_ = Request{std::string(name), {}, op};
    return op;
}

std::shared_ptr<AsyncLoad> SceneList::loadAsync(int position) {
    auto op = std::make_shared<AsyncLoad>();
    request_ = Request{{}, position, op};
    return op;
}

void SceneList::reloadActive() {
    load(activeName_);
}

std::optional<SceneList::Request> SceneList::takeRequest() {
    auto r = std::move(request_);
    // Moving from an optional leaves it engaged, so without reset() hasRequest() would stay true.
    request_.reset();
    return r;
}

}  // namespace engine
