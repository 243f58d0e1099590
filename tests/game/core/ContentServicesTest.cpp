/*
 * Checks that art, guns and levels are looked up per engine and that scenes build from what their
 * own engine holds. The first two tests compare addresses and pointers to show that a repeated
 * lookup gives the same object. The parameterised test serves a failed load to a fresh engine,
 * loads a scene and looks for the fault in that engine's log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameSounds.h"
#include "game/core/GunCatalogue.h"
#include "game/core/SceneNames.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionContent.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// Art, guns and levels belong to one world (one engine): a skin changed in one game never
// shows in another, and a world builds from what it was handed.
TEST(ContentServices, EachWorldHasItsOwnArtAndKeepsIt) {
    engine::Engine one;
    engine::Engine two;
    art::ArtLibrary& art = art::ArtLibrary::of(one);
    EXPECT_EQ(&art::ArtLibrary::of(one), &art);
    EXPECT_NE(&art::ArtLibrary::of(two), &art);

    // The reference shares the library's material, so a texture set through it is seen by the next
    // lookup in this world, and must not be seen in the other.
    engine::MaterialRef skin = art.material("gun_battle_rifle");
    skin->mainTexture = art.texture("skin_woodland");
    ASSERT_NE(skin->mainTexture, nullptr);
    EXPECT_EQ(art::ArtLibrary::of(one).material("gun_battle_rifle")->mainTexture,
              skin->mainTexture);
    EXPECT_NE(art::ArtLibrary::of(two).material("gun_battle_rifle")->mainTexture,
              skin->mainTexture);
}

TEST(ContentServices, WithoutAnythingServedAWorldReadsTheGameFilesOnce) {
    engine::Engine engine;
    const GunCatalogue::Loaded& guns = GunCatalogue::of(engine);
    ASSERT_TRUE(guns.ok()) << guns.error;
    // The same address on a second call shows that the result is kept and not loaded again.
    EXPECT_EQ(&GunCatalogue::of(engine), &guns);
    const MissionContent::Loaded& levels = MissionContent::of(engine);
    ASSERT_TRUE(levels.ok()) << levels.error;
    EXPECT_EQ(MissionContent::of(engine).content, levels.content);
}

// One case: the scene to load, and the function that hands the engine its faulty content before
// that.
struct ServedFault {
    const char* name;
    const char* scene;
    std::function<void(engine::Engine&)> serve;
};
void PrintTo(const ServedFault& c, std::ostream* os) {
    *os << c.name;
}

// Used both as the served error and as the text sought in the log. Its wording is unlike a real
// load error, so a match can only come from what was served.
const char kFault[] = "served.json: a fault only this world was handed";

class ServedContent : public ::testing::TestWithParam<ServedFault> {};

// A scene that read some other copy of the content would build as usual here.
TEST_P(ServedContent, TheScenesBuildFromWhatTheirWorldWasServed) {
    const ServedFault& c = GetParam();
    engine::Engine engine;
    addGameSounds(engine.audio());
    registerGameScenes(engine.scenes());
    // Must come before the scene is loaded, since the scene reads the content while it is built.
    c.serve(engine);
    ASSERT_TRUE(engine.loadSceneNow(c.scene));
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.log().contains(kFault));
    // Without guns or levels the mission has no GamePlay, and a contentError entity stands in the
    // scene instead. For the armoury just the log line is checked.
    if (std::string(c.scene) == scenes::kMissionName) {
        EXPECT_EQ(GamePlay::find(engine), nullptr);
        EXPECT_NE(engine.find("contentError"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ServedContent,
    ::testing::Values(ServedFault{"MissionWithBrokenLevels", scenes::kMissionName,
                                  [](engine::Engine& e) {
                                      // A null pointer with an error text is what a failed load
                                      // looks like, so no broken file is needed.
                                      MissionContent::serve(e, {nullptr, kFault});
                                  }},
                      ServedFault{"MissionWithBrokenGuns", scenes::kMissionName,
                                  [](engine::Engine& e) {
                                      GunCatalogue::serve(e, {nullptr, kFault});
                                  }},
                      ServedFault{"ArmouryWithBrokenGuns", scenes::kArmouryName,
                                  [](engine::Engine& e) {
                                      GunCatalogue::serve(e, {nullptr, kFault});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
