#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/FontShelf.h"
#include "engine/gl/GlProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Engine;
class Entity;
class Gui;
class GlResources;
class Image;
class ScrollBar;

// Draws the widget trees of the canvases, the immediate-mode labels and
// plain text over the 3D view, in screen pixels with the origin bottom left.
// A frame's widgets are gathered first (begin, then the drawing calls) and drawn at end, so
// the world beneath can leave out what opaque widgets will hide. Quads are batched until the
// texture changes, and all of a frame's quads go to the GPU in one upload.
class WidgetDrawer {
  public:
    using PictureSource = std::function<TextureRef(const std::string&)>;
    // Whole pixel rows at the screen's bottom and top that opaque widgets hide edge to edge.
    struct Cover {
        int bottom = 0;
        int top = 0;
    };

    explicit WidgetDrawer(GlResources& resources) : resources_(resources) {}
    ~WidgetDrawer();
    bool init(bool gles, std::string& error);
    void setPictureSource(PictureSource source) { pictures_ = std::move(source); }
    // Fonts baked ahead; without a shelf each is baked when first drawn.
    void setFontShelf(std::shared_ptr<FontShelf> shelf) { shelf_ = std::move(shelf); }
    // The fonts baked ahead that no screen took go; those asked for later are baked then.
    // Says how many went.
    int letGoOfShelvedFonts();

    // Starts gathering a frame's widgets; nothing is drawn until end.
    void begin(int screenWidth, int screenHeight);
    void drawCanvases(Engine& engine);
    void drawLabels(const Gui& gui);
    void rect(const UiRect& r, const glm::vec4& color);
    void text(const std::string& utf8, const UiRect& r, float pixelSize, TextAlign align,
              const glm::vec4& color, bool bold);
    // Draws what was gathered over what is on screen.
    void end();
    // What the widgets gathered so far hide; known before anything is drawn.
    Cover cover() const { return cover_; }

    int drawCalls() const { return drawCalls_; }
    // The font atlases baked so far and the bytes their textures hold.
    int fontCount() const { return static_cast<int>(fonts_.size()); }
    size_t fontBytes() const;

  private:
    struct Vertex2D {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        unsigned texture = 0;
        size_t first = 0, count = 0;
    };
    struct Font {
        std::unique_ptr<FontAtlas> atlas;
        unsigned texture = 0;
        size_t bytes = 0;
    };

    void drawEntity(const Entity& e);
    void drawImage(const Image& image);
    void drawScrollBar(const ScrollBar& bar);
    // The keyboard's and the gamepad's focus, drawn over every canvas.
    void drawFocus(const Button& button);
    void quad(const UiRect& r, const glm::vec2& uv0, const glm::vec2& uv1, const glm::vec4& color,
              unsigned texture);
    void radialFill(const UiRect& r, float amount, const glm::vec4& color, unsigned texture);
    void useTexture(unsigned texture);
    // Closes the batch of quads that share the current texture.
    void flush();
    void noteCover(const UiRect& r, const glm::vec4& color, unsigned texture);
    Font* font(float pixelSize, bool bold);

    GlResources& resources_;
    PictureSource pictures_;
    std::shared_ptr<FontShelf> shelf_;
    GlProgram program_;
    // Plain rectangles (most of a HUD's area) need no texture fetch.
    GlProgram solidProgram_;
    unsigned vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::vector<Vertex2D> vertices_;
    std::vector<Batch> batches_;
    size_t batchStart_ = 0;
    unsigned texture_ = 0;
    Cover cover_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    std::map<std::pair<bool, int>, Font> fonts_;
    float canvasScale_ = 1.0f;
};

}  // namespace engine
