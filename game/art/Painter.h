#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

// Paints a picture in code: shapes in unit coordinates (0..1, y up), smoothed
// at their edges by sampling each pixel several times.
class Painter {
  public:
    Painter(int width, int height);

    // Any shape given by "is this point inside".
    void fill(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color);
    // The same, looking only at pixels inside the unit box [lo, hi].
    void fill(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color, glm::vec2 lo,
              glm::vec2 hi);
    void circle(glm::vec2 centre, float radius, const glm::vec4& color);
    void ring(glm::vec2 centre, float inner, float outer, const glm::vec4& color,
              float fromDegrees = 0.0f, float toDegrees = 360.0f);
    void rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color, float cornerRadius = 0.0f);
    // A convex polygon, points in either winding.
    void polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
    void line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color);
    // Per-pixel colour from a function of the unit position (noise, gradients).
    void shade(const std::function<glm::vec4(glm::vec2)>& colorAt);

    engine::TextureRef texture(const std::string& name) const;

  private:
    void blend(int x, int y, const glm::vec4& color, float coverage);
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

// Smooth value noise in 0..1, tiling every `period` units.
float valueNoise(glm::vec2 p, int period, unsigned seed);
// Several octaves of value noise, 0..1.
float fractalNoise(glm::vec2 p, int octaves, int period, unsigned seed);

}  // namespace game::art
