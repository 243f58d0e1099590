#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

namespace {
MipLevel halve(int width, int height, int channels, const std::uint8_t* pixels) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) *
                      static_cast<size_t>(channels));
    // An odd edge keeps its last row or column: the block is clamped to the picture.
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const auto at = [&](int px, int py) {
                return pixels + (static_cast<size_t>(py) * static_cast<size_t>(width) +
                                 static_cast<size_t>(px)) *
                                    static_cast<size_t>(channels);
            };
            const std::uint8_t* a = at(x0, y0);
            const std::uint8_t* b = at(x1, y0);
            const std::uint8_t* c = at(x0, y1);
            const std::uint8_t* d = at(x1, y1);
            std::uint8_t* dst =
                out.pixels.data() +
                (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                    static_cast<size_t>(channels);
            for (int k = 0; k < channels; ++k)
                dst[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}
}  // namespace

std::vector<MipLevel> mipLevelsBelow(int width, int height, int channels,
                                     const std::uint8_t* pixels) {
    std::vector<MipLevel> levels;
    if (width <= 0 || height <= 0 || channels <= 0 || !pixels) return levels;
    int w = width, h = height;
    const std::uint8_t* above = pixels;
    while (w > 1 || h > 1) {
        levels.push_back(halve(w, h, channels, above));
        w = levels.back().width;
        h = levels.back().height;
        above = levels.back().pixels.data();
    }
    return levels;
}

}  // namespace engine
