#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/NightLook.h"
#include "engine/gl/ShaderFeatures.h"
#include "engine/gl/ShaderVariants.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/StillCasters.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/SdlWindow.h"

namespace {

engine::MeshRef cube() {
    // A 2 m cube with outward faces, each mapped to the whole of a texture; enough to fill the
    // middle of the picture.
    auto m = std::make_shared<engine::Mesh>();
    const glm::vec3 p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const int faces[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6},
                             {0, 4, 7, 3}, {7, 6, 2, 3}, {0, 1, 5, 4}};
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        const glm::vec3 n = glm::normalize(glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]));
        for (int k = 0; k < 4; ++k) {
            engine::Vertex v;
            v.position = p[f[k]];
            v.normal = n;
            v.uv = {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f};
            m->vertices.push_back(v);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->recalculateBounds();
    return m;
}

// Draws into SDL's offscreen window: no display needed, and the test skips
// where no GL context can be made at all.
class GlRendererTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings ws;
        ws.width = 320;
        ws.height = 180;
        ws.vsync = false;
        std::string error;
        window = engine::SdlWindow::open(ws, error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        world = std::make_unique<engine::Engine>();
        const glm::ivec2 size = window->drawableSize();
        width = size.x;
        height = size.y;
        world->screen() = {width, height};
        renderer = std::make_unique<engine::GlRenderer>(*world, window->isGles());
        ASSERT_TRUE(renderer->init(error)) << error;
        world->setRenderer(renderer.get());
    }
    void TearDown() override {
        renderer.reset();
        world.reset();
        window.reset();
    }

    engine::Scene& scene() { return world->activeScene(); }
    void draw() {
        world->frame(1.0f / 60.0f);
        pixels = renderer->readPixels();
    }
    // x, y in pixels from the bottom left, as the widgets place things.
    glm::ivec3 at(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                          static_cast<size_t>(x)) *
                         4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    engine::Camera& camera() {
        engine::Entity& e = scene().createEntity("Main Camera");
        e.setTag("MainCamera");
        return e.addComponent<engine::Camera>();
    }
    engine::MeshRenderer& box(glm::vec3 where, engine::MaterialRef material) {
        engine::Entity& e = scene().createEntity("Box");
        e.transform().setPosition(where);
        auto& r = e.addComponent<engine::MeshRenderer>();
        r.mesh = cube();
        r.material = std::move(material);
        return r;
    }
    static engine::MaterialRef unlit(glm::vec4 color) {
        auto m = std::make_shared<engine::Material>();
        m->color = color;
        m->unlit = true;
        return m;
    }
};

