/*
 * Plays every case on a real SQLite file, first to its end and then again with the store cut off
 * after one write, two writes and so on. After each run the file is reopened and the case's keys
 * are compared with the values before and after the action; a mixture of the two fails. Most of
 * the work is in play, which seeds the file, runs the armoury on it and reads it back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"
#include "game/armoury/Garage.h"
#include "game/core/GameSounds.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/scenes/GameScenes.h"

// A game killed at any write of a purchase or of the first visit's gift leaves the store
// holding all of it or none of it: never the goods without their price, nor the reverse.
namespace game {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t>;

// One action and the keys it writes. The number of keys also sets how many kill points are tried,
// so a key left out both hides a value and shortens the sweep. A first-visit case has no act,
// because opening the armoury is itself the action.
struct AtomicCase {
    const char* what;
    bool firstVisit;  // the armoury opens for the first time: its gift is what is written
    int levelNo;
    std::function<void(Garage&)> act;
    std::vector<std::string> keys;  // what the action writes
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const AtomicCase& c, std::ostream* os) {
    *os << c.what;
}

class GarageAtomicWritesTest : public ::testing::TestWithParam<AtomicCase> {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // path is kept only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "ridgeline-atomic-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Plays the case on a fresh store file; crashAt > 0 kills the store after that many
    // writes of the action. Returns what the file then holds under the case's keys.
    Values play(int crashAt) {
        // Every kill point gets its own directory, so no run starts from what another left. The
        // directory is not made here; opening the store has to do that.
        const fs::path file = root_ / std::to_string(crashAt) / "progress.db";
        engine::Log storeLog;
        {
            // The seeding store is closed at the end of this block, before the file is opened for
            // the game.
            auto seed = engine::SqliteProgressStore::open(file, storeLog);
            if (!GetParam().firstVisit) seed->setInt("SetRewardOnce", 1);
            seed->setInt("CurrentCash", 20000);
            seed->setInt("Diamond", 10);
        }
        auto owned = engine::SqliteProgressStore::open(file, storeLog);
        // Taken before ownership moves into the engine's setup, as the test still needs the store
        // to arm the crash. It is valid only while the engine lives.
        engine::SqliteProgressStore& store = *owned;
        engine::EngineSetup setup;
        setup.store = std::move(owned);
        {
            engine::Engine engine(std::move(setup));
            addGameSounds(engine.audio());
            registerGameScenes(engine.scenes());
            missionState(engine).LevelNo = GetParam().levelNo;
            // The gift is written while the armoury loads, so the crash is armed before that. The
            // other cases arm it after the first frame, so that writes made by loading are not
            // counted.
            if (GetParam().firstVisit && crashAt > 0) store.crashAfterWrites(crashAt);
            EXPECT_TRUE(engine.loadSceneNow(scenes::kArmoury));
            engine.frame(1.0f / 60);
            if (!GetParam().firstVisit) {
                if (crashAt > 0) store.crashAfterWrites(crashAt);
                GetParam().act(*engine.findObjectOfType<Garage>());
            }
        }
        auto reopened = engine::SqliteProgressStore::open(file, storeLog);
        Values out;
        // A key that was never written reads as 0, which is also what the expected starting values
        // assume.
        for (const auto& k : GetParam().keys) out[k] = reopened->getInt(k);
        return out;
    }

    fs::path root_;
};

TEST_P(GarageAtomicWritesTest, AKillAtAnyWriteLeavesAllOrNothing) {
    const Values after = play(0);
    Values before;
    for (const auto& k : GetParam().keys)
        before[k] = k == "CurrentCash" ? 20000 : k == "Diamond" ? 10 : 0;
    if (GetParam().firstVisit) before["Diamond"] = 10;
    // Without this, an action that did nothing would pass every comparison below.
    ASSERT_NE(after, before) << "the action must change something";
    // Runs two past the number of keys, in case the action makes more than one write per key. The
    // gun has three keys, so it is killed after 1, 2, 3, 4 and 5 writes.
    for (int crashAt = 1; crashAt <= static_cast<int>(GetParam().keys.size()) + 2; ++crashAt) {
        const Values seen = play(crashAt);
        EXPECT_TRUE(seen == before || seen == after)
            << "killed after " << crashAt << " writes: " << ::testing::PrintToString(seen)
            << "\nbefore " << ::testing::PrintToString(before) << "\nafter "
            << ::testing::PrintToString(after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, GarageAtomicWritesTest,
    ::testing::Values(AtomicCase{"FirstVisitGift", true, 1, nullptr, {"SetRewardOnce", "Diamond"}},
                      AtomicCase{"Gun",
                                 false,
                                 1,
                                 [](Garage& g) {
                                     // The whole purchase takes 20000 cash to 17500 and 10
                                     // diamonds to 9, two paid and one given back, and sets
                                     // Marauder to 1.
                                     g.OnClickGunButton(2);
                                     g.OnBuyYes();
                                 },
                                 {"Marauder", "CurrentCash", "Diamond"}},
                      AtomicCase{"Diamond",
                                 false,
                                 1,
                                 [](Garage& g) { g.OnBuyYesDiamond(); },
                                 {"Diamond", "CurrentCash"}},
                      AtomicCase{"Skin",
                                 false,
                                 1,
                                 [](Garage& g) {
                                     // Skin 1 costs 400, so the two allowed outcomes are 20000
                                     // cash without the skin and 19600 with it.
                                     g.OnClickGunTextureButton(1);
                                     g.OnBuyYesTexture();
                                 },
                                 {"LongshotTexture1", "CurrentCash"}},
                      AtomicCase{"Upgrade",
                                 false,
                                 5,
                                 [](Garage& g) { g.OnClickScopeUpgrade(); },
                                 {"LongshotScope", "CurrentCash"}},
                      AtomicCase{"Silencer",
                                 false,
                                 1,
                                 [](Garage& g) { g.OnClickSilencerUpgrade(); },
                                 {"LongshotSilencer", "LongshotSilencerEnable", "CurrentCash"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
