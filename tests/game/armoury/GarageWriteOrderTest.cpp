/*
 * Runs five kinds of purchase against a real engine and armoury scene, with a store that notes the
 * order of its writes. For each case the test loads the scene, forgets the writes made so far,
 * performs the purchase on the Garage and compares where the item's key and the cash key first
 * appear. A new kind of purchase is covered by adding a WriteCase to the list at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "game/armoury/Garage.h"
#include "game/core/GameSounds.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/scenes/GameScenes.h"

// A purchase writes the item before it takes the money, so a game killed between the two
// writes never leaves a player charged for nothing.
namespace game {
namespace {

class RecordingStore : public engine::ProgressStore {
  public:
    // Keys in the order they were set, repeats included; the values live only in the map.
    std::vector<std::string> writes;
    int32_t getInt(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? 0 : it->second;
    }
    void setInt(std::string_view key, int32_t value) override {
        values_[std::string(key)] = value;
        writes.emplace_back(key);
    }
    bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }

  private:
    std::map<std::string, int32_t> values_;
};

struct WriteCase {
    const char* what;
    // The mission level has to permit the purchase: the Scope upgrade runs at level 5, the others
    // at 1.
    int levelNo;
    std::function<void(Garage&)> buy;
    const char* item;  // the key that must be written before "CurrentCash"
};

// GoogleTest finds this by its name and prints the case's label instead of the raw bytes of the
// struct.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.what;
}

class GarageWriteOrderTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(GarageWriteOrderTest, TheItemIsStoredBeforeTheCashIsTaken) {
    auto owned = std::make_unique<RecordingStore>();
    // The reference is taken before ownership moves into the engine, which keeps the store alive
    // for the rest of the test.
    RecordingStore& store = *owned;
    engine::EngineSetup setup;
    setup.store = std::move(owned);
    engine::Engine engine(std::move(setup));
    addGameSounds(engine.audio());
    registerGameScenes(engine.scenes());
    store.setInt("SetRewardOnce", 1);
    store.setInt("CurrentCash", 20000);
    store.setInt("Diamond", 10);
    missionState(engine).LevelNo = GetParam().levelNo;
    ASSERT_TRUE(engine.loadSceneNow(scenes::kArmoury));
    engine.frame(1.0f / 60);
    // The setup above and the scene's own start may write keys too, "CurrentCash" among them, so
    // only what follows is judged.
    store.writes.clear();
    GetParam().buy(*engine.findObjectOfType<Garage>());
    const auto item = std::find(store.writes.begin(), store.writes.end(), GetParam().item);
    const auto cash = std::find(store.writes.begin(), store.writes.end(), "CurrentCash");
    // Both must be found before they are compared: a missing cash write would give end(), which
    // lies after any item and would pass the check below.
    ASSERT_NE(item, store.writes.end());
    ASSERT_NE(cash, store.writes.end());
    EXPECT_LT(item, cash);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, GarageWriteOrderTest,
    ::testing::Values(WriteCase{"Gun", 1,
                                [](Garage& g) {
                                    // Choosing the gun comes first, since OnBuyYes takes no
                                    // argument and buys what was chosen.
                                    g.OnClickGunButton(2);
                                    g.OnBuyYes();
                                },
                                "Marauder"},
                      WriteCase{"Diamond", 1, [](Garage& g) { g.OnBuyYesDiamond(); }, "Diamond"},
                      WriteCase{"Skin", 1,
                                [](Garage& g) {
                                    g.OnClickGunTextureButton(1);
                                    g.OnBuyYesTexture();
                                },
                                "LongshotTexture1"},
                      WriteCase{"Upgrade", 5, [](Garage& g) { g.OnClickScopeUpgrade(); },
                                "LongshotScope"},
                      WriteCase{"Silencer", 1, [](Garage& g) { g.OnClickSilencerUpgrade(); },
                                "LongshotSilencer"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