TEST_F(GlRendererTest, DrawsTheMeshInFrontOfTheSky) {
    camera();
    auto& sky = scene().createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    sky.skyColor = {0.1f, 0.2f, 0.9f};
    sky.fog = false;
    box({0, 0, -6}, unlit({1, 0, 0, 1}));
    scene().wakePending();
    draw();
    const glm::ivec3 centre = at(width / 2, height / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    const glm::ivec3 top = at(width / 2, height - 2);
    EXPECT_GT(top.b, top.r) << "sky above the box";
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
}

// Variants are built only when a level first needs them: one that does not compile would
// fail mid-mission, on the one level with that mix of lamps, fog and night vision.
TEST_F(GlRendererTest, EveryLitShaderVariantBuilds) {
    for (const bool gles : {false, true}) {
        engine::ShaderVariants lit(engine::shaders::kLitVertex,
                                   engine::nightLook::fragment(engine::shaders::kLitFragment),
                                   &engine::LitFeatures::defines);
        lit.setGles(gles);
        for (std::uint32_t bits = 0; bits < 128; ++bits)
            for (const std::uint8_t points : {0, 1, 8}) {
                engine::LitFeatures f;
                f.blended = bits & 1;
                f.textured = bits & 2;
                f.unlit = bits & 4;
                f.shadows = bits & 8;
                f.fog = bits & 16;
                f.nightLook = bits & 32;
                f.nightVision = bits & 64;
                f.pointLights = points;
                EXPECT_NE(lit.get(f.key()).program, nullptr)
                    << (gles ? "GLES " : "GL ") << engine::LitFeatures::defines(f.key())
                    << lit.lastError();
            }
        engine::ShaderVariants sky(engine::shaders::kSkyVertex,
                                   engine::nightLook::fragment(engine::shaders::kSkyFragment),
                                   &engine::skyDefines);
        sky.setGles(gles);
        for (const bool nightVision : {false, true})
            for (const bool night : {false, true})
                EXPECT_NE(sky.get(engine::skyKey(nightVision, night)).program, nullptr)
                    << sky.lastError();
    }
}

TEST_F(GlRendererTest, ScreensThatLeadToAWorldBuildItsProgramsOneAFrameAfterTheFirst) {
    scene().setWorldAhead(true);
    EXPECT_EQ(renderer->worldProgramsBuilt(), 0) << "init builds only what widgets need";
    draw();
    EXPECT_EQ(renderer->worldProgramsBuilt(), 0) << "the first frame goes out at once";
    draw();
    draw();
    EXPECT_EQ(renderer->worldProgramsBuilt(), 2);
    // A camera before the rest are built: the frame builds them and draws the world.
    camera();
    box({0, 0, -6}, unlit({0, 1, 0, 1}));
    scene().wakePending();
    draw();
    EXPECT_EQ(renderer->worldProgramsBuilt(), engine::GlRenderer::kWorldProgramCount);
    EXPECT_GT(at(width / 2, height / 2).g, 200);
}

TEST_F(GlRendererTest, AScreenWithoutAWorldAheadLetsTheWorldsProgramsAndSunMapsGo) {
    // Scene 0 draws a world with shadows, 1 is a menu, 2 leads to a world, 3 draws one again.
    auto world3d = [this](engine::Scene& s) {
        engine::Entity& e = s.createEntity("Main Camera");
        e.setTag("MainCamera");
        e.addComponent<engine::Camera>();
        engine::Entity& b = s.createEntity("Box");
        b.transform().setPosition({0, 0, -6});
        auto& r = b.addComponent<engine::MeshRenderer>();
        r.mesh = cube();
        r.material = unlit({0, 1, 0, 1});
    };
    world->scenes().add("World", 0, world3d);
    world->scenes().add("Menu", 1, [](engine::Scene&) {});
    world->scenes().add("Levels", 2, [](engine::Scene& s) { s.setWorldAhead(true); });
    world->scenes().add("Again", 3, world3d);
    auto letGo = [this] {
        return std::count_if(
            world->log().entries().begin(), world->log().entries().end(),
            [](const auto& e) { return e.text.rfind("render: let go of", 0) == 0; });
    };
    world->loadSceneNow(0);
    draw();
    ASSERT_EQ(renderer->worldProgramsBuilt(), engine::GlRenderer::kWorldProgramCount);
    ASSERT_GT(renderer->footprint().shadowMapBytes, 0u);

    world->scenes().load("Menu");
    for (int i = 0; i < 4; ++i) draw();
    EXPECT_EQ(renderer->worldProgramsBuilt(), 0);
    EXPECT_EQ(renderer->footprint().shadowMapBytes, 0u);
    EXPECT_EQ(letGo(), 1) << "said once, on the menu's first frame";
    EXPECT_EQ(renderer->worldLetGoes(), 1);

    world->scenes().load("Levels");
    for (int i = 0; i < 6; ++i) draw();
    EXPECT_EQ(renderer->worldProgramsBuilt(), engine::GlRenderer::kWorldProgramCount);

    world->scenes().load("Again");
    draw();
    draw();
    EXPECT_GT(at(width / 2, height / 2).g, 200) << "the world draws with programs built anew";
    EXPECT_GT(renderer->footprint().shadowMapBytes, 0u);
    EXPECT_EQ(letGo(), 1) << "nothing let go on screens that lead to or show a world";
}

TEST_F(GlRendererTest, SkipsWhatIsBehindTheCameraAndSharesMaterialChanges) {
    camera();
    auto shared = unlit({1, 0, 0, 1});
    box({0, 0, -6}, shared);
    box({0, 0, 6}, shared);
    scene().wakePending();
    draw();
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
    EXPECT_EQ(renderer->stats().meshesCulled, 1);
    EXPECT_EQ(renderer->stats().materialChanges, 1) << "one material, set once";
    // A skin change on the shared material shows on the next frame.
    shared->color = {0, 0, 1, 1};
    draw();
    EXPECT_GT(at(width / 2, height / 2).b, 200);
    EXPECT_LT(at(width / 2, height / 2).r, 40);
}

// The window shows the frame before from inside the next one's drawing: by then the new frame
// must be gathered (that work is what overlaps the last frame's shading) and nothing of it
// drawn, or the picture shown would hold part of the new one.
TEST_F(GlRendererTest, BeforeDrawingRunsOnceAFrameWithItGatheredAndOnlyItsSunsMapDrawn) {
    camera().backgroundColor = {0, 0, 0, 1};
    auto& ahead = box({0, 0, -6}, unlit({1, 0, 0, 1}));
    box({0, 0, 6}, unlit({0, 1, 0, 1}));  // behind the camera: culled while gathering
    scene().wakePending();
    draw();
    const std::vector<std::uint8_t> before = pixels;
    struct Seen {
        int calls = 0, drawCalls = -1, shadowDrawCalls = -2, culled = -1;
        std::vector<std::uint8_t> picture;
    } seen;
    renderer->beforeDrawing = [&] {
        ++seen.calls;
        seen.drawCalls = renderer->stats().drawCalls;
        seen.shadowDrawCalls = renderer->stats().shadowDrawCalls;
        seen.culled = renderer->stats().meshesCulled;
        seen.picture = renderer->readPixels();
    };
    ahead.material = unlit({0, 0, 1, 1});
    draw();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.culled, 1) << "called before the frame was gathered";
    EXPECT_EQ(seen.drawCalls, seen.shadowDrawCalls)
        << "called after the frame began to draw more than the sun's map";
    EXPECT_TRUE(seen.picture == before) << "the picture to show already holds the new frame";
    EXPECT_GT(at(width / 2, height / 2).b, 200) << "the new frame is drawn after the call";
}

TEST_F(GlRendererTest, ALitProgramThatDrewNothingForAWhileIsLetGoAndBuiltAgainWhenNeeded) {
    camera().backgroundColor = {0, 0, 0, 1};
    box({-1.5f, 0, -6}, std::make_shared<engine::Material>());
    engine::MeshRenderer& green = box({1.5f, 0, -6}, unlit({0, 1, 0, 1}));
    scene().wakePending();
    draw();
    const int both = renderer->worldProgramsHeld();
    // The green box's near face, 5.5 m away, under a 60 degree view.
    const int greenColumn =
        width / 2 + static_cast<int>(1.5f * static_cast<float>(height) /
                                     (2.0f * 5.5f * std::tan(glm::radians(30.0f))));
    ASSERT_GT(at(greenColumn, height / 2).g, 200);

    green.visible = false;
    for (long long i = 0;
         i < engine::GlRenderer::kIdleVariantFrames + engine::GlRenderer::kSweepEvery; ++i)
        world->frame(1.0f / 60.0f);
    EXPECT_LT(renderer->worldProgramsHeld(), both) << "the unlit program drew nothing for long";
    const int without = renderer->worldProgramsHeld();

    green.visible = true;
    draw();
    EXPECT_GT(at(greenColumn, height / 2).g, 200) << "built again for the box shown again";
    EXPECT_EQ(renderer->worldProgramsHeld(), without + 1);
}

