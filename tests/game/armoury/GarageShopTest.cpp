/*
 * Checks what the armoury sells: guns, diamonds and skins, and the cash paid for a watched video.
 * Most tests set the balances in the store, open the screen, press its buttons by name and then
 * read three things back: the dialog's texts and buttons, the stored values and the state of the
 * entities. The last test leaves the fixture aside and uses a real database file, to show that a
 * purchase is written by the time the call returns.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/store/SqliteProgressStore.h"
#include "game/armoury/GarageFixture.h"
#include "game/core/SharedGameState.h"

namespace game {
namespace {

class GarageShopTest : public testing::GarageFixture {};

// Balances on entering, and the dialog they lead to. The buttons are the names of the visible ones
// joined by spaces, in the fixed order of dialogButtons.
struct GunDialogCase {
    const char* what;
    int cash;
    int diamonds;
    const char* title;
    const char* body;
    const char* buttons;
};

void PrintTo(const GunDialogCase& c, std::ostream* os) {
    *os << c.what;
}

// The fixture is already a GoogleTest test class, so the parameter comes in through the interface;
// TestWithParam would bring in a second Test base.
class GarageGunDialogTest : public testing::GarageFixture,
                            public ::testing::WithParamInterface<GunDialogCase> {};

// The Marauder costs 2500 cash and 2 diamonds.
TEST_P(GarageGunDialogTest, TheBuyButtonSaysWhatIsMissing) {
    const GunDialogCase& c = GetParam();
    openArmoury(1, c.cash, c.diamonds);
    showGun(kMarauder);
    click("OnClickBuy");
    EXPECT_TRUE(clickSounding("Garage"));
    ASSERT_TRUE(shown("purchasePanel"));
    EXPECT_EQ(text("purchaseTitleText"), c.title);
    EXPECT_EQ(text("purchaseStatementText"), c.body);
    EXPECT_EQ(dialogButtons(), c.buttons);
    // Asking changes nothing.
    EXPECT_EQ(stored("CurrentCash"), c.cash);
    EXPECT_EQ(stored("Diamond"), c.diamonds);
    EXPECT_EQ(stored("Marauder"), 0);
}

// The missing amounts follow from the price: 100 cash is 2400 short of 2500, 2000 is 500 short,
// and 1 diamond is one short of 2. Cash and diamonds are judged separately, so each shortage has
// its own wording, and only the case with enough of both offers a yes button.
INSTANTIATE_TEST_SUITE_P(
    Balances, GarageGunDialogTest,
    ::testing::Values(
        GunDialogCase{"Enough", 2500, 2, "Confirmation!",
                      "Are you sure you want to purchase this Gun?", "buyYesButton buyNoButton"},
        GunDialogCase{"NeitherEnough", 100, 0, "Insufficient Cash And Diamond",
                      "You need 2400 More Cash and 2 Diamond to purchase this Gun.", "isOkButton"},
        GunDialogCase{"CashShort", 2000, 5, "Insufficient Cash",
                      "You need 500 more cash to purchase this Gun. watch video or play previous "
                      "Level.",
                      "isOkButton"},
        GunDialogCase{"DiamondShort", 3000, 1, "Insufficient Diamond",
                      "You need 1 more Diamond to purchase this Gun.", "isOkButton"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GarageShopTest, BuyingAGunChargesBothPricesAndPaysADiamondBack) {
    openArmoury(1, 3000, 3);
    showGun(kMarauder);
    click("OnClickBuy");
    click("buyYesButton");
    EXPECT_EQ(stored("Marauder"), 1);
    // 3000 less the price of 2500.
    EXPECT_EQ(stored("CurrentCash"), 500);
    EXPECT_EQ(stored("Diamond"), 2);  // 3 - 2 + 1
    EXPECT_EQ(text("purchaseTitleText"), "Congratulations!");
    EXPECT_EQ(text("purchaseStatementText"), "Gun purchased Sucessfully.");
    EXPECT_EQ(dialogButtons(), "isOkButton");
    EXPECT_TRUE(shown("unlockSound"));
    // The gun shows as owned at once, and its skins open up.
    EXPECT_TRUE(shown("selectButton"));
    EXPECT_FALSE(shown("priceTextObject"));
    click("isOkButton");
    EXPECT_FALSE(shown("purchasePanel"));
    // The unlock sound's entity outlives the dialog and is switched off on its own some time
    // within these 6.1 seconds.
    run(6.1);
    EXPECT_FALSE(shown("unlockSound"));
}

TEST_F(GarageShopTest, CancelLeavesEverythingAsItWas) {
    openArmoury(1, 3000, 3);
    showGun(kMarauder);
    click("OnClickBuy");
    click("buyNoButton");
    EXPECT_FALSE(shown("purchasePanel"));
    EXPECT_EQ(stored("Marauder"), 0);
    EXPECT_EQ(stored("CurrentCash"), 3000);
}

TEST_F(GarageShopTest, ADiamondCostsItsCashPrice) {
    // 200 cash is 300 short of the 500 a diamond costs.
    openArmoury(1, 200, 0);
    click("OnClickDiamond");
    EXPECT_EQ(text("purchaseTitleText"), "Insufficient Cash");
    EXPECT_EQ(text("purchaseStatementText"),
              "You need 300 more cash to purchase 1 Diamond watch video or play previous Level.");
    EXPECT_EQ(dialogButtons(), "isOkButton");
    click("isOkButton");
    // Written straight to the store with the screen still open, so the next press must read the
    // balance from there and not from a copy made on entering.
    store("CurrentCash", 800);
    click("OnClickDiamond");
    EXPECT_EQ(text("purchaseTitleText"), "Confirmation!");
    EXPECT_EQ(text("purchaseStatementText"),
              "Are you sure you want to purchase Diamond? Price per Diamond is 500");
    EXPECT_EQ(dialogButtons(), "buyYesButtonDiamond buyNoButton");
    click("buyYesButtonDiamond");
    // 800 less 500.
    EXPECT_EQ(stored("CurrentCash"), 300);
    EXPECT_EQ(stored("Diamond"), 1);
    EXPECT_EQ(text("purchaseStatementText"), "1 Diamond purchased Sucessfully.");
    EXPECT_EQ(dialogButtons(), "isOkButton");
}

// Longshot's skins: 0 Factory (free), 1 Urban 400, 2 Arctic 600, 3 Crimson 600.
TEST_F(GarageShopTest, OnlyBoughtSkinsAreUnlocked) {
    // Has to be stored before the armoury opens for the locks to be right on the first look.
    store("LongshotTexture2", 1);
    openArmoury(1);
    engine::Entity* group = engine.find("Skins5");
    ASSERT_NE(group, nullptr);
    // The indexing below relies on there being four skins, so a different number ends the test
    // here.
    ASSERT_EQ(group->childCount(), 4u);
    // The first child of each skin button is its lock, active while the skin is not owned. Skin 0
    // is free and skin 2 was stored as bought, which leaves 1 and 3 locked.
    EXPECT_FALSE(group->child(0)->child(0)->activeSelf());
    EXPECT_TRUE(group->child(1)->child(0)->activeSelf());
    EXPECT_FALSE(group->child(2)->child(0)->activeSelf());
    EXPECT_TRUE(group->child(3)->child(0)->activeSelf());
}

TEST_F(GarageShopTest, TheFreeSkinAndOwnedSkinsAreWornWithoutAsking) {
    store("LongshotTexture2", 1);
    openArmoury(1);
    const Details& d = garage().details[kLongshot];
    click("OnClickGunTextureButton2");
    EXPECT_FALSE(shown("purchasePanel"));
    EXPECT_EQ(garage().selectedTextureIndex, 2);
    // A skin is put on by changing the texture of the gun's material, with the skin's number as
    // the index into GunTexture.
    EXPECT_EQ(d.GunMaterial[0]->mainTexture, d.GunTexture[2]);
    click("OnClickGunTextureButton0");
    EXPECT_FALSE(shown("purchasePanel"));
    EXPECT_EQ(d.GunMaterial[0]->mainTexture, d.GunTexture[0]);
    // Wearing is not choosing: nothing is stored until the player goes on.
    EXPECT_FALSE(engine.store().hasKey("LongshotSelectedTexturePref"));
}

TEST_F(GarageShopTest, BuyingASkinChargesItsPriceAndPutsItOn) {
    // 300 cash is 100 short of skin 1, which costs 400.
    openArmoury(1, 300);
    click("OnClickGunTextureButton1");
    EXPECT_EQ(text("purchaseTitleText"), "Insufficient Cash");
    EXPECT_EQ(text("purchaseStatementText"),
              "You need 100 more cash to purchase this Texture watch video or play previous "
              "Level.Texture Price is 400");
    EXPECT_EQ(dialogButtons(), "isOkButton");
    click("isOkButton");
    store("CurrentCash", 1000);
    click("OnClickGunTextureButton1");
    EXPECT_EQ(text("purchaseTitleText"), "Confirmation!");
    EXPECT_EQ(text("purchaseStatementText"),
              "Are you sure you want to purchase Texture? Texture Price is 400");
    EXPECT_EQ(dialogButtons(), "buyYesButtonGunTexture buyNoButton");
    click("buyYesButtonGunTexture");
    EXPECT_EQ(stored("LongshotTexture1"), 1);
    // 1000 less 400.
    EXPECT_EQ(stored("CurrentCash"), 600);
    EXPECT_EQ(text("purchaseStatementText"), "Texture purchased Sucessfully.");
    // The lock disappears with the purchase, without the armoury being opened again.
    EXPECT_FALSE(engine.find("Skins5")->child(1)->child(0)->activeSelf());
    const Details& d = garage().details[kLongshot];
    EXPECT_EQ(d.GunMaterial[0]->mainTexture, d.GunTexture[1]);
    // Proceeding stores the skin for the mission.
    click("isOkButton");
    // Level 1 recommends this very gun and asks for no upgrades, so no hint comes up in between
    // and the choice is stored at once.
    click("selectButton");
    EXPECT_EQ(stored("LongshotSelectedTexturePref"), 1);
}

TEST_F(GarageShopTest, ThePurchasePanelBlocksTheScreenBehindIt) {
    openArmoury(1, 3000, 3);
    showGun(kMarauder);
    click("OnClickBuy");
    click("OnClickNextButton");  // covered by the panel
    // Had the press got through, the next gun, number 3, would be selected.
    EXPECT_EQ(garage().selectedIndex, kMarauder);
}

TEST_F(GarageShopTest, AWatchedVideoPaysOneHundred) {
    openArmoury(1, 50);
    click("OnClickWatchVideoFreeCoins");
    // The flag marks a request made from this screen; the answers that come later are judged by
    // it.
    EXPECT_TRUE(garage().videoCheck);
    // The test calls the receiver itself, in the place of the ad manager.
    garage().GiveRewardedVideoReward();
    EXPECT_EQ(stored("CurrentCash"), 150);
    EXPECT_EQ(status(), "Reward Given.");
    // Checked just before and just after five seconds, which is how long the message stays.
    run(4.9);
    EXPECT_EQ(status(), "Reward Given.");
    run(0.2);
    EXPECT_EQ(status(), "");
}

TEST_F(GarageShopTest, NoVideoIsReportedOnlyForARequestFromHere) {
    openArmoury(1);
    // No request is open yet, so the answer is dropped.
    garage().VideoNotAvailable();
    EXPECT_EQ(status(), "");
    click("OnClickWatchVideoFreeCoins");
    garage().VideoNotAvailable();
    EXPECT_EQ(status(), "Video Not Available.");
    EXPECT_FALSE(garage().videoCheck);
    // The ad manager repeats the answer every frame while it waits; only the first shows.
    run(5.1);
    garage().VideoNotAvailable();
    EXPECT_EQ(status(), "");
}

TEST_F(GarageShopTest, ASkippedVideoPaysNothing) {
    openArmoury(1, 50);
    click("OnClickWatchVideoFreeCoins");
    // The receiver for a video left early: it tells the player why and leaves the 50 cash as it
    // was.
    garage().WatchFullVideo();
    EXPECT_EQ(status(), "Watch Full Video.");
    EXPECT_EQ(stored("CurrentCash"), 50);
}

TEST(GarageStoreTest, APurchaseIsInTheFileBeforeTheNextFrame) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ridgeline-garage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "progress.db";
    {
        // Declared before the setup and the engine, so it is destroyed after the store that was
        // opened with it.
        engine::Log log;
        engine::EngineSetup setup;
        setup.store = engine::SqliteProgressStore::open(file, log);
        ASSERT_TRUE(setup.store);
        engine::Engine engine(std::move(setup));
        addGameSounds(engine.audio());
        registerGameScenes(engine.scenes());
        // Marks the first visit as done; otherwise opening the armoury would set the diamonds to 1
        // and the gun could not be paid for.
        engine.store().setInt("SetRewardOnce", 1);
        engine.store().setInt("CurrentCash", 3000);
        engine.store().setInt("Diamond", 3);
        missionState(engine).LevelNo = 1;
        ASSERT_TRUE(engine.loadSceneNow(scenes::kArmoury));
        engine.frame(1.0f / 60);
        auto& g = *engine.findObjectOfType<Garage>();
        // Called directly and with no frame run afterwards, so a store that saved only at the end
        // of a frame would fail the checks below.
        g.OnClickGunButton(2);
        g.OnBuyYes();
        // A second reader of the file sees the purchase while the game is still running.
        engine::Log otherLog;
        // A separate connection sees only what has been committed, not what the game's own
        // connection still holds back.
        auto reader = engine::SqliteProgressStore::open(file, otherLog);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->getInt("Marauder"), 1);
        EXPECT_EQ(reader->getInt("CurrentCash"), 500);
        EXPECT_EQ(reader->getInt("Diamond"), 2);
    }
    // Runs after the block has closed both stores, so the file is no longer open.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
