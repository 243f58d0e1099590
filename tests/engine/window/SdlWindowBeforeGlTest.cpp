/*
 * Opens an X11 window without GL, shows a picture painted on the CPU, then starts GL on that
 * window and compares the first rendered frame with the picture. One world and one font shelf feed
 * both painters, so any difference comes from the drawing itself. The order matters: showPicture
 * works only until startGl succeeds, and the renderer is made after it. The test runs once for
 * desktop GL and once for GLES, and is skipped where no X11 window can be had.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/FontShelf.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/StillScreenPainter.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/SdlWindow.h"

namespace {

// An X11 window opened before its GL shows the painted title card, then gets a GLX context on
// the same window whose first frame draws what was shown. Needs an X server (DISPLAY); the
// suite's other window tests run on SDL's offscreen driver instead.
class SdlWindowBeforeGl : public ::testing::TestWithParam<bool> {};

TEST_P(SdlWindowBeforeGl, ShowsAPaintedPictureThenDrawsTheSameWithGlxOnTheSameWindow) {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An unset driver passes, as SDL may then choose X11 itself; one set to anything but exactly
    // "x11" skips the test.
    if (!display || !*display || (driver && std::strcmp(driver, "x11") != 0))
        GTEST_SKIP() << "needs an X server";
    engine::WindowSettings ws;
    ws.width = 400;
    ws.height = 240;
    ws.vsync = false;
    ws.gles = GetParam();
    std::string error;
    auto window = engine::SdlWindow::open(ws, error, nullptr, true);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    ASSERT_TRUE(window->awaitsGl()) << "an X11 window comes without GL when asked";

    engine::Engine world;
    const glm::ivec2 size = window->drawableSize();
    world.screen() = {size.x, size.y};
    engine::Entity& canvas = engine::ui::canvas(world.activeScene());
    engine::ui::fullPanel(canvas, "Back", {0.1f, 0.3f, 0.2f, 1.0f});
    engine::ui::text(canvas, "Title", "TITLE", {0.5f, 0.5f}, {0, 0}, {400, 100}, 60);
    // No frame has run yet, so the new canvas and its children are woken by hand before they are
    // painted.
    world.activeScene().wakePending();
    auto fonts = std::make_shared<engine::FontShelf>();
    const auto picture = engine::paintStillScreen(world, *fonts);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(window->showPicture(*picture));

    ASSERT_TRUE(window->startGl(error, nullptr)) << error;
    EXPECT_FALSE(window->awaitsGl());
    EXPECT_NE(window->glPath().find("GLX"), std::string::npos) << window->glPath();
    EXPECT_EQ(window->isGles(), ws.gles) << window->glVersion();
    EXPECT_FALSE(window->showPicture(*picture)) << "once GL is up only GL draws";
    EXPECT_TRUE(window->setVsync(false));

    engine::GlRenderer renderer(world, window->isGles());
    ASSERT_TRUE(renderer.init(error)) << error;
    renderer.setFontShelf(fonts);
    world.setRenderer(&renderer);
    world.frame(1.0f / 60.0f);
    const auto pixels = renderer.readPixels();
    window->swap();
    // The renderer is declared after the world and so is destroyed before it; the world must not
    // keep a pointer to it.
    world.setRenderer(nullptr);
    int apart = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Four bytes a pixel, rows in the same order as the picture's. Only green is compared:
            // byte 1 here, bits 8 to 15 in the picture's packed value.
            const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
            const std::uint32_t cpu = picture->at(x, y);
            apart += std::abs(static_cast<int>(p[1]) - static_cast<int>((cpu >> 8) & 0xff)) > 8;
        }
    // At 400 by 240 there are 96000 pixels, so fewer than 480 may differ by more than 8 levels,
    // which leaves room for glyph edges.
    EXPECT_LT(apart, size.x * size.y / 200);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SdlWindowBeforeGl, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OpenGlEs3" : "OpenGl33Core";
                         });

}  // namespace