TEST_F(GlRendererTest, ClosedMeshesLoseTheFacesTurnedAwayEvenThroughAMirror) {
    camera().backgroundColor = {0, 0, 0, 1};
    renderer->shadows = false;
    // The eye at the centre of the cube sees only the backs of its faces.
    auto& cubeAround = box({0, 0, 0}, unlit({1, 1, 1, 1}));
    // Red all round but for the face towards +z, green: the face an eye in front sees.
    for (size_t i = 0; i < cubeAround.mesh->vertices.size(); ++i)
        cubeAround.mesh->vertices[i].color = i < 4 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
    scene().wakePending();
    draw();
    EXPECT_GT(at(width / 2, height / 2).r, 200) << "an open mesh shows both sides";
    cubeAround.mesh->closed = true;
    draw();
    EXPECT_LT(at(width / 2, height / 2).r, 40) << "a closed one only its outside";
    // Seen from outside, its front shows, and still does when the model mirrors it.
    cubeAround.transform().setPosition({0, 0, -6});
    draw();
    EXPECT_GT(at(width / 2, height / 2).g, 200);
    cubeAround.transform().setLocalScale({-1, 1, 1});
    draw();
    EXPECT_GT(at(width / 2, height / 2).g, 200) << "mirrored: its near face, not the far one";
    EXPECT_LT(at(width / 2, height / 2).r, 40) << "mirrored";
}

TEST_F(GlRendererTest, AFarMeshIsDrawnAsItsCoarseStandInOnceItsDetailsAreUnderAPixel) {
    camera();
    renderer->shadows = false;
    auto& r = box({0, 0, -4}, unlit({1, 0, 0, 1}));
    r.mesh->coarse = std::make_shared<engine::Mesh>(*r.mesh);
    r.mesh->coarse->indices.resize(12);  // two faces of the six
    r.mesh->coarse->vertices.resize(8);
    r.mesh->detailSize = 0.05f;  // a few pixels at 3 m, a fraction of one at 300 m
    scene().wakePending();
    draw();
    EXPECT_EQ(renderer->stats().vertices, 24) << "near: the whole mesh";
    EXPECT_EQ(renderer->stats().coarseMeshes, 0);
    r.transform().setPosition({0, 0, -300});
    draw();
    EXPECT_EQ(renderer->stats().vertices, 8) << "far: the stand-in";
    EXPECT_EQ(renderer->stats().coarseMeshes, 1);
    // Scaled up, its details are larger and show again.
    r.transform().setLocalScale(glm::vec3(100.0f));
    draw();
    EXPECT_EQ(renderer->stats().vertices, 24);
}

TEST_F(GlRendererTest, CopiesOfOneMeshAndMaterialGoInOneDraw) {
    camera().backgroundColor = {0, 0, 0, 1};
    renderer->shadows = false;
    auto shared = unlit({1, 0, 0, 1});
    auto& left = box({-2.5f, 0, -8}, shared);
    box({2.5f, 0, -8}, shared).mesh = left.mesh;
    box({0, 0, -8}, unlit({0, 1, 0, 1})).mesh = left.mesh;
    scene().wakePending();
    draw();
    EXPECT_EQ(renderer->stats().meshesDrawn, 3);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "one draw per material for the shared mesh";
    EXPECT_EQ(renderer->stats().vertices, 3 * 24) << "every copy's corners count";
    EXPECT_EQ(renderer->stats().triangles, 3 * 12);
    const float toPixels =
        static_cast<float>(height) / (2.0f * 8.0f * std::tan(glm::radians(30.0f)));
    const int offset = static_cast<int>(2.5f * toPixels);
    EXPECT_GT(at(width / 2 - offset, height / 2).r, 200);
    EXPECT_GT(at(width / 2 + offset, height / 2).r, 200);
    EXPECT_GT(at(width / 2, height / 2).g, 200);
}

// Handing the frame to the rasteriser in batches changes when it is shaded, never what: every
// batch size gives the picture drawn in one piece at the swap, and no batch is handed over empty.
TEST_F(GlRendererTest, TheWorldGoesToTheRasteriserInBatchesAndLooksTheSame) {
    camera().backgroundColor = {0, 0, 0, 1};
    renderer->shadows = false;
    // Twenty meshes of their own, half of them overlapping a neighbour: twenty draws whose
    // order the depth test settles.
    for (int i = 0; i < 20; ++i) {
        const float x = static_cast<float>(i % 5) * 1.6f - 3.2f;
        const float y = static_cast<float>(i / 5) * 1.2f - 1.8f;
        const float c = static_cast<float>(i) / 19.0f;
        box({x, y, -10.0f - 0.3f * static_cast<float>(i % 2)}, unlit({c, 1.0f - c, 0.5f, 1}));
    }
    scene().wakePending();
    renderer->drawsPerHandOver = 0;
    draw();
    ASSERT_EQ(renderer->stats().drawCalls, 20);
    ASSERT_EQ(renderer->stats().handOvers, 0);
    const std::vector<std::uint8_t> whole = pixels;

    struct Case {
        int drawsPerBatch;
        // Full batches only, the first of two draws: the rest goes with the widgets at the
        // frame's end.
        int handOvers;
    };
    for (const Case& c : {Case{8, 3}, Case{5, 4}, Case{1, 20}, Case{30, 1}}) {
        SCOPED_TRACE(testing::Message() << "batches of " << c.drawsPerBatch);
        renderer->drawsPerHandOver = c.drawsPerBatch;
        draw();
        EXPECT_EQ(renderer->stats().handOvers, c.handOvers);
        EXPECT_TRUE(pixels == whole) << "the picture differs from the one drawn in one piece";
    }
}

