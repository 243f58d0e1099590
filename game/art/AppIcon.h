#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

// One flat shape of the application icon, in unit coordinates (0..1, y up), as the
// painter draws them, so the same list gives both the pixel sizes and the vector file.
struct IconShape {
    enum class Kind { Rect, Circle, Ring, Polygon, Line };
    Kind kind = Kind::Rect;
    std::vector<glm::vec2> points;  // Rect: min, max; Circle, Ring: centre; Line: ends
    float radius = 0.0f;            // Rect: corner; Circle, Ring: outer
    float inner = 0.0f;             // Ring: inner radius
    float width = 0.0f;             // Line: stroke width (round ends)
    glm::vec4 color{1.0f};
};

// The icon the desktop shows for the game: a mountain ridge under a rifle sight.
const std::vector<IconShape>& appIconShapes();
// Painted at size x size pixels, rows bottom first as every picture of the game.
engine::TextureRef appIconPicture(int size);
// The same shapes as an SVG document.
std::string appIconSvg();

}  // namespace game::art
