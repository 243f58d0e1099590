/*
 * Describes the app icon once, as a list of shapes in a unit box, and renders that list two ways:
 * as a texture through Painter and as SVG text. Both renderers walk the list in order, so later
 * shapes cover earlier ones. Each kind uses only some of the shape's fields, and a new kind needs
 * a case in both switches.
 */
#include "game/art/AppIcon.h"

#include <fmt/format.h>

#include "game/art/Painter.h"

namespace game::art {

namespace {

using Kind = IconShape::Kind;

const glm::vec4 kBackground{0.10f, 0.15f, 0.19f, 1.0f};
const glm::vec4 kFarRidge{0.36f, 0.47f, 0.50f, 1.0f};
const glm::vec4 kNearRidge{0.24f, 0.33f, 0.33f, 1.0f};
const glm::vec4 kSnow{0.90f, 0.93f, 0.95f, 1.0f};
const glm::vec4 kSight{1.00f, 0.55f, 0.15f, 1.0f};

std::vector<IconShape> makeShapes() {
    std::vector<IconShape> s;
    s.push_back({Kind::Rect, {{0.03f, 0.03f}, {0.97f, 0.97f}}, 0.2f, 0, 0, kBackground});
    // Two peaks; the snow caps are the tops of the same triangles, so they line up.
    s.push_back(
        {Kind::Polygon, {{0.10f, 0.22f}, {0.40f, 0.66f}, {0.70f, 0.22f}}, 0, 0, 0, kFarRidge});
    // On the far peak's left edge, 0.10 below the top lies about 0.07 to the side, hence 0.33 at
    // height 0.56. Moving a peak means working out its cap again.
    s.push_back({Kind::Polygon, {{0.33f, 0.56f}, {0.40f, 0.66f}, {0.47f, 0.56f}}, 0, 0, 0, kSnow});
    s.push_back(
        {Kind::Polygon, {{0.36f, 0.22f}, {0.64f, 0.56f}, {0.92f, 0.22f}}, 0, 0, 0, kNearRidge});
    s.push_back(
        {Kind::Polygon, {{0.58f, 0.487f}, {0.64f, 0.56f}, {0.70f, 0.487f}}, 0, 0, 0, kSnow});
    // Reaches 0.23, a little above the peaks' base at 0.22, so no gap shows between them.
    s.push_back({Kind::Rect, {{0.10f, 0.15f}, {0.92f, 0.23f}}, 0.03f, 0, 0, kNearRidge});
    // The sight over the near peak.
    const glm::vec2 c{0.64f, 0.56f};
    s.push_back({Kind::Ring, {c}, 0.25f, 0.21f, 0, kSight});
    // The four lines run from 0.12 to 0.31 off the centre, crossing the ring at 0.21 to 0.25 and
    // leaving space around the dot.
    s.push_back({Kind::Line, {{c.x, c.y + 0.12f}, {c.x, c.y + 0.31f}}, 0, 0, 0.045f, kSight});
    s.push_back({Kind::Line, {{c.x, c.y - 0.12f}, {c.x, c.y - 0.31f}}, 0, 0, 0.045f, kSight});
    s.push_back({Kind::Line, {{c.x - 0.12f, c.y}, {c.x - 0.31f, c.y}}, 0, 0, 0.045f, kSight});
    s.push_back({Kind::Line, {{c.x + 0.12f, c.y}, {c.x + 0.31f, c.y}}, 0, 0, 0.045f, kSight});
    s.push_back({Kind::Circle, {c}, 0.035f, 0, 0, kSight});
    return s;
}

// Adding 0.5 rounds to the nearest byte, so kSight becomes #ff8c26. Components must lie in 0 to 1,
// as a larger one would print more than two digits. Alpha is dropped, which suits the opaque
// colours above.
std::string svgColor(const glm::vec4& c) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace

const std::vector<IconShape>& appIconShapes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<IconShape> shapes = makeShapes();
    return shapes;
}

// The points are passed on in unit coordinates, whatever the size in pixels.
engine::TextureRef appIconPicture(int size) {
    Painter p(size, size);
    for (const IconShape& s : appIconShapes()) {
        switch (s.kind) {
            case Kind::Rect:
                p.rect(s.points[0], s.points[1], s.color, s.radius);
                break;
            case Kind::Circle:
                p.circle(s.points[0], s.radius, s.color);
                break;
            case Kind::Ring:
                p.ring(s.points[0], s.inner, s.radius, s.color);
                break;
            case Kind::Polygon:
                p.polygon(s.points, s.color);
                break;
            case Kind::Line:
                p.line(s.points[0], s.points[1], s.width, s.color);
                break;
        }
    }
    return p.texture("app_icon");
}

std::string appIconSvg() {
    // SVG runs y downwards in a 256 box; the shapes run y upwards in a unit box.
    constexpr float kBox = 256.0f;
    auto x = [&](glm::vec2 p) { return p.x * kBox; };
    // Flips the axis: the far peak's top at (0.40, 0.66) lands at (102.40, 87.04).
    auto y = [&](glm::vec2 p) { return (1.0f - p.y) * kBox; };
    std::string out = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" "
        "viewBox=\"0 0 {0} {0}\">\n",
        kBox);
    for (const IconShape& s : appIconShapes()) {
        const std::string fill = svgColor(s.color);
        switch (s.kind) {
            case Kind::Rect: {
                // SVG places a rectangle by its upper left corner, which after the flip is lo's x
                // with hi's y. The background's 0.97 gives y 7.68.
                const glm::vec2 lo = s.points[0], hi = s.points[1];
                out += fmt::format(
                    "  <rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" "
                    "rx=\"{:.2f}\" fill=\"{}\"/>\n",
                    x(lo), y(hi), (hi.x - lo.x) * kBox, (hi.y - lo.y) * kBox, s.radius * kBox,
                    fill);
                break;
            }
            case Kind::Circle:
                out += fmt::format(
                    "  <circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" fill=\"{}\"/>\n",
                    x(s.points[0]), y(s.points[0]), s.radius * kBox, fill);
                break;
            case Kind::Ring:
                // An SVG stroke is centred on its path, so the circle takes the mean of the two
                // radii and the stroke their difference. For 0.21 and 0.25 that is a radius of
                // 58.88 and a stroke of 10.24.
                out += fmt::format(
                    "  <circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{:.2f}\" fill=\"none\" "
                    "stroke=\"{}\" stroke-width=\"{:.2f}\"/>\n",
                    x(s.points[0]), y(s.points[0]), (s.radius + s.inner) * 0.5f * kBox, fill,
                    (s.radius - s.inner) * kBox);
                break;
            case Kind::Polygon: {
                std::string pts;
                // The separator depends on whether pts is still empty, so the list has no leading
                // space.
                for (const glm::vec2& p : s.points)
                    pts += fmt::format("{}{:.2f},{:.2f}", pts.empty() ? "" : " ", x(p), y(p));
                out += fmt::format("  <polygon points=\"{}\" fill=\"{}\"/>\n", pts, fill);
                break;
            }
            case Kind::Line:
                out += fmt::format(
                    "  <line x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" y2=\"{:.2f}\" stroke=\"{}\" "
                    "stroke-width=\"{:.2f}\" stroke-linecap=\"round\"/>\n",
                    x(s.points[0]), y(s.points[0]), x(s.points[1]), y(s.points[1]), fill,
                    s.width * kBox);
                break;
        }
    }
    out += "</svg>\n";
    return out;
}

}  // namespace game::art
