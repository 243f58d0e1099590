#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A still screen as the processor painted it: one colour over the whole screen and the
// patches that differ from it. A pixel is one 32-bit word, 0x00RRGGBB (the order an X server
// takes a 24-bit picture in); rows are counted from the top. Most of a title card is its
// background, so only a few small pictures are ever held, and filling the rest costs the
// window system next to nothing.
struct ScreenPicture {
    struct Patch {
        int x = 0, y = 0;  // top left, pixels from the screen's top left
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // top row first
    };
    int width = 0;
    int height = 0;
    std::uint32_t background = 0;
    std::vector<Patch> patches;

    // The colour the screen shows at (x, y), the row counted from the top.
    std::uint32_t at(int x, int y) const;
};

}  // namespace engine
