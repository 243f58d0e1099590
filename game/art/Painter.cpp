/*
 * Rasterizes shapes into a floating-point RGBA buffer and converts that to an 8-bit texture, with
 * tiling noise functions alongside. Each shape is reduced to an inside test, which fill() samples
 * across every pixel in range; the share of hits becomes the coverage that blend() lays over what
 * is already there, so the order of drawing matters. shade() instead asks for one colour at each
 * pixel's centre. The noise keeps no state, so equal inputs give equal pictures.
 */
#include "game/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game::art {

namespace {
constexpr int kSamples = 4;  // per axis: 16 samples a pixel

float hash(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined here. The
    // 24 bits kept at the end fit a float exactly, and the result includes both 0 and 1.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

int wrap(int v, int period) {
    // The remainder keeps the sign of v, hence the second step: -1 with period 4 gives -1, then 3.
    // A period of zero or less turns tiling off.
    return period > 0 ? ((v % period) + period) % period : v;
}
}  // namespace

float valueNoise(glm::vec2 p, int period, unsigned seed) {
    const glm::vec2 f = glm::floor(p);
    const glm::vec2 t = p - f;
    // Eases the blend so its slope is zero at the lattice points and cells meet without creases;
    // 0.25 becomes about 0.156.
    const glm::vec2 s = t * t * (3.0f - 2.0f * t);
    const int x0 = static_cast<int>(f.x), y0 = static_cast<int>(f.y);
    auto h = [&](int x, int y) { return hash(wrap(x, period), wrap(y, period), seed); };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return glm::mix(glm::mix(a, b, s.x), glm::mix(c, d, s.x), s.y);
}

float fractalNoise(glm::vec2 p, int octaves, int period, unsigned seed) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p, period, seed + static_cast<unsigned>(i) * 31u) * amplitude;
        total += amplitude;
        p *= 2.0f;
        // Doubling the period along with p keeps every octave repeating over the same stretch of
        // the original p.
        period *= 2;
        amplitude *= 0.5f;
    }
    // The amplitudes of three octaves add up to 0.875; dividing by the total brings the range back
    // to 0..1. At least one octave is needed.
    return sum / total;
}

Painter::Painter(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

void Painter::blend(int x, int y, const glm::vec4& c, float coverage) {
    glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    // Colours are stored without alpha multiplied in. Opaque white covering half of an empty pixel
    // gives alpha 0.5 and still pure white, so edges do not darken.
    const float a = c.a * coverage;
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = {rgb, outA};
}

void Painter::fill(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color) {
    fill(inside, color, {0.0f, 0.0f}, {1.0f, 1.0f});
}

void Painter::fill(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color,
                   glm::vec2 lo, glm::vec2 hi) {
    // The box is rounded outwards to whole pixels and cut to the picture, so shapes may reach past
    // its edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * static_cast<float>(width_))));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * static_cast<float>(height_))));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x * static_cast<float>(width_))));
    const int y1 =
        std::min(height_, static_cast<int>(std::ceil(hi.y * static_cast<float>(height_))));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    const glm::vec2 p{
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                            static_cast<float>(width_),
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                            static_cast<float>(height_)};
                    if (inside(p)) ++hits;
                }
            if (hits) blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void Painter::circle(glm::vec2 c, float r, const glm::vec4& color) {
    fill([=](glm::vec2 p) { return glm::distance(p, c) <= r; }, color);
}

void Painter::ring(glm::vec2 c, float inner, float outer, const glm::vec4& color, float from,
                   float to) {
    fill(
        [=](glm::vec2 p) {
            const float d = glm::distance(p, c);
            if (d < inner || d > outer) return false;
            float a = glm::degrees(std::atan2(p.y - c.y, p.x - c.x));
            if (a < 0) a += 360.0f;
            // A start above the end means the arc passes through 0 degrees: 300 to 60 takes in 330
            // and 30 but not 180.
            return from <= to ? (a >= from && a <= to) : (a >= from || a <= to);
        },
        color);
}

void Painter::rect(glm::vec2 lo, glm::vec2 hi, const glm::vec4& color, float r) {
    fill(
        [=](glm::vec2 p) {
            if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return false;
            // q is the nearest point of the rectangle shrunk by r, so only the corners get
            // rounded. r may be at most half the shorter side, or the clamp's limits cross.
            const glm::vec2 q = glm::clamp(p, lo + r, hi - r);
            return glm::distance(p, q) <= r;
        },
        color);
}

void Painter::polygon(const std::vector<glm::vec2>& pts, const glm::vec4& color) {
    if (pts.empty()) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (const glm::vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    fill(
        [&](glm::vec2 p) {
            bool pos = false, neg = false;
            for (size_t i = 0; i < pts.size(); ++i) {
                const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
                // The sign tells which side of the edge p lies on. Inside a convex polygon it
                // never changes between edges, whichever way they wind; zero, on the edge itself,
                // counts as inside.
                const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                if (side > 0) pos = true;
                if (side < 0) neg = true;
            }
            return !(pos && neg);
        },
        color, lo, hi);
}

void Painter::line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    fill(
        [=](glm::vec2 p) {
            const glm::vec2 ab = b - a;
            // Clamping t to the ends gives the stroke round caps, and the tiny minimum turns a
            // line of no length into a dot.
            const float t =
                std::clamp(glm::dot(p - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
            return glm::distance(p, a + ab * t) <= width * 0.5f;
        },
        color);
}

void Painter::shade(const std::function<glm::vec4(glm::vec2)>& colorAt) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            blend(x, y,
                  colorAt({(static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(height_)}),
                  1.0f);
}

engine::TextureRef Painter::texture(const std::string& name) const {
    auto t = std::make_shared<engine::Texture>();
    t->name = name;
    t->width = width_;
    t->height = height_;
    t->rgba.resize(pixels_.size() * 4);
    // Rows go bottom first, as the unit coordinates do.
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            t->rgba[i * 4 + static_cast<size_t>(k)] = static_cast<std::uint8_t>(
                std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255.0f));
    t->version = 1;
    return t;
}

}  // namespace game::art
