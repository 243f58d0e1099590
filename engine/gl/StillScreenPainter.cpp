#include "engine/gl/StillScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/FontShelf.h"
#include "engine/gl/TextLayout.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"

namespace engine {

namespace {

// Pixels [x0, x1) x [y0, y1), rows counted from the top.
struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool meets(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holds(const Area& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    Area joined(const Area& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

Area areaOf(const ScreenPicture::Patch& p) {
    return {p.x, p.y, p.x + p.width, p.y + p.height};
}

std::uint32_t channel(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t word(const glm::vec4& c) {
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Source alpha over what is there, as the widget drawer's GL state blends, into 8 bits a
// channel as the window's colour buffer holds them.
std::uint32_t blended(std::uint32_t under, const glm::vec4& c, float alpha) {
    auto mix = [&](int shift, float over) {
        const float was = static_cast<float>((under >> shift) & 0xff) / 255.0f;
        return channel(was + (over - was) * alpha) << shift;
    };
    return mix(16, c.r) | mix(8, c.g) | mix(0, c.b);
}

// Paints widgets into the picture's patches, in screen pixels with the origin bottom left as
// the widget drawer draws them; a pixel is covered where its centre lies inside.
class Painter {
  public:
    Painter(ScreenPicture& picture, FontShelf& fonts) : picture_(picture), fonts_(fonts) {}

    void rect(const UiRect& r, const glm::vec4& c) {
        if (c.a <= 0.0f) return;
        const Area a = pixelsOf(r.x, r.y, r.x + r.width, r.y + r.height);
        if (a.empty()) return;
        ScreenPicture::Patch& p = patchOver(a);
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) {
                std::uint32_t& px = pixel(p, x, y);
                px = blended(px, c, c.a);
            }
    }

    // False when the font is not on the shelf: then the screen is not painted at all.
    bool text(const std::string& utf8, const UiRect& r, float pixelSize, TextAlign align,
              const glm::vec4& c, bool bold) {
        if (utf8.empty() || pixelSize <= 0.5f || c.a <= 0.0f) return true;
        const BakedFont* font = fonts_.look(bold, fontBucket(pixelSize));
        if (!font || !font->atlas) return false;
        const TextBlock block = layoutText(*font->atlas, utf8, pixelSize, r, align);
        Area all{};
        for (const GlyphQuad& g : block.quads) {
            const Area a = pixelsOf(g.min.x, g.min.y, g.max.x, g.max.y);
            if (!a.empty()) all = all.empty() ? a : all.joined(a);
        }
        if (all.empty()) return true;
        ScreenPicture::Patch& p = patchOver(all);
        for (const GlyphQuad& g : block.quads) glyph(p, g, *font, c);
        return true;
    }

  private:
    // The pixels whose centres lie in the rectangle, clipped to the screen.
    Area pixelsOf(float left, float bottom, float right, float top) const {
        auto first = [](float edge, int size) {
            return std::clamp(static_cast<int>(std::ceil(edge - 0.5f)), 0, size);
        };
        const int h = picture_.height;
        return {first(left, picture_.width), h - first(top, h), first(right, picture_.width),
                h - first(bottom, h)};
    }

    std::uint32_t& pixel(ScreenPicture::Patch& p, int x, int y) {
        return p.pixels[static_cast<size_t>(y - p.y) * p.width + (x - p.x)];
    }

    // The patch that holds `a`: one that already does, else a new one joining every patch `a`
    // meets (their pixels copied in) over the background.
    ScreenPicture::Patch& patchOver(const Area& a) {
        auto& patches = picture_.patches;
        for (auto& p : patches)
            if (areaOf(p).holds(a)) return p;
        // Joining one patch can make the area meet another one.
        Area joined = a;
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& p : patches)
                if (areaOf(p).meets(joined) && !joined.holds(areaOf(p))) {
                    joined = joined.joined(areaOf(p));
                    grew = true;
                }
        }
        ScreenPicture::Patch made;
        made.x = joined.x0;
        made.y = joined.y0;
        made.width = joined.x1 - joined.x0;
        made.height = joined.y1 - joined.y0;
        made.pixels.assign(static_cast<size_t>(made.width) * made.height, picture_.background);
        for (const auto& p : patches) {
            if (!areaOf(p).meets(joined)) continue;
            for (int y = p.y; y < p.y + p.height; ++y)
                std::copy_n(p.pixels.data() + static_cast<size_t>(y - p.y) * p.width, p.width,
                            &pixel(made, p.x, y));
        }
        std::erase_if(patches, [&](const auto& p) { return areaOf(p).meets(joined); });
        patches.push_back(std::move(made));
        return patches.back();
    }

    // One level of the atlas's coverage sampled linearly with its edges clamped.
    static float levelAt(const std::uint8_t* pixels, int w, int h, float u, float v) {
        const float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
            return static_cast<float>(pixels[static_cast<size_t>(y) * w + x]) / 255.0f;
        };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const float below = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (below - top) * ty;
    }

    // The coverage as the GL sampler gives it: linear within a level and between the two
    // levels around `lod` when the text is drawn smaller than it was baked.
    static float coverageAt(const BakedFont& f, float u, float v, float lod) {
        auto level = [&](int i) {
            if (i == 0 || f.mips.empty())
                return levelAt(f.coverage.data(), f.atlas->width(), f.atlas->height(), u, v);
            const MipLevel& m = f.mips[std::min<size_t>(i, f.mips.size()) - 1];
            return levelAt(m.pixels.data(), m.width, m.height, u, v);
        };
        if (lod <= 0.0f) return level(0);
        const int below = static_cast<int>(lod);
        const float t = lod - static_cast<float>(below);
        const float near = level(below);
        return t > 0.0f ? near + (level(below + 1) - near) * t : near;
    }

    void glyph(ScreenPicture::Patch& p, const GlyphQuad& g, const BakedFont& f,
               const glm::vec4& c) {
        const glm::vec2 size = g.max - g.min;
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        const float texelsAcross =
            std::fabs(g.uvMax.x - g.uvMin.x) * static_cast<float>(f.atlas->width()) / size.x;
        const float texelsUp =
            std::fabs(g.uvMax.y - g.uvMin.y) * static_cast<float>(f.atlas->height()) / size.y;
        const float lod = std::log2(std::max({texelsAcross, texelsUp, 1e-6f}));
        const Area a = pixelsOf(g.min.x, g.min.y, g.max.x, g.max.y);
        for (int row = a.y0; row < a.y1; ++row) {
            // The pixel's centre in the screen's own upward rows.
            const float cy = static_cast<float>(picture_.height - 1 - row) + 0.5f;
            const float v = g.uvMin.y + (g.uvMax.y - g.uvMin.y) * (cy - g.min.y) / size.y;
            for (int x = a.x0; x < a.x1; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float u = g.uvMin.x + (g.uvMax.x - g.uvMin.x) * (cx - g.min.x) / size.x;
                const float alpha = c.a * coverageAt(f, u, v, lod);
                if (alpha <= 0.0f) continue;
                std::uint32_t& px = pixel(p, x, row);
                px = blended(px, c, alpha);
            }
        }
    }

    ScreenPicture& picture_;
    FontShelf& fonts_;
};

// What a title card is made of: plain panels and texts without rims. Anything else the widget
// drawer draws (pictures, fills, buttons' tints, bars) is left to it.
bool paintable(const Entity& e) {
    if (!e.activeInHierarchy()) return true;
    if (e.getComponent<Button>() || !e.getComponents<ScrollBar>().empty()) return false;
    for (const Graphic* g : e.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            if (!image->picture->empty() || image->filled) return false;
        } else if (const auto* t = dynamic_cast<const Text*>(g)) {
            if (t->outlineColor->a > 0.0f) return false;
        } else {
            return false;
        }
    }
    for (const Transform* child : e.transform().children())
        if (!paintable(child->entity())) return false;
    return true;
}

bool paintEntity(const Entity& e, const Image* background, float scale, Painter& painter) {
    if (!e.activeInHierarchy()) return true;
    for (const Graphic* g : e.getComponents<Graphic>()) {
        const RectTransform* rt = g->rectTransform();
        if (!g->enabled() || g == background || !rt) continue;
        const UiRect r = rt->screenRect();
        if (dynamic_cast<const Image*>(g)) {
            painter.rect(r, g->color);
        } else if (const auto* t = dynamic_cast<const Text*>(g)) {
            if (!painter.text(t->text, r, static_cast<float>(t->fontSize) * scale, t->alignment,
                              t->color, t->bold))
                return false;
        }
    }
    for (const Transform* child : e.transform().children())
        if (!paintEntity(child->entity(), background, scale, painter)) return false;
    return true;
}

// The panel drawn first, when it is opaque and covers the whole screen: then nothing of what
// GL would clear to shows, and it is the picture's background.
const Image* coveringPanel(const Entity& canvas, const Screen& screen) {
    for (const Transform* child : canvas.transform().children()) {
        const Entity& e = child->entity();
        if (!e.activeInHierarchy()) continue;
        const auto* image = e.getComponent<Image>();
        if (!image || !image->enabled() || !image->rectTransform()) return nullptr;
        const UiRect r = image->rectTransform()->screenRect();
        const glm::vec4 c = image->color;
        const bool covers = c.a >= 1.0f && r.x <= 0.0f && r.y <= 0.0f &&
                            r.x + r.width >= static_cast<float>(screen.width) &&
                            r.y + r.height >= static_cast<float>(screen.height);
        return covers ? image : nullptr;
    }
    return nullptr;
}

}  // namespace

std::optional<ScreenPicture> paintStillScreen(Engine& engine, FontShelf& fonts) {
    const Screen& screen = engine.screen();
    if (screen.width <= 0 || screen.height <= 0 || Camera::main(engine)) return std::nullopt;
    if (engine.events().focus().focused()) return std::nullopt;
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : engine.events().canvasesTopFirst())
        if (c->isActiveAndEnabled()) canvases.insert(canvases.begin(), c);
    if (canvases.empty()) return std::nullopt;
    const Image* background = coveringPanel(canvases.front()->entity(), screen);
    if (!background) return std::nullopt;
    for (const Canvas* c : canvases)
        if (!paintable(c->entity())) return std::nullopt;

    ScreenPicture picture;
    picture.width = screen.width;
    picture.height = screen.height;
    picture.background = word(background->color);
    Painter painter(picture, fonts);
    for (const Canvas* c : canvases)
        if (!paintEntity(c->entity(), background, c->scaleFactor(), painter)) return std::nullopt;
    return picture;
}

}  // namespace engine