// A face's light from the sky and the sun is worked out once per face unless lamps or the
// night look need it per pixel: both ways must light the side the eye sees alike, whichever
// way the face was wound and whichever side the sun is on.
TEST_F(GlRendererTest, AFaceIsLitOnTheSideTheEyeSeesWhetherPerFaceOrPerPixel) {
    camera().backgroundColor = {0, 0, 0, 1};
    renderer->shadows = false;
    auto& look = scene().createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    look.fog = false;
    look.ambientColor = glm::vec3(0.3f);
    engine::Entity& sunEntity = scene().createEntity("Sun");
    auto& sun = sunEntity.addComponent<engine::Light>();
    sun.color = glm::vec3(0.6f);
    // The eye looks along -z at a square tilted to face it and the sky a little.
    const glm::vec3 towardsEye = glm::normalize(glm::vec3(0.0f, 0.6f, 0.8f));
    auto square = [&](bool woundTowardsEye) {
        auto m = std::make_shared<engine::Mesh>();
        const glm::vec3 side = {3, 0, 0}, up = glm::cross(towardsEye, side);
        const glm::vec3 c{0, 0, -5};
        const glm::vec3 p[4] = {c - side - up, c + side - up, c + side + up, c - side + up};
        for (int k = 0; k < 4; ++k) {
            engine::Vertex v;
            v.position = p[k];
            // Its own front is the side it was wound towards.
            v.normal = woundTowardsEye ? towardsEye : -towardsEye;
            v.color = {0.5f, 0.4f, 0.3f, 1.0f};
            m->vertices.push_back(v);
        }
        m->indices = woundTowardsEye ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                     : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
        m->recalculateBounds();
        return m;
    };
    auto& face = scene().createEntity("Square").addComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    face.material = material;
    scene().wakePending();

    struct Case {
        const char* what;
        bool woundTowardsEye;
        bool sunOnTheEyesSide;
        float emission;
    };
    const Case cases[] = {
        {"front, sunlit", true, true, 0.0f},          {"back, sunlit", false, true, 0.0f},
        {"front, sun behind it", true, false, 0.0f},  {"back, sun behind it", false, false, 0.0f},
        {"back, sunlit, glowing", false, true, 0.2f},
    };
    for (const Case& c : cases) {
        face.mesh = square(c.woundTowardsEye);
        material->emission = c.emission;
        sunEntity.transform().lookAt(c.sunOnTheEyesSide ? -towardsEye : towardsEye);
        const glm::vec3 albedo{0.5f, 0.4f, 0.3f};
        const float sky = 0.3f * (0.8f + 0.2f * towardsEye.y);
        const float sunlight = c.sunOnTheEyesSide ? 0.6f : 0.0f;
        const glm::vec3 expected = albedo * (sky + sunlight + c.emission) * 255.0f;
        for (const bool perPixel : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (perPixel ? ", per pixel" : ", per face"));
            // A floor far below any light here puts the draw on the per-pixel path alone.
            look.brightnessFloor = perPixel ? 0.001f : 0.0f;
            draw();
            const glm::ivec3 seen = at(width / 2, height / 2);
            EXPECT_NEAR(seen.r, expected.r, 3);
            EXPECT_NEAR(seen.g, expected.g, 3);
            EXPECT_NEAR(seen.b, expected.b, 3);
        }
    }
}

TEST_F(GlRendererTest, ATextureEditShowsOnceItsVersionMoves) {
    camera();
    auto tex = std::make_shared<engine::Texture>();
    tex->width = tex->height = 1;
    tex->rgba = {0, 255, 0, 255};
    auto m = unlit({1, 1, 1, 1});
    m->mainTexture = tex;
    box({0, 0, -6}, m);
    scene().wakePending();
    draw();
    EXPECT_GT(at(width / 2, height / 2).g, 200);
    tex->rgba = {255, 0, 255, 255};
    ++tex->version;
    draw();
    EXPECT_GT(at(width / 2, height / 2).r, 200);
    EXPECT_LT(at(width / 2, height / 2).g, 40);
}

// A box 40 m wide whose nearest point lies about 25 m away (by its bounds), its face filling
// the view: black on the left half of the texture, white on the right.
TEST_F(GlRendererTest, ATextureBeyondItsFadeDistanceIsDrawnInItsMeanColour) {
    camera().backgroundColor = {0, 0, 0, 1};
    auto tex = std::make_shared<engine::Texture>();
    tex->width = tex->height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t v = x < 2 ? 0 : 255;
            tex->rgba.insert(tex->rgba.end(), {v, v, v, 255});
        }
    auto m = unlit({1, 1, 1, 1});
    m->mainTexture = tex;
    box({0, 0, -60}, m).transform().setLocalScale(glm::vec3(20.0f));
    scene().wakePending();
    struct Case {
        float fadeDistance;
        bool leftOut;
    };
    for (const Case c : {Case{0.0f, false}, Case{100.0f, false}, Case{20.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "fade distance " << c.fadeDistance);
        m->textureFadeDistance = c.fadeDistance;
        draw();
        // A quarter of the face in from each side: the middle of each half of the texture.
        const int left = at(width * 378 / 1000, height / 2).g;
        const int right = at(width * 622 / 1000, height / 2).g;
        if (c.leftOut) {
            EXPECT_NEAR(left, 128, 8);
            EXPECT_NEAR(right, 128, 8);
        } else {
            EXPECT_GT(std::abs(left - right), 200) << left << " against " << right;
        }
    }
}

