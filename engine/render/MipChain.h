#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One level of a picture's mipmap chain: rows bottom first as every picture, `channels`
// bytes a pixel as the picture above it.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// The levels below a width x height picture of `channels` bytes a pixel (4 for RGBA, 1 for a
// font's coverage), each half the last (rounded down, at least one pixel) and each pixel the
// mean of the area it covers in the level above (a two-by-two block where the side is even),
// down to 1 x 1. Made on the processor: a software
// renderer would otherwise compile a blit pipeline the first time it is asked for mipmaps,
// which costs more than the picture itself.
std::vector<MipLevel> mipLevelsBelow(int width, int height, int channels,
                                     const std::uint8_t* pixels);

}  // namespace engine
