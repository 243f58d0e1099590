/*
 * Holds a picture painted on the processor against the frame the GL renderer draws of the same
 * scene, and lists screens the painter must decline. titleCard builds the scene both kinds of test
 * start from. The comparing test paints it, renders one frame with the same FontShelf and sets the
 * two side by side pixel by pixel. The parameterised test changes the card in one respect per case
 * and expects no picture. In both, wakePending must run after the scene is built and before it is
 * painted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/FontShelf.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/StillScreenPainter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/SdlWindow.h"

namespace {

using engine::Entity;

// A title card as the splash is: a dark panel over the whole screen and two texts, here with
// a translucent band across the title so painted things overlap.
void titleCard(engine::Scene& scene) {
    using namespace engine;
    Entity& canvas = ui::canvas(scene);
    // The refusal cases below look up Canvas, Back and Title by these names and use the result at
    // once, so a rename here must be made there too.
    ui::fullPanel(canvas, "Back", {0.05f, 0.07f, 0.08f, 1.0f});
    ui::text(canvas, "Title", "RIDGELINE", {0.5f, 0.55f}, {0, 0}, {900, 120}, 84,
             {0.92f, 0.86f, 0.62f, 1.0f});
    // Half alpha makes the painting order count: the band blended over the letters gives other
    // colours than the letters over the band.
    ui::panel(canvas, "Band", {0.5f, 0.55f}, {0, 10}, {600, 30}, {0.2f, 0.4f, 0.9f, 0.5f});
    ui::text(canvas, "Sub", "a campaign", {0.5f, 0.42f}, {0, 0}, {900, 60}, 32,
             {0.7f, 0.75f, 0.72f, 1.0f});
}

// Packs the first three bytes as 0xRRGGBB and ignores the fourth, so 255, 128, 0 becomes 0xFF8000.
// This is the layout the painted picture's pixels are compared in.
std::uint32_t rgbWord(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) |
           p[2];
}

// Compares channel by channel and keeps the worst: 0x102030 against 0x122A2F differs by 2, 10 and
// 1, which gives 10. The casts to int come before the subtraction, as unsigned values would wrap
// when b is the larger.
int largestChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {16, 8, 0})
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
    return gap;
}

// The GL frame the painted picture stands in for, drawn by the real renderer at a size where
// the canvas scales and the title's font is drawn smaller than it was baked.
TEST(StillScreenPainter, PaintsWhatTheGlFrameAfterItShows) {
    // The last argument 0 keeps a driver already set in the environment. It has to be set before
    // the window is opened, which is when SDL picks its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings ws;
    ws.width = 640;
    ws.height = 360;
    ws.vsync = false;
    std::string error;
    auto window = engine::SdlWindow::open(ws, error);
    if (!window) GTEST_SKIP() << "no GL context here: " << error;
    engine::Engine world;
    const glm::ivec2 size = window->drawableSize();
    // Taken from the drawable and not from the 640 by 360 asked for, since the two can differ and
    // the pixels are compared one to one.
    world.screen() = {size.x, size.y};
    titleCard(world.activeScene());
    world.activeScene().wakePending();
    auto fonts = std::make_shared<engine::FontShelf>();

    // Painted before any GlRenderer exists, so the picture cannot lean on something the renderer
    // sets up.
    const auto painted = engine::paintStillScreen(world, *fonts);
    ASSERT_TRUE(painted);
    ASSERT_EQ(painted->width, size.x);
    ASSERT_EQ(painted->height, size.y);
    // Only what differs from the background is held: the texts and the band, far from a screen.
    size_t held = 0;
    for (const auto& p : painted->patches) held += p.pixels.size();
    EXPECT_LT(held, static_cast<size_t>(size.x) * size.y / 4);

    engine::GlRenderer renderer(world, window->isGles());
    ASSERT_TRUE(renderer.init(error)) << error;
    renderer.setFontShelf(fonts);
    world.setRenderer(&renderer);
    world.frame(1.0f / 60.0f);
    const auto pixels = renderer.readPixels();
    // The renderer is declared after the world and so is destroyed first; detaching it keeps the
    // world from holding a dead pointer.
    world.setRenderer(nullptr);

    int apart = 0, lit = 0, worst = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // The read-back rows run from the top, as the picture's do.
            const std::uint32_t gl =
                rgbWord(&pixels[(static_cast<size_t>(y) * size.x + static_cast<size_t>(x)) * 4]);
            const std::uint32_t cpu = painted->at(x, y);
            const int gap = largestChannelGap(gl, cpu);
            worst = std::max(worst, gap);
            // Gaps of up to 8 in 255 pass as rounding. At 640 by 360 fewer than 1152 pixels may
            // exceed that.
            apart += gap > 8;
            // Green tells letters from the rest: the background has about 18 and the band over it
            // about 60, while the title has about 219 and the subtitle about 191.
            lit += ((cpu >> 8) & 0xff) > 120;
        }
    EXPECT_GT(lit, 300) << "the letters are painted";
    // Letters' edges may round apart where the two samplers differ in their last bits.
    EXPECT_LT(apart, size.x * size.y / 200);
    // The count above would let a few pixels be wholly wrong; this bounds every single one.
    EXPECT_LE(worst, 64);
}

// One way to make the title card unpaintable. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct Unpaintable {
    const char* name;
    std::function<void(engine::Scene&)> spoil;
};

class StillScreenPainterRefuses : public ::testing::TestWithParam<Unpaintable> {};

// Whatever the processor cannot paint the way GL would leaves the screen to GL.
TEST_P(StillScreenPainterRefuses, AScreenWithMoreThanPanelsAndTexts) {
    engine::Engine world;
    world.screen() = {320, 180};
    titleCard(world.activeScene());
    GetParam().spoil(world.activeScene());
    // Comes after the spoiling so that whatever a case has added is woken as well.
    world.activeScene().wakePending();
    engine::FontShelf fonts;
    EXPECT_FALSE(engine::paintStillScreen(world, fonts));
}

Entity& firstCanvas(engine::Scene& scene) {
    return *scene.find("Canvas");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillScreenPainterRefuses,
    ::testing::Values(Unpaintable{"AWorldSeenThroughACamera",
                                  [](engine::Scene& s) {
                                      Entity& e = s.createEntity("Main Camera");
                                      e.setTag("MainCamera");
                                      e.addComponent<engine::Camera>();
                                  }},
                      Unpaintable{"APicture",
                                  [](engine::Scene& s) {
                                      // A plain white panel would be paintable by its kind; it is
                                      // the picture set on its Image that makes this case.
                                      engine::ui::panel(firstCanvas(s), "Logo", {0.5f, 0.5f},
                                                        {0, 0}, {50, 50}, {1, 1, 1, 1})
                                          .getComponent<engine::Image>()
                                          ->picture = "logo";
                                  }},
                      Unpaintable{"AButton",
                                  [](engine::Scene& s) {
                                      engine::ui::button(firstCanvas(s), "Go", "GO", {0.5f, 0.2f},
                                                         {0, 0}, {80, 30}, nullptr);
                                  }},
                      Unpaintable{"ARimmedText",
                                  [](engine::Scene& s) {
                                      s.find("Title")->getComponent<engine::Text>()->outlineColor =
                                          glm::vec4(0, 0, 0, 1);
                                  }},
                      Unpaintable{"ASeeThroughBackground",
                                  [](engine::Scene& s) {
                                      s.find("Back")->getComponent<engine::Image>()->color =
                                          glm::vec4(0.05f, 0.07f, 0.08f, 0.5f);
                                  }},
                      Unpaintable{
                          "ABackgroundShortOfTheEdges",
                          [](engine::Scene& s) {
                              // On a panel stretched over its parent this takes 20 units off the
                              // width and the height, which leaves a rim of the screen uncovered.
                              s.find("Back")->getComponent<engine::RectTransform>()->sizeDelta =
                                  glm::vec2(-20, -20);
                          }}),
    [](const ::testing::TestParamInfo<Unpaintable>& info) { return info.param.name; });

}  // namespace
