#pragma once

namespace engine {

// The drawable area in pixels. Headless runs keep the default size.
struct Screen {
    int width = 1280;
    int height = 720;
};

}  // namespace engine