TEST_F(GlRendererTest, TheFootprintCountsWhatIsOnTheGpuAndTheSunsDepthMapOnlyWhileShadowsAreOn) {
    camera();
    auto tex = std::make_shared<engine::Texture>();
    tex->width = 4;
    tex->height = 2;
    tex->rgba.assign(4 * 2 * 4, 200);
    auto m = unlit({1, 1, 1, 1});
    m->mainTexture = tex;
    box({0, 0, -6}, m);
    engine::Entity& canvas = engine::ui::canvas(scene());
    engine::ui::text(canvas, "Caption", "HELLO", {0.5f, 1.0f}, {0, -30}, {200, 60}, 40);
    scene().wakePending();
    renderer->shadows = false;
    draw();
    engine::GpuFootprint f = renderer->footprint();
    EXPECT_EQ(f.textures, 1);
    EXPECT_EQ(f.textureBytes, (4u * 2u + 2u * 1u + 1u * 1u) * 4u) << "pixels and mipmaps";
    EXPECT_EQ(f.meshes, 1);
    EXPECT_EQ(f.meshBytes, 24 * sizeof(engine::Vertex) + 36 * sizeof(std::uint32_t));
    EXPECT_EQ(f.fonts, 1);
    // One byte a texel: the coverage is not widened to four channels.
    EXPECT_GT(f.fontBytes, 0u);
    EXPECT_LE(f.fontBytes, 512u * 512u * 4u / 3u + 1u);
    EXPECT_EQ(f.shadowMapBytes, 0u) << "no depth map while shadows are off";
    const std::string logged =
        "gpu memory: scene " + scene().name() + ": 1 textures 0 KiB, 1 meshes";
    EXPECT_EQ(std::count_if(world->log().entries().begin(), world->log().entries().end(),
                            [&](const auto& e) { return e.text.rfind(logged, 0) == 0; }),
              1)
        << "once, on the scene's first frame";

    renderer->shadows = true;
    draw();
    EXPECT_EQ(renderer->footprint().shadowMapBytes, 1024u * 1024u * 4u);
    renderer->shadows = false;
    draw();
    EXPECT_EQ(renderer->footprint().shadowMapBytes, 0u) << "freed when shadows are turned off";
}

TEST_F(GlRendererTest, ShadersStillBuildAfterTheRendererLetTheCompilerGo) {
    // The renderer tells the driver it has built its shaders; a program made later (a widget
    // drawer of a second world, a shader made lazily) must still compile and link.
    engine::GlProgram late;
    std::string error;
    EXPECT_TRUE(late.build(engine::shaders::kWidgetVertex, engine::shaders::kWidgetFragment,
                           window->isGles(), error))
        << error;
    engine::GlProgram broken;
    EXPECT_FALSE(broken.build(engine::shaders::kWidgetVertex, "void main() { nonsense; }",
                              window->isGles(), error));
    EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
}

TEST_F(GlRendererTest, WidgetsDrawOverTheWorldWithFillAndTint) {
    using namespace engine;
    Entity& canvas = ui::canvas(scene());
    canvas.getComponent<Canvas>()->referenceResolution = {static_cast<float>(width),
                                                          static_cast<float>(height)};
    // A green bar across the bottom, half filled from the left.
    Entity& bar = ui::panel(canvas, "Bar", {0.5f, 0.0f}, {0, 20}, {static_cast<float>(width), 40},
                            {0, 1, 0, 1});
    bar.getComponent<Image>()->filled = true;
    bar.getComponent<Image>()->fillAmount = 0.5f;
    // A white button that cannot be pressed looks greyed.
    Entity& b =
        ui::button(canvas, "Locked", "", {0.5f, 0.5f}, {0, 0}, {60, 60}, nullptr, {1, 1, 1, 1});
    b.getComponent<Button>()->interactable = false;
    ui::panel(canvas, "Black", {0.5f, 1.0f}, {0, -30}, {200, 60}, {0, 0, 0, 1});
    ui::text(canvas, "Caption", "HELLO", {0.5f, 1.0f}, {0, -30}, {200, 60}, 40);
    scene().wakePending();
    draw();
    EXPECT_GT(at(width / 4, 20).g, 200) << "filled half";
    EXPECT_LT(at(width * 3 / 4, 20).g, 40) << "empty half";
    const glm::ivec3 locked = at(width / 2, height / 2);
    // The disabled tint is 0.78 grey at half opacity, over the black of an empty world.
    EXPECT_NEAR(locked.r, 100, 12);
    int lit = 0;
    for (int x = width / 2 - 100; x < width / 2 + 100; ++x)
        for (int y = height - 60; y < height; ++y) lit += at(x, y).r > 128;
    EXPECT_GT(lit, 150) << "the caption's letters";
    EXPECT_LT(lit, 200 * 60 / 2) << "letters, not a filled box";
}

