/*
 * Builds a small level scene and checks how kills, failures and the countdown turn into panels, a
 * stopped clock and stored progress. load() registers a scene under a given name and build index
 * and fills the fixture's pointers while the scene is built, so it must run before a test uses
 * them. Time passes only through frames() and seconds(), which step the engine at 60 frames a
 * second. The parameterised tests reuse this fixture to vary the scene's name, its index and the
 * stored counter.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/mission/EnemyCount.h"
#include "game/mission/GameStates.h"
#include "game/mission/ShowFailureStatus.h"
#include "game/mission/timerscript.h"

namespace game {
namespace {

// A stand-alone level in miniature: a canvas with the level states, the tally and the
// countdown, the two panels, the gun in view and every objective object, in a scene of a given
// name and build index.
class LevelStatesTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    GameStates* states = nullptr;
    EnemyCount* tally = nullptr;
    timerscript* countdown = nullptr;
    engine::Entity* complete = nullptr;
    engine::Entity* failed = nullptr;
    engine::Entity* failPanel = nullptr;

    void load(const std::string& name, int buildIndex) {
        // The builder captures the fixture and runs when the scene is loaded, not when it is
        // added; the pointers are null until then.
        engine.scenes().add(name, standalone::position(buildIndex), [this](engine::Scene& s) {
            engine::Entity& canvas = s.createEntity("Canvas");
            states = &canvas.addComponent<GameStates>();
            tally = &canvas.addComponent<EnemyCount>();
            countdown = &canvas.addComponent<timerscript>();
            complete = &s.createEntity("LevelCompPanel");
            complete->setActive(false);
            failed = &s.createEntity("LevelFailPanel");
            failed->setActive(false);
            failPanel = &s.createEntity("levelFail");
            failPanel->setActive(false);
            // The component is added while its entity is inactive, so a test decides when it first
            // reacts by activating the panel.
            failed->addComponent<ShowFailureStatus>().levelFail = failPanel;
            states->LevelCompPanel = complete;
            states->LevelFailPanel = failed;
            states->GunView = &s.createEntity("GunView");
            // Walks over the addresses of the tally's fields, giving each its own hidden object. A
            // new objective field must be added here and to the list in RevealTest.
            for (engine::Entity** slot :
                 {&tally->PlayerKey, &tally->Prison, &tally->Checkpost, &tally->treasure,
                  &tally->Monster, &tally->KingCrown, &tally->Compass, &tally->Boxc}) {
                *slot = &s.createEntity("Objective");
                (*slot)->setActive(false);
            }
            tally->TotalEnemies = 2;
        });
        ASSERT_TRUE(engine.loadSceneNow(name));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // Adding half a frame before the cut to int rounds to the nearest frame: 1.9 seconds gives 114
    // frames and 2.1 gives 126, even if the product falls slightly short.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int opl() { return engine.store().getInt(keys::kOpl); }
};

// Which objective object the kills reveal, by the scene's name.
struct RevealCase {
    const char* scene;
    // A pointer to a member names the field without needing a tally, which does not exist until
    // the scene is loaded.
    engine::Entity* EnemyCount::*object;
};

void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << "Scene" << c.scene;
}

class RevealTest : public LevelStatesTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, TheKillTargetRevealsTheScenesObjectAndNothingElse) {
    // The build index is 3 in every case, so only the scene's name can decide which object
    // appears.
    load(GetParam().scene, 3);
    tally->EnemyKill();
    frames(2);
    EXPECT_FALSE((tally->*GetParam().object)->activeSelf()) << "one kill short";
    tally->EnemyKill();
    frames(2);
    EXPECT_TRUE((tally->*GetParam().object)->activeSelf());
    int shown = 0;
    for (engine::Entity* e : {tally->PlayerKey, tally->Prison, tally->Checkpost, tally->treasure,
                              tally->Monster, tally->KingCrown, tally->Compass, tally->Boxc})
        shown += e->activeSelf() ? 1 : 0;
    // The expected object is already known to be active, so a total of one means the others stayed
    // hidden.
    EXPECT_EQ(shown, 1);
    // Longer than the two seconds a completion takes, so one wrongly started by the kills would
    // have shown by now.
    seconds(3);
    EXPECT_FALSE(complete->activeSelf()) << "the objective, not the kills, ends this level";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RevealTest,
    ::testing::Values(RevealCase{"3", &EnemyCount::PlayerKey}, RevealCase{"4", &EnemyCount::Prison},
                      RevealCase{"5", &EnemyCount::Checkpost},
                      RevealCase{"6", &EnemyCount::treasure}, RevealCase{"7", &EnemyCount::Monster},
                      RevealCase{"8", &EnemyCount::KingCrown},
                      RevealCase{"9", &EnemyCount::Compass}, RevealCase{"10", &EnemyCount::Boxc}),
    [](const auto& info) { return std::string("Scene") + info.param.scene; });

TEST_F(LevelStatesTest, ASceneWithoutAnObjectiveIsCompleteTwoSecondsAfterTheKills) {
    load("11", 11);
    tally->EnemyKill();
    tally->EnemyKill();
    seconds(1.9f);
    EXPECT_FALSE(complete->activeSelf());
    // Brings the total to about 2.1 seconds, just past the delay; the check before it, at 1.9,
    // lies just short of it.
    seconds(0.2f);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(opl(), 11);
    EXPECT_EQ(engine.platform().vibrations(), 1);
    EXPECT_EQ(engine.audio().volume(), 0.0f);
    // The tally asks every frame while the panel is up; one completion waits at a time.
    frames(120);
    EXPECT_LE(states->runningRoutineCount(), 1u);
}

TEST_F(LevelStatesTest, ASecondCompletionShowsThePanelAgainButNeitherVibratesNorStores) {
    load("4", 4);
    states->LevelComplete();
    seconds(2.1f);
    ASSERT_TRUE(complete->activeSelf());
    // Undoes what the first completion left: the panel is hidden, the counter lowered and the
    // clock set running again. Whatever appears next comes from the second call.
    complete->setActive(false);
    engine.store().setInt(keys::kOpl, 1);
    engine.time().timeScale = 1.0f;
    states->LevelComplete();
    seconds(2.1f);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_EQ(engine.platform().vibrations(), 1);
    // Scene 4 would raise a stored 1 to 4 on a first completion; staying at 1 shows that nothing
    // was written.
    EXPECT_EQ(opl(), 1);
}

// "opl" after clearing a scene, from what it held before.
struct OplCase {
    const char* scene;
    int buildIndex;
    int before;
    int after;
};

void PrintTo(const OplCase& c, std::ostream* os) {
    *os << "Scene" << c.scene << "From" << c.before;
}

class OplTest : public LevelStatesTest, public ::testing::WithParamInterface<OplCase> {};

TEST_P(OplTest, ClearingASceneRaisesTheCounterToItsBuildIndex) {
    engine.store().setInt(keys::kOpl, GetParam().before);
    load(GetParam().scene, GetParam().buildIndex);
    states->LevelComplete();
    seconds(2.1f);
    EXPECT_EQ(opl(), GetParam().after);
}

// The counter rises to the build index but never falls: scene 3 turns 1 into 3 and leaves 7 alone.
// Scene Level15 keeps its 2 although its index is 15, so the name matters as well as the number.
INSTANTIATE_TEST_SUITE_P(Counter, OplTest,
                         ::testing::Values(OplCase{"1", 1, 0, 1}, OplCase{"3", 3, 1, 3},
                                           OplCase{"3", 3, 7, 7}, OplCase{"10", 10, 9, 10},
                                           OplCase{"Level15", 15, 2, 2}),
                         [](const auto& info) {
                             // Scene 3 appears twice, so the earlier counter value is needed to
                             // keep the test names unique.
                             return std::string("Scene") + info.param.scene + "From" +
                                    std::to_string(info.param.before);
                         });

TEST_F(LevelStatesTest, TheFailedPanelShowsOnceHoweverOftenTheLevelFails) {
    load("5", 5);
    states->LevelFail();
    states->LevelFail();
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(states->counter2, 1);
    // Hiding the panel by hand shows that the limit does not depend on whether it is visible: a
    // later failure must not bring it back.
    failed->setActive(false);
    states->LevelFail();
    EXPECT_FALSE(failed->activeSelf());
}

TEST_F(LevelStatesTest, TheCountdownShowsMinutesAndSecondsAndFailsTheLevelAtZero) {
    // Fractions of a second are dropped, not rounded: 61.5 is one minute and one whole second.
    EXPECT_EQ(timerscript::clock(61.5f), "01:01");
    EXPECT_EQ(timerscript::clock(9.0f), "00:09");
    EXPECT_EQ(timerscript::clock(600.0f), "10:00");
    load("1", 1);
    auto& text = engine.activeScene().createEntity("timetext").addComponent<engine::Text>();
    countdown->timetext = &text;
    // Half a second leaves 0.5 on the clock, which reads as zero without failing the level. The
    // further 0.6 passes the end.
    countdown->time = 1.0f;
    seconds(0.5f);
    EXPECT_EQ(text.text, "00:00") << "half a second left still reads as zero whole seconds";
    EXPECT_FALSE(failed->activeSelf());
    seconds(0.6f);
    EXPECT_EQ(text.text, "00:00");
    EXPECT_TRUE(failed->activeSelf());
}

TEST_F(LevelStatesTest, TheSecondLevelShowsItsFailedPanelOnlyAtTheThirdFailure) {
    load("2", 2);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Each activation counts as one failure, so the panel is switched off again at the end of
        // the loop to allow the next. The third one shows levelFail and sets the count back to 0.
        failed->setActive(true);
        EXPECT_EQ(failPanel->activeSelf(), attempt == 3) << "failure " << attempt;
        failed->setActive(false);
    }
    EXPECT_EQ(sharedState(engine).constants.gameOverScenario, 0);
}

TEST_F(LevelStatesTest, ALaterLevelShowsItsFailedPanelAtOnce) {
    // A count left over from another level must neither delay the panel here nor survive it.
    sharedState(engine).constants.gameOverScenario = 2;
    load("3", 3);
    failed->setActive(true);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(sharedState(engine).constants.gameOverScenario, 0);
}

TEST_F(LevelStatesTest, TheFirstLevelNeverShowsItsFailedPanelFromTheStatus) {
    load("1", 1);
    failed->setActive(true);
    // The outer panel is active at this point; only the levelFail object inside the status
    // component's care stays hidden.
    EXPECT_FALSE(failPanel->activeSelf());
}

}  // namespace
}  // namespace game
