#include "engine/render/MipChain.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// The source texels under one texel of the smaller level along one axis, each with the share
// of it they cover. An odd side does not halve evenly: its three texels are shared out by
// area, so every level keeps the picture where the sampler looks for it (a plain two-by-two
// mean drops the last row and shifts what lies above it, and a font's neighbouring glyphs
// then show through).
struct Tap {
    int index;
    float weight;
};
std::vector<std::vector<Tap>> footprints(int source, int target) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(target));
    const double step = static_cast<double>(source) / static_cast<double>(target);
    for (int d = 0; d < target; ++d) {
        const double lo = d * step, hi = (d + 1) * step;
        for (int s = static_cast<int>(lo); s < source && s < hi; ++s) {
            const double covered = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
            if (covered > 0.0)
                taps[static_cast<size_t>(d)].push_back({s, static_cast<float>(covered / step)});
        }
    }
    return taps;
}

MipLevel halve(int width, int height, int channels, const std::uint8_t* pixels) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    const auto across = footprints(width, out.width), down = footprints(height, out.height);
    const auto stride = static_cast<size_t>(channels);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * stride);
    std::vector<float> sum(stride);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (const Tap& row : down[static_cast<size_t>(y)])
                for (const Tap& column : across[static_cast<size_t>(x)]) {
                    const std::uint8_t* p =
                        pixels + (static_cast<size_t>(row.index) * static_cast<size_t>(width) +
                                  static_cast<size_t>(column.index)) *
                                     stride;
                    const float w = row.weight * column.weight;
                    for (size_t k = 0; k < stride; ++k) sum[k] += w * static_cast<float>(p[k]);
                }
            std::uint8_t* dst =
                out.pixels.data() + (static_cast<size_t>(y) * out.width + x) * stride;
            for (size_t k = 0; k < stride; ++k)
                dst[k] = static_cast<std::uint8_t>(std::clamp(sum[k] + 0.5f, 0.0f, 255.0f));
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