// The world is not drawn under an opaque strip across the whole screen; whatever else is on
// screen (a see-through strip, a strip short of an edge, a picture) still has it beneath.
TEST_F(GlRendererTest, TheWorldIsLeftOutOnlyUnderOpaqueStripsFromEdgeToEdge) {
    using namespace engine;
    camera();
    box({0, 0, -1.5f}, unlit({0, 0, 1, 1}));  // its face fills the view
    // A picture may be see-through anywhere: it never hides the world.
    auto glass = std::make_shared<Texture>();
    glass->width = glass->height = 1;
    glass->rgba = {255, 255, 255, 128};
    renderer->setPictureSource([glass](const std::string&) { return glass; });
    struct Case {
        const char* name;
        float anchorY;  // the strip's anchor and pivot: 1 the top, 0 the bottom
        float width, height;
        glm::vec4 color;
        bool picture;
        float renderScale;  // of the world's picture
        int covered;        // rows of that picture
    };
    const auto w = static_cast<float>(width);
    const glm::vec4 yellow{1, 1, 0, 1};
    const Case cases[] = {
        {"opaque along the top", 1.0f, w, 30, yellow, false, 1.0f, 30},
        {"opaque along the bottom, past the sides", 0.0f, w + 40, 20, yellow, false, 1.0f, 20},
        // Stretching the half-size picture reads a row beyond each edge of what it holds.
        {"opaque along the top, the world at half size", 1.0f, w, 30, yellow, false, 0.5f, 13},
        {"see-through along the top", 1.0f, w, 30, {1, 1, 0, 0.95f}, false, 1.0f, 0},
        {"short of the sides", 1.0f, w - 4, 30, yellow, false, 1.0f, 0},
        {"a picture along the top", 1.0f, w, 30, yellow, true, 1.0f, 0},
    };
    Entity* shown = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (shown) shown->setActive(false);
        Entity& canvas = ui::canvas(scene(), c.name);
        canvas.getComponent<Canvas>()->referenceResolution = {w, static_cast<float>(height)};
        Entity& strip = ui::panel(canvas, "Strip", {0.5f, c.anchorY},
                                  {0, (0.5f - c.anchorY) * c.height}, {c.width, c.height}, c.color);
        if (c.picture) strip.getComponent<Image>()->picture = "glass";
        shown = &canvas;
        renderer->renderScale = c.renderScale;
        scene().wakePending();
        draw();
        EXPECT_EQ(renderer->stats().coveredRows, c.covered);
        const bool top = c.anchorY > 0.5f;
        // Its first column: on the strip, or just beside the one short of the sides.
        const glm::ivec3 onStrip = at(1, top ? height - 10 : 10);
        if (c.covered > 0)
            EXPECT_EQ(onStrip, glm::ivec3(255, 255, 0)) << "the strip alone";
        else
            EXPECT_GT(onStrip.b, 5) << "the world shows";
        // The rows beside the strip have the world.
        const int rows = static_cast<int>(c.height);
        const glm::ivec3 beside = at(width / 2, top ? height - rows - 1 : rows);
        EXPECT_GT(beside.b, 200);
        EXPECT_LT(beside.r, 40);
    }
}

TEST_F(GlRendererTest, RadialFillTurnsClockwiseFromTheTopAndScrollHandlesFollowTheirValue) {
    using namespace engine;
    Entity& canvas = ui::canvas(scene());
    canvas.getComponent<Canvas>()->referenceResolution = {static_cast<float>(width),
                                                          static_cast<float>(height)};
    // A quarter of a round timer in the middle of the screen.
    Entity& timer = ui::panel(canvas, "Timer", {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 0, 1});
    auto* image = timer.getComponent<Image>();
    image->filled = true;
    image->fillMethod = FillMethod::Radial360;
    image->fillAmount = 0.25f;
    // A vertical bar on the left with its handle at the top.
    Entity& bar = ui::panel(canvas, "Bar", {0.0f, 0.5f}, {20, 0}, {20, 160}, {0, 0, 0, 0});
    auto& scroll = bar.addComponent<ScrollBar>();
    scroll.size = 0.25f;
    scroll.setValue(1.0f);
    scene().wakePending();
    draw();
    const int cx = width / 2, cy = height / 2;
    EXPECT_GT(at(cx + 25, cy + 25).r, 200) << "top right quarter is filled";
    EXPECT_LT(at(cx - 25, cy + 25).r, 40) << "top left is not yet";
    EXPECT_LT(at(cx - 25, cy - 25).r, 40);
    EXPECT_LT(at(cx + 25, cy - 25).r, 40);
    EXPECT_GT(at(20, cy + 70).r, 150) << "handle at the top";
    EXPECT_LT(at(20, cy - 70).r, 40) << "bottom of the bar is empty";
    scroll.setValue(0.0f);
    draw();
    EXPECT_LT(at(20, cy + 70).r, 40);
    EXPECT_GT(at(20, cy - 70).r, 150);
}

TEST_F(GlRendererTest, ParticlesAndLinesAreDrawnFacingTheCamera) {
    camera().backgroundColor = {0, 0, 0, 1};
    auto& ps = scene().createEntity("Sparks").addComponent<engine::ParticleSystem>();
    engine::Particle p;
    p.position = {-1.0f, 0.0f, -5.0f};
    p.size = 1.5f;
    p.color = {1, 0, 0, 1};
    p.startLifetime = p.remainingLifetime = 10.0f;
    engine::Particle behind = p;
    behind.position = {0.0f, 0.0f, 5.0f};
    ps.setParticles({p, behind}, 2);
    auto& line = scene().createEntity("Tracer").addComponent<engine::LineRenderer>();
    line.points = {{1.0f, -2.0f, -5.0f}, {1.0f, 2.0f, -5.0f}};
    line.startWidth = line.endWidth = 0.4f;
    line.startColor = line.endColor = {0, 1, 0, 1};
    auto& away = scene().createEntity("Tracer behind").addComponent<engine::LineRenderer>();
    away.points = {{1.0f, -2.0f, 5.0f}, {1.0f, 2.0f, 5.0f}};
    scene().wakePending();
    draw();
    EXPECT_EQ(renderer->stats().particles, 1) << "the one behind the eye is left out";
    EXPECT_EQ(renderer->stats().vertices, 8) << "one quad for the particle, one for the line";
    // The particle left of centre, the line right of it, on a black background.
    const float toPixels =
        static_cast<float>(height) / (2.0f * 5.0f * std::tan(glm::radians(30.0f)));
    const int left = width / 2 - static_cast<int>(toPixels),
              right = width / 2 + static_cast<int>(toPixels);
    EXPECT_GT(at(left, height / 2).r, 60) << "the soft spot is brightest in its middle";
    EXPECT_GT(at(right, height / 2).g, 200);
    EXPECT_LT(at(width / 2, height / 2).r + at(width / 2, height / 2).g, 30)
        << "nothing between them";
}

