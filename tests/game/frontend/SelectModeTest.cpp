/*
 * Opens the mode select scene through the screen fixture, clicks its widgets by name and reads
 * back what is shown, stored or loaded. Stored values are written before the scene opens, so a
 * test sees how the screen starts from them. The lock cases share one test body that runs once per
 * table row, and the campaign markers on the same scene have their own fixture, which turns their
 * look into a string.
 */
#include "game/core/SceneNames.h"
#include "game/frontend/Campaign2_Unlock.h"
#include "game/frontend/ScreenFixture.h"
#include "game/frontend/SelectMode.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

class SelectModeTest : public testing::ScreenFixture {};

TEST_F(SelectModeTest, AFreshInstallShowsOnlyTheMountainAssaultOpen) {
    open(scenes::kModeSelect);
    EXPECT_TRUE(shown("OnClickModeButton"));
    for (const char* lock :
         {"nightModeLock", "chiefRescueModeLock", "airstrikeModeLock", "commandoNightModeLock"})
        EXPECT_TRUE(shown(lock)) << lock;
    for (const char* button :
         {"nightModeBtn", "chiefRescueModeBtn", "airstrikeModeBtn", "commandoNightModeBtn"})
        EXPECT_FALSE(shown(button)) << button;
    EXPECT_FALSE(shown("infoPanel"));
}

TEST_F(SelectModeTest, StoredFlagsOpenTheirModesOnly) {
    store("AirstrikeMode", 1);
    store("ChiefRescueMode", 7);  // any value but 0 opens
    open(scenes::kModeSelect);
    EXPECT_TRUE(shown("airstrikeModeBtn"));
    EXPECT_FALSE(shown("airstrikeModeLock"));
    EXPECT_TRUE(shown("chiefRescueModeBtn"));
    // The night flag was not stored, so its lock must stay although two other modes opened.
    EXPECT_TRUE(shown("nightModeLock"));
    EXPECT_FALSE(shown("nightModeBtn"));
    // Nothing opens the commando night mode, whatever is stored.
    EXPECT_TRUE(shown("commandoNightModeLock"));
}

struct LockCase {
    const char* lock;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the lock's name for a failing case
// instead of raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.lock;
}

class SelectModeLockTest : public testing::ScreenFixture,
                           public ::testing::WithParamInterface<LockCase> {};

TEST_P(SelectModeLockTest, EachLockExplainsWhatOpensItsMode) {
    open(scenes::kModeSelect);
    click(GetParam().lock);
    EXPECT_TRUE(clickSounding("SelectMode"));
    ASSERT_TRUE(shown("infoPanel"));
    EXPECT_EQ(text("infoStatement"), GetParam().message);
    click("OnClickNightModeLockInfoOk");
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_EQ(sceneName(), scenes::kModeSelectName);
}

// The lock's name becomes the test's suffix, so each must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Locks, SelectModeLockTest,
    ::testing::Values(
        LockCase{"nightModeLock",
                 "You Need to Play Aerial Strike Assault First to Unlock Night Assault."},
        LockCase{"chiefRescueModeLock",
                 "You Need to Play Mountain assault First to Unlock Commando Rescue Mission."},
        LockCase{"commandoNightModeLock",
                 "You Need to Play Commando Rescue assault First to Unlock Commando Night "
                 "Assault Mission."},
        LockCase{"airstrikeModeLock",
                 "You Need to Play Commando Rescue Mission First to Unlock Aerial Strike "
                 "Assault."}),
    [](const auto& info) { return std::string(info.param.lock); });

TEST_F(SelectModeTest, AModeButtonRecordsTheModeAndOpensTheLevelSelect) {
    store("NightMode", 1);
    open(scenes::kModeSelect);
    click("nightModeBtn");
    EXPECT_EQ(state.SelectedMode, Mode::Night);
    EXPECT_EQ(sceneName(), scenes::kLevelSelectName);
}

TEST_F(SelectModeTest, ANumberOutsideOneToFiveKeepsTheModeAndStillMovesOn) {
    // 0 and 6 are the nearest numbers on either side of the range. Each pass sets the mode and
    // opens the scene again, because the pass before ended on the level select.
    for (int number : {0, 6}) {
        state.SelectedMode = Mode::Airstrike;
        open(scenes::kModeSelect);
        engine.findObjectOfType<SelectMode>()->OnClickModeButton(number);
        engine.frame(kFrame);
        EXPECT_EQ(state.SelectedMode, Mode::Airstrike) << number;
        EXPECT_EQ(sceneName(), scenes::kLevelSelectName) << number;
    }
}

TEST_F(SelectModeTest, BackReturnsToTheMainMenu) {
    open(scenes::kModeSelect);
    click("OnClickBack");
    EXPECT_EQ(sceneName(), scenes::kMainMenuName);
}

class Campaign2UnlockTest : public testing::ScreenFixture {
  protected:
    // Which markers show unlocked, as a string of 1s and 0s, checking the locked look agrees.
    std::string markers() {
        std::string out;
        for (int i = 1; i <= Campaign2_Unlock::kMarkers; ++i) {
            const bool open = shown("Unlocked" + std::to_string(i));
            // Exactly one of the two looks must show: both or neither fails here and names the
            // marker. The string follows the unlocked look alone, and marker 1 gives its first
            // character.
            EXPECT_NE(open, shown("Locked" + std::to_string(i))) << i;
            out += open ? '1' : '0';
        }
        return out;
    }
};

TEST_F(Campaign2UnlockTest, AFreshStoreIsStartedAtOneMarker) {
    open(scenes::kModeSelect);
    // Nothing was stored beforehand, so this 1 was written while the scene opened.
    EXPECT_EQ(stored("campaign2Completed"), 1);
    EXPECT_EQ(markers(), "10000000000000000000");
}

TEST_F(Campaign2UnlockTest, TheStoredCountOpensThatManyMarkers) {
    store("campaign2Completed", 3);
    open(scenes::kModeSelect);
    // The starting value of 1 must not replace a count that is already there.
    EXPECT_EQ(stored("campaign2Completed"), 3);
    EXPECT_EQ(markers(), "11100000000000000000");
}

}  // namespace
}  // namespace game
