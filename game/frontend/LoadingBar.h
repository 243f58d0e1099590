#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace engine {
class Entity;
class Image;
struct AsyncLoad;
}  // namespace engine

namespace game {

// The loading screen the front end shows over an asynchronous scene load: a full-screen
// panel with a bar filled with the load's progress.
struct LoadingBar {
    struct Parts {
        engine::Entity* panel = nullptr;  // "loadingPanel", built inactive
        engine::Image* bar = nullptr;     // "loadingBar"
    };
    // Builds the panel on a canvas, over everything built before it.
    static Parts build(engine::Entity& canvas);
    // Once per frame until the load is done, shows its progress on the bar. The engine
    // switches scenes when the load completes.
    static engine::Routine follow(std::shared_ptr<engine::AsyncLoad> load, engine::Image* bar);
};

}  // namespace game