TEST_F(GlRendererTest, ImmediateLabelsAreDrawnLast) {
    class Label : public engine::Component {
      public:
        void onGui(engine::Gui& gui) override { gui.label({10, 10, 200, 40}, "FPS: 60.00"); }
    };
    scene().createEntity("Label").addComponent<Label>();
    scene().wakePending();
    world->frame(1.0f / 60.0f);  // labels come from components that have started
    draw();
    int lit = 0;
    for (int x = 10; x < 210; ++x)
        for (int y = height - 50; y < height - 10; ++y) lit += at(x, y).r > 128;
    EXPECT_GT(lit, 40);
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheFrame) {
    camera();
    scene().wakePending();
    draw();
    const std::string path = ::testing::TempDir() + "ridgeline-shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
}

// Looking straight down on a grey ground lit by a sun low in the east, with a crate hung 6 m
// up: its shadow falls 5 to 7 m west of it, where the camera sees bare ground.
class SunShadowTest : public GlRendererTest {
  protected:
    engine::MeshRenderer* crate = nullptr;
    void SetUp() override {
        GlRendererTest::SetUp();
        if (IsSkipped()) return;
        engine::Camera& eye = camera();
        eye.transform().setPosition({0, 12, 0});
        eye.transform().lookAt({0, 0, 0}, {0, 0, -1});
        auto& look = scene().createEntity("RenderSettings").addComponent<engine::RenderSettings>();
        look.fog = false;
        look.ambientColor = glm::vec3(0.2f);
        engine::Entity& sun = scene().createEntity("Sun");
        sun.transform().setPosition({10, 10, 0});
        sun.transform().lookAt({0, 0, 0});
        sun.addComponent<engine::Light>();
        auto grey = std::make_shared<engine::Material>();
        grey->color = {0.6f, 0.6f, 0.6f, 1.0f};
        box({0, -1, 0}, grey).transform().setLocalScale({10, 1, 10});
        crate = &box({0, 6, 0}, grey);
        // Two crates that never move, one each side of the first, for the still casters' map.
        for (const float z : {-3.0f, 3.0f}) box({0, 6, z}, grey);
        scene().wakePending();
    }
    // How bright the ground is x metres east and z metres south or north of the middle.
    int groundAt(float x, float z = 0.0f) const {
        const float toPixels =
            static_cast<float>(height) / (2.0f * 12.0f * std::tan(glm::radians(30.0f)));
        return at(width / 2 + static_cast<int>(x * toPixels),
                  height / 2 + static_cast<int>(z * toPixels))
            .g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) draw();
    }
};

TEST_F(SunShadowTest, AShadowFollowsItsCasterOutOfTheCachedMapAndBack) {
    frames(engine::StillCasters::kFramesToSettle + 2);
    EXPECT_LT(groundAt(-6), 60) << "in the crate's shadow";
    EXPECT_GT(groundAt(6), 100) << "in the sun";
    const long long redraws = renderer->stillShadowRedraws();
    frames(10);
    EXPECT_EQ(renderer->stillShadowRedraws(), redraws) << "nothing moved: the cache stands";

    // Moved to the east: the shadow moves at once, none is left behind in the cache.
    crate->transform().setPosition({12, 6, 0});
    draw();
    EXPECT_GT(groundAt(-6), 100);
    EXPECT_LT(groundAt(6), 60);
    for (const float z : {-3.0f, 3.0f})
        EXPECT_LT(groundAt(-6, z), 60) << "the still crates' shadows stay beside the moving one";
    frames(engine::StillCasters::kFramesToSettle + 2);
    EXPECT_LT(groundAt(6), 60) << "settled into the cache where it now stands";

    crate->visible = false;
    draw();
    EXPECT_GT(groundAt(6), 100) << "a hidden caster leaves the cache";
}

// A caster that never settles goes into the map afresh each frame over the still ones: where
// it stood the frame before, the still map is put back.
TEST_F(SunShadowTest, AMovingCasterLeavesNoShadowBehindFrameAfterFrame) {
    frames(engine::StillCasters::kFramesToSettle + 2);
    const long long redraws = renderer->stillShadowRedraws();
    struct Step {
        float x;          // where the crate hangs: its shadow lies from x - 8 to x - 4
        float shadowWas;  // the middle of its shadow of the frame before
    };
    // Seen from above, the crate 6 m up hides the ground from 2x - 2 to 2x + 2: clear of both.
    const Step steps[] = {{5, -6}, {10, -1}, {6, 4}, {2, 0}, {7, -4}, {2, 1}};
    for (const Step& s : steps) {
        crate->transform().setPosition({s.x, 6, 0});
        draw();
        EXPECT_LT(groundAt(s.x - 6), 60) << "the crate at " << s.x << " casts its shadow";
        EXPECT_GT(groundAt(s.shadowWas), 100)
            << "the shadow of the frame before, under the crate at " << s.x;
        for (const float z : {-3.0f, 3.0f})
            EXPECT_LT(groundAt(-6, z), 60) << "the still crates' shadows stay, crate at " << s.x;
    }
    EXPECT_EQ(renderer->stillShadowRedraws(), redraws + 1)
        << "the still map is drawn again only once, when the crate first moved out of it";
}

