/*
 * Gathers a frame's widgets as coloured triangles in one vertex list, cut into batches wherever
 * the texture changes, and draws them all at the end. begin() empties the lists, the drawing
 * methods append to them, and end() uploads the vertices and issues one draw call per batch. The
 * order of appending is the order of painting, since depth testing is off. Font atlases are taken
 * from the shelf or baked at first use and kept across frames, and init() has to succeed before
 * end() can draw.
 */
#include "engine/gl/WidgetDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/gl/GlResources.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kLabelPixels = 18.0f;

}  // namespace

WidgetDrawer::~WidgetDrawer() {
    for (auto& [k, f] : fonts_) glDeleteTextures(1, &f.texture);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (sampler_) glDeleteSamplers(1, &sampler_);
}

// Both programs are built from the same vertex shader, so a single vertex array serves them both.
// The attribute numbers 0, 1 and 2 have to agree with that shader's inputs.
bool WidgetDrawer::init(bool gles, std::string& error) {
    if (!program_.build(shaders::kWidgetVertex, shaders::kWidgetFragment, gles, error) ||
        !solidProgram_.build(shaders::kWidgetVertex, shaders::kWidgetSolidFragment, gles, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    // Pictures stop at their edges: clamp so a picture never bleeds its other side.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

WidgetDrawer::Font* WidgetDrawer::font(float pixelSize, bool bold) {
    const int bucket = fontBucket(pixelSize);
    auto key = std::make_pair(bold, bucket);
    auto it = fonts_.find(key);
    // A failed bake is stored too, as an entry without an atlas, so that it is not tried again for
    // every text of every frame.
    if (it != fonts_.end()) return it->second.atlas ? &it->second : nullptr;
    Font f;
    BakedFont baked = shelf_ ? shelf_->take(bold, bucket) : bakeFont(bold, bucket);
    f.atlas = std::move(baked.atlas);
    if (f.atlas) {
        // White with the coverage as alpha, so text tints like any picture. Once on the GPU
        // the pixels are not needed here.
        f.texture = uploadCoverageTexture(f.atlas->width(), f.atlas->height(),
                                          baked.coverage.data(), baked.mips);
        f.bytes = engine::textureBytes(f.atlas->width(), f.atlas->height(), 1, true);
    }
    auto& stored = fonts_[key] = std::move(f);
    return stored.atlas ? &stored : nullptr;
}

// After this, font() bakes any size it has not stored yet itself. Fonts already taken stay, and a
// second call finds no shelf and returns 0.
int WidgetDrawer::letGoOfShelvedFonts() {
    if (!shelf_) return 0;
    const int dropped = shelf_->letGoOfUntaken();
    shelf_.reset();
    return dropped;
}

size_t WidgetDrawer::fontBytes() const {
    size_t bytes = 0;
    for (const auto& [k, f] : fonts_) bytes += f.bytes;
    return bytes;
}

void WidgetDrawer::begin(int w, int h) {
    // At least one pixel each way, so the size handed to the shaders is never zero.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    drawCalls_ = 0;
    vertices_.clear();
    batches_.clear();
    batchStart_ = 0;
    cover_ = {};
    // The white texture is only a starting value: if the first widget uses another one, flush()
    // finds no vertices and records no empty batch.
    texture_ = resources_.whiteTexture();
}

void WidgetDrawer::end() {
    // The last run of vertices has had no texture change to close it. Without this it would never
    // be drawn.
    flush();
    if (batches_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, but alpha itself is added at full weight so that an
    // opaque target stays opaque: 0.5 over 1.0 gives 0.5 + 0.5 = 1.0, where weighting it as well
    // would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the screen size is set in both before the loop starts
    // switching between them.
    solidProgram_.use();
    solidProgram_.set("uScreenSize", glm::vec2(width_, height_));
    program_.use();
    program_.set("uScreenSize", glm::vec2(width_, height_));
    program_.set("uTexture", 0);
    const GlProgram* inUse = &program_;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole frame goes up in one piece; the batches then pick their parts by first vertex and
    // count.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        const GlProgram* wanted =
            b.texture == resources_.whiteTexture() ? &solidProgram_ : &program_;
        if (wanted != inUse) {
            inUse = wanted;
            inUse->use();
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    // A bound sampler overrides the filter and wrap settings of whatever texture is on the unit,
    // so it is taken off before other drawing uses unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

// The flush has to come before the assignment, because it records the pending vertices under the
// old texture.
void WidgetDrawer::useTexture(unsigned texture) {
    if (texture == texture_) return;
    flush();
    texture_ = texture;
}

void WidgetDrawer::flush() {
    if (vertices_.size() == batchStart_) return;
    // With 18 vertices in the list and the last batch ending at 6, the new one starts at 6 and
    // holds 12.
    batches_.push_back({texture_, batchStart_, vertices_.size() - batchStart_});
    batchStart_ = vertices_.size();
}

// A plain opaque rectangle from edge to edge (an ad banner, a bar across the screen) leaves
// nothing of the world beneath it to see. Only rows it covers wholly count.
void WidgetDrawer::noteCover(const UiRect& r, const glm::vec4& color, unsigned texture) {
    // Only untextured, fully opaque rectangles count, since a picture may have transparent texels
    // whatever its tint.
    if (texture != resources_.whiteTexture() || color.a < 1.0f) return;
    if (r.x > 0.0f || r.x + r.width < static_cast<float>(width_)) return;
    const auto h = static_cast<float>(height_);
    // The cast drops a partly covered row: a bar from -10 to 50.7 covers 50 rows. Of several bars
    // the tallest is kept.
    if (r.y <= 0.0f && r.y + r.height > 0.0f)
        cover_.bottom = std::max(cover_.bottom, static_cast<int>(std::min(h, r.y + r.height)));
    // Here the lower edge is rounded up for the same reason: on a screen 720 high, a bar starting
    // at 660.4 covers 720 - 661 = 59 rows.
    if (r.y + r.height >= h && r.y < h)
        cover_.top =
            std::max(cover_.top, height_ - static_cast<int>(std::ceil(std::max(0.0f, r.y))));
}

void WidgetDrawer::quad(const UiRect& r, const glm::vec2& uv0, const glm::vec2& uv1,
                        const glm::vec4& color, unsigned texture) {
    // Returning before useTexture() means an invisible widget does not split a batch.
    if (r.width <= 0 || r.height <= 0 || color.a <= 0.0f) return;
    useTexture(texture);
    noteCover(r, color, texture);
    const Vertex2D a{{r.x, r.y}, {uv0.x, uv0.y}, color};
    const Vertex2D b{{r.x + r.width, r.y}, {uv1.x, uv0.y}, color};
    const Vertex2D c{{r.x + r.width, r.y + r.height}, {uv1.x, uv1.y}, color};
    const Vertex2D d{{r.x, r.y + r.height}, {uv0.x, uv1.y}, color};
    // Two triangles share the diagonal from the bottom left to the top right corner.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void WidgetDrawer::rect(const UiRect& r, const glm::vec4& color) {
    quad(r, {0, 0}, {1, 1}, color, resources_.whiteTexture());
}

void WidgetDrawer::radialFill(const UiRect& r, float amount, const glm::vec4& color,
                              unsigned texture) {
    useTexture(texture);
    // A fan from the centre, starting at the top and turning clockwise, with
    // its rim on the rectangle's edge so a full fill is the whole picture.
    const glm::vec2 c = r.center();
    const glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
    // Sine gives x and cosine gives y, so angle 0 points up and growing angles turn clockwise.
    // Dividing by the larger component pushes the point from the circle out to the square: at 45
    // degrees (0.707, 0.707) becomes (1, 1), the corner.
    auto rim = [&](float angle) {
        const glm::vec2 d{std::sin(angle), std::cos(angle)};
        const float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return c + d * t * half;
    };
    // Texture coordinates follow from the position in the rectangle, so a partial fill uncovers
    // the picture without distorting it.
    auto vert = [&](glm::vec2 p) {
        return Vertex2D{p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}, color};
    };
    // Segments are in proportion to the fill: a quarter takes 16 triangles and ends pointing
    // right.
    const int segments = std::max(1, static_cast<int>(std::ceil(64.0f * amount)));
    const float end = kTwoPi * amount;
    for (int i = 0; i < segments; ++i) {
        const float a0 = end * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = end * static_cast<float>(i + 1) / static_cast<float>(segments);
        vertices_.insert(vertices_.end(), {vert(c), vert(rim(a0)), vert(rim(a1))});
    }
}

void WidgetDrawer::drawImage(const Image& image) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    UiRect r = rt->screenRect();
    glm::vec4 color = image.color;
    // A button tints the image it targets, on its own object or on a child of it.
    for (const Entity* e = &image.entity(); e; e = e->parent())
        if (const auto* b = e->getComponent<Button>(); b && b->targetImage == &image) {
            // The nearest button that targets this image wins, and stopping there applies the tint
            // just once.
            color *= b->currentTint();
            break;
        }
    if (color.a <= 0.0f) return;
    TextureRef picture = !image.picture->empty() && pictures_ ? pictures_(image.picture) : nullptr;
    const unsigned tex = resources_.texture(picture);
    if (picture && image.preserveAspect && picture->height > 0) {
        const float aspect =
            static_cast<float>(picture->width) / static_cast<float>(picture->height);
        // The largest box of the picture's shape that fits is centred: a square picture in 200 by
        // 100 becomes 100 by 100, moved 50 pixels to the right.
        const float w = std::min(r.width, r.height * aspect);
        const float h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    const float amount = image.filled ? std::clamp(image.fillAmount.get(), 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return;
    // A full fill takes the plain path whatever the fill method, which also lets noteCover() see
    // it.
    if (amount >= 1.0f) {
        quad(r, {0, 0}, {1, 1}, color, tex);
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // The rectangle and its texture coordinates are cut by the same share: at 0.3 a 200
            // pixel image shows its left 60 pixels, with u ending at 0.3.
            quad({r.x, r.y, r.width * amount, r.height}, {0, 0}, {amount, 1}, color, tex);
            break;
        case FillMethod::Vertical:
            quad({r.x, r.y, r.width, r.height * amount}, {0, 0}, {1, amount}, color, tex);
            break;
        case FillMethod::Radial360:
            radialFill(r, amount, color, tex);
            break;
    }
}

void WidgetDrawer::drawScrollBar(const ScrollBar& bar) {
    const auto* rt = bar.entity().getComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->screenRect();
    // The handle never shrinks below a twentieth of the bar, so it stays visible for very long
    // content.
    const float size = std::clamp(bar.size.get(), 0.05f, 1.0f);
    const float value = bar.value();
    const glm::vec4 handle{0.85f, 0.85f, 0.85f, 0.9f};
    // The handle runs along the bar's long side; a vertical bar's value 1 is the top.
    if (r.width >= r.height) {
        const float w = r.width * size;
        // The handle travels only over the room it leaves free: on a 200 pixel bar with size 0.25
        // it is 50 wide and starts 150 in at value 1.
        rect({r.x + (r.width - w) * value, r.y, w, r.height}, handle);
    } else {
        const float h = r.height * size;
        rect({r.x, r.y + (r.height - h) * value, r.width, h}, handle);
    }
}

void WidgetDrawer::text(const std::string& utf8, const UiRect& r, float pixelSize, TextAlign align,
                        const glm::vec4& color, bool bold) {
    if (utf8.empty() || pixelSize <= 0.5f || color.a <= 0.0f) return;
    Font* f = font(pixelSize, bold);
    if (!f) return;
    useTexture(f->texture);
    // The atlas is baked for a size bucket, so the exact pixel size is passed on and the layout
    // scales the glyphs to it.
    const TextBlock block = layoutText(*f->atlas, utf8, pixelSize, r, align);
    for (const GlyphQuad& g : block.quads) {
        const Vertex2D a{g.min, g.uvMin, color};
        const Vertex2D b{{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, color};
        const Vertex2D c{g.max, g.uvMax, color};
        const Vertex2D d{{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, color};
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
}

// An entity's graphics come first, then its scroll bars, then its children, so children paint over
// their parent. An inactive entity ends the walk for its whole subtree.
void WidgetDrawer::drawEntity(const Entity& e) {
    if (!e.activeInHierarchy()) return;
    for (const Graphic* g : e.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            drawImage(*image);
        } else if (const auto* t = dynamic_cast<const Text*>(g)) {
            if (const RectTransform* rt = t->rectTransform()) {
                const UiRect r = rt->screenRect();
                const float px = static_cast<float>(t->fontSize) * canvasScale_;
                // The rim is appended before the text so the text lies on top. At 32 pixels the
                // copies are shifted by 2, and their alpha is multiplied by the text's own so both
                // fade together.
                if (t->outlineColor->a > 0.0f) {
                    // Eight copies around the text make its rim.
                    const float o = std::max(1.0f, px / 16.0f);
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            if (dx != 0 || dy != 0)
                                text(t->text,
                                     {r.x + static_cast<float>(dx) * o,
                                      r.y + static_cast<float>(dy) * o, r.width, r.height},
                                     px, t->alignment,
                                     t->outlineColor * glm::vec4(1, 1, 1, t->color->a), t->bold);
                }
                text(t->text, r, px, t->alignment, t->color, t->bold);
            }
        }
    }
    for (const ScrollBar* bar : e.getComponents<ScrollBar>())
        if (bar->enabled()) drawScrollBar(*bar);
    for (const Transform* child : e.transform().children()) drawEntity(child->entity());
}

void WidgetDrawer::drawCanvases(Engine& engine) {
    auto canvases = engine.events().canvasesTopFirst();
    // The list has the topmost canvas first, so it is walked backwards to paint that one last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        canvasScale_ = canvas->scaleFactor();
        drawEntity(canvas->entity());
    }
    canvasScale_ = 1.0f;
    // The focus frame comes after all canvases, so none of them can hide it.
    if (const Button* b = engine.events().focus().focused()) drawFocus(*b);
}

void WidgetDrawer::drawFocus(const Button& button) {
    const auto* rt = button.entity().getComponent<RectTransform>();
    if (!rt) return;
    // A frame just outside the button, thick enough to see on any background: a dark
    // outer edge, a bright inner one.
    const UiRect r = rt->screenRect();
    // canvasScale_ is already back at 1 by now, so the scale is asked of the button's own canvas.
    const Canvas* canvas = button.entity().getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float w = std::max(2.0f, std::round(3.0f * scale));
    // The side bars are shortened by a thickness at each end. Otherwise the corners would be
    // painted twice and show darker in a translucent colour.
    auto frame = [&](float out, float thickness, const glm::vec4& color) {
        const UiRect o{r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
        rect({o.x, o.y, o.width, thickness}, color);
        rect({o.x, o.y + o.height - thickness, o.width, thickness}, color);
        rect({o.x, o.y + thickness, thickness, o.height - 2 * thickness}, color);
        rect({o.x + o.width - thickness, o.y + thickness, thickness, o.height - 2 * thickness},
             color);
    };
    // At scale 1 the width is 3: the dark ring lies 6 to 3 pixels outside the button and the
    // bright one 3 to 0, so they meet without overlapping.
    frame(2.0f * w, w, {0.05f, 0.05f, 0.05f, 0.8f});
    frame(w, w, {1.0f, 0.78f, 0.2f, 1.0f});
}

void WidgetDrawer::drawLabels(const Gui& gui) {
    for (const Gui::Label& l : gui.labels()) {
        // Labels are placed from the top left; the screen counts from the bottom.
        const UiRect r{l.rect.x, static_cast<float>(height_) - l.rect.y - l.rect.height,
                       l.rect.width, l.rect.height};
        // A dark copy one pixel right and one down goes in first, as a shadow that keeps white
        // text readable on a bright scene.
        text(l.text, {r.x + 1, r.y - 1, r.width, r.height}, kLabelPixels, TextAlign::TopLeft,
             {0, 0, 0, 0.7f}, false);
        text(l.text, r, kLabelPixels, TextAlign::TopLeft, {1, 1, 1, 1}, false);
    }
}

}  // namespace engine