// A night scene with no sun and no ambient light: only what the test lights is seen.
class NightRenderTest : public GlRendererTest {
  protected:
    engine::RenderSettings* look = nullptr;
    void SetUp() override {
        GlRendererTest::SetUp();
        if (IsSkipped()) return;
        camera().backgroundColor = {0, 0, 0, 1};
        renderer->shadows = false;
        look = &scene().createEntity("RenderSettings").addComponent<engine::RenderSettings>();
        look->night = true;
        look->fog = false;
        look->ambientColor = glm::vec3(0.0f);
        look->skyColor = look->horizonColor = glm::vec3(0.0f);
        engine::Entity& moon = scene().createEntity("Moon");
        moon.addComponent<engine::Light>().intensity = 0.0f;
    }
    static engine::MaterialRef lit(glm::vec4 color) {
        auto m = std::make_shared<engine::Material>();
        m->color = color;
        return m;
    }
    engine::Light& lamp(glm::vec3 at, float range) {
        engine::Entity& e = scene().createEntity("Lamp");
        e.transform().setPosition(at);
        auto& l = e.addComponent<engine::Light>();
        l.type = engine::Light::Type::Point;
        l.color = glm::vec3(1.0f);
        l.intensity = 3.0f;
        l.range = range;
        return l;
    }
    // Column of the picture where world x sits at depth `depth`.
    int column(float x, float depth) const {
        const float toPixels =
            static_cast<float>(height) / (2.0f * depth * std::tan(glm::radians(30.0f)));
        return width / 2 + static_cast<int>(x * toPixels);
    }
};

TEST_F(NightRenderTest, EveryOneOfADozenLampsLightsTheBoxBeneathIt) {
    auto grey = lit({0.8f, 0.8f, 0.8f, 1});
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) xs.push_back(-11.0f + static_cast<float>(i) * 2.0f);
    for (float x : xs) {
        box({x, 0, -30}, grey).transform().setLocalScale(glm::vec3(0.4f));
        lamp({x, 0, -28.5f}, 2.5f);
    }
    scene().wakePending();
    draw();
    for (float x : xs) {
        EXPECT_GT(at(column(x, 29.6f), height / 2).r, 60) << "the box at x = " << x << " is dark";
        EXPECT_LT(at(column(x + 1.0f, 29.6f), height / 2).r, 10) << "between the boxes";
    }
}

// Each draw must take only its own lamps, however many the draw before it had. By day the
// boxes under three lamps and under one share a program; under the night look, where lamps
// light everything, each count has its own.
TEST_F(NightRenderTest, ABoxUnderThreeLampsAndOneUnderASingleLampTakeOnlyTheirOwn) {
    struct Case {
        const char* look;
        float brightnessFloor;
        int programsForTheLamps;
    };
    for (const Case& c : {Case{"day look", 0.0f, 1}, Case{"night look", 0.05f, 2}}) {
        SCOPED_TRACE(c.look);
        look->brightnessFloor = c.brightnessFloor;
        auto grey = lit({0.8f, 0.8f, 0.8f, 1});
        engine::MeshRenderer& left = box({-3, 0, -10}, grey);
        engine::MeshRenderer& right = box({3, 0, -10}, grey);
        scene().wakePending();
        draw();
        const int unlitByLamps = renderer->worldProgramsHeld();
        const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        std::vector<engine::Light*> lamps;
        for (size_t i = 0; i < 3; ++i) {
            lamps.push_back(&lamp({-3.0f + 0.3f * static_cast<float>(i), 0, -8.2f}, 2.5f));
            lamps.back()->color = colours[i];
        }
        lamps.push_back(&lamp({3, 0, -8.2f}, 2.5f));
        lamps.back()->color = {0, 1, 0};
        scene().wakePending();
        draw();
        const glm::ivec3 three = at(column(-3, 9.5f), height / 2);
        const glm::ivec3 one = at(column(3, 9.5f), height / 2);
        EXPECT_GT(three.r, 40);
        EXPECT_GT(three.g, 40);
        EXPECT_GT(three.b, 40);
        EXPECT_GT(one.g, 40);
        EXPECT_LT(one.r, 30) << "the red lamp of the other box";
        EXPECT_LT(one.b, 30) << "the blue lamp of the other box";
        EXPECT_EQ(renderer->worldProgramsHeld(), unlitByLamps + c.programsForTheLamps);
        for (engine::MeshRenderer* r : {&left, &right}) world->destroy(r->entity());
        for (engine::Light* l : lamps) world->destroy(l->entity());
        draw();
    }
}

TEST_F(NightRenderTest, AMuzzleLightShinesOnlyWhileItsFlashShows) {
    box({0, 0, -8}, lit({0.8f, 0.8f, 0.8f, 1}));
    engine::Light& light = lamp({0, 0, -5.5f}, 4.0f);
    auto& flash = scene().createEntity("Flash").addComponent<engine::MeshRenderer>();
    flash.visible = false;
    light.shownWith = &flash;
    scene().wakePending();
    draw();
    EXPECT_LT(at(width / 2, height / 2).r, 10);
    flash.visible = true;
    draw();
    EXPECT_GT(at(width / 2, height / 2).r, 60);
}

TEST_F(NightRenderTest, TheBrightnessFloorAndNightVisionKeepADarkBaseReadable) {
    box({0, 0, -8}, lit({0.9f, 0.3f, 0.2f, 1}));
    scene().wakePending();
    draw();
    EXPECT_LT(at(width / 2, height / 2).r, 5) << "no light at all: black";
    look->brightnessFloor = 0.25f;
    draw();
    const glm::ivec3 floored = at(width / 2, height / 2);
    EXPECT_NEAR(floored.r, 0.9 * 0.25 * 255, 12);
    EXPECT_GT(floored.r, floored.g) << "the floor keeps the colour";
    look->nightVision = true;
    draw();
    const glm::ivec3 scoped = at(width / 2, height / 2);
    EXPECT_GT(scoped.g, floored.r + 40) << "brighter through the scope";
    EXPECT_GT(scoped.g, scoped.r) << "and green";
    // Grain: the same flat colour is not the same in every pixel.
    bool grain = false;
    for (int x = width / 2 - 10; x < width / 2 + 10; ++x)
        grain = grain || at(x, height / 2) != scoped;
    EXPECT_TRUE(grain);
}

}  // namespace
