/*
 * Drives the armoury's upgrade panel by clicking handlers by name, then checks the labels, the
 * stored keys and the status line. The mission level passed to openUpgrades matters as much as the
 * cash, because it sets how far an upgrade may go. A press can therefore be refused for the
 * requirement, for the cash or for being at the top level, and the status text tells these apart.
 * Level and cash are picked together so that a refusal has one possible cause.
 */
#include "game/armoury/GarageFixture.h"

namespace game {
namespace {

// Longshot's prices: Scope 100 150 250 400 600, Stability 90 140 220 360 540, Damage 120 190
// 310 500 750; its silencer costs 500.
class GarageUpgradesTest : public testing::GarageFixture {
  protected:
    // The mandatory panel may be up when the armoury opens, so it is dismissed first if shown.
    // Levels or guns a test wants the panel to start with are stored before this call.
    void openUpgrades(int levelNo, int cash) {
        openArmoury(levelNo, cash);
        if (shown("mandatoryUpgradePanel")) click("OnClickmandatoryUpgradePanelOk");
        click("upgradeButton");
    }
};

TEST_F(GarageUpgradesTest, ThePanelOpensInPlaceOfItsButton) {
    openUpgrades(1, 0);
    EXPECT_TRUE(clickSounding("Garage"));
    EXPECT_TRUE(shown("upgradePanel"));
    EXPECT_FALSE(shown("upgradeButton"));
    click("OnClickUpgradeBack");
    EXPECT_FALSE(shown("upgradePanel"));
    EXPECT_TRUE(shown("upgradeButton"));
}

TEST_F(GarageUpgradesTest, LevelsShowTheirLabelsAndNextPrices) {
    store("LongshotRange", 3);
    store("LongshotDamage", 5);
    openUpgrades(1, 0);
    EXPECT_EQ(text("scopeLevelText"), "Upgrade");
    EXPECT_EQ(text("scopePriceText"), "Price 100");
    EXPECT_FALSE(shown("scopeMaxUpgraded"));
    EXPECT_EQ(text("rangeLevelText"), "Level 3");
    // The price shown is that of the next level: level 0 shows the first price, level 3 the
    // fourth. At level 5 none is left, so the price gives way to the max mark.
    EXPECT_EQ(text("rangePriceText"), "Price 440");
    EXPECT_EQ(text("damageLevelText"), "Level 5");
    EXPECT_FALSE(shown("damagePriceText"));
    EXPECT_TRUE(shown("damageMaxUpgraded"));
    EXPECT_EQ(text("silencerPriceText"), "Price 500");
    EXPECT_FALSE(shown("enableSilencer"));
    EXPECT_FALSE(shown("disableSilencer"));
}

TEST_F(GarageUpgradesTest, WithNoRequirementNothingCanBeRaised) {
    // With 5000 in hand no first price is out of reach, so the refusal comes from the requirement
    // alone.
    openUpgrades(1, 5000);
    for (const char* b : {"OnClickScopeUpgrade", "OnClickRangeUpgrade", "OnClickStabilityUpgrade",
                          "OnClickMagzineUpgrade", "OnClickDamageUpgrade"}) {
        click(b);
        EXPECT_EQ(status(), "Upgraded As Required.") << b;
    }
    EXPECT_EQ(stored("CurrentCash"), 5000);
    EXPECT_EQ(stored("LongshotScope"), 0);
}

TEST_F(GarageUpgradesTest, AllFiveLevelsWhenTheMissionAsksForThem) {
    openUpgrades(5, 5000);
    for (int press = 1; press <= 5; ++press) {
        click("OnClickScopeUpgrade");
        EXPECT_EQ(stored("LongshotScope"), press);
    }
    EXPECT_EQ(stored("CurrentCash"), 5000 - (100 + 150 + 250 + 400 + 600));
    EXPECT_EQ(text("scopeLevelText"), "Level 5");
    EXPECT_TRUE(shown("scopeMaxUpgraded"));
    // The five levels cost 1500 together, so 3500 is left and this sixth press is turned down for
    // the level, not for the cash.
    click("OnClickScopeUpgrade");
    EXPECT_EQ(status(), "Max Upgraded.");
    EXPECT_EQ(stored("LongshotScope"), 5);
    EXPECT_EQ(stored("CurrentCash"), 3500);
}

TEST_F(GarageUpgradesTest, UpgradesStopAtWhatTheLevelRequires) {
    openUpgrades(3, 5000);  // Stability 2, Damage 2
    click("OnClickStabilityUpgrade");
    EXPECT_EQ(text("stabilityLevelText"), "Level 1");
    EXPECT_EQ(text("stabilityPriceText"), "Price 140");
    click("OnClickStabilityUpgrade");
    // The third press meets the limit of 2 and charges nothing, leaving 5000 - 90 - 140 = 4770.
    // That would still pay for Scope, which is refused because this level does not ask for it.
    click("OnClickStabilityUpgrade");
    EXPECT_EQ(stored("LongshotStability"), 2);
    EXPECT_EQ(status(), "Upgraded As Required.");
    click("OnClickScopeUpgrade");
    EXPECT_EQ(stored("LongshotScope"), 0);
    EXPECT_EQ(stored("CurrentCash"), 5000 - 90 - 140);
}

TEST_F(GarageUpgradesTest, TheRequirementLimitsWhicheverGunIsOnShow) {
    store("Warden", 1);
    openUpgrades(3, 5000);
    click("OnClickUpgradeBack");
    showGun(kWarden);
    click("upgradeButton");
    // Three presses against a limit of 2: the last must not count, and none may land on Longshot,
    // which was on show first.
    click("OnClickDamageUpgrade");
    click("OnClickDamageUpgrade");
    click("OnClickDamageUpgrade");
    EXPECT_EQ(stored("WardenDamage"), 2);
    EXPECT_EQ(stored("LongshotDamage"), 0);
}

TEST_F(GarageUpgradesTest, ShortOfCashChargesNothing) {
    // Level 5 allows Scope upgrades, so being 10 short of the first price of 100 is the only
    // obstacle.
    openUpgrades(5, 90);
    click("OnClickScopeUpgrade");
    EXPECT_EQ(status(), "Need More Cash watch video or play previous Level.");
    EXPECT_EQ(stored("LongshotScope"), 0);
    EXPECT_EQ(stored("CurrentCash"), 90);
    run(5.1);
    EXPECT_EQ(status(), "");
}

TEST_F(GarageUpgradesTest, TheSilencerIsBoughtOnceAndThenSwitches) {
    openUpgrades(1, 600);
    click("OnClickSilencerUpgrade");
    EXPECT_EQ(stored("LongshotSilencer"), 1);
    EXPECT_EQ(stored("LongshotSilencerEnable"), 1);
    EXPECT_EQ(stored("CurrentCash"), 100);
    EXPECT_TRUE(shown("enableSilencer"));
    EXPECT_FALSE(shown("disableSilencer"));
    EXPECT_FALSE(shown("silencerPriceText"));
    // From here the same button only flips the enable key. The 100 left could not pay the 500
    // again, and it must stay untouched.
    click("OnClickSilencerUpgrade");
    EXPECT_EQ(stored("LongshotSilencerEnable"), 0);
    EXPECT_TRUE(shown("disableSilencer"));
    EXPECT_FALSE(shown("enableSilencer"));
    click("OnClickSilencerUpgrade");
    EXPECT_EQ(stored("LongshotSilencerEnable"), 1);
    EXPECT_EQ(stored("CurrentCash"), 100);
}

TEST_F(GarageUpgradesTest, TheSilencerNeedsItsPrice) {
    // One short of the price, so the boundary itself is tested.
    openUpgrades(1, 499);
    click("OnClickSilencerUpgrade");
    EXPECT_EQ(status(), "Need More Cash watch video or play previous Level.");
    EXPECT_EQ(stored("LongshotSilencer"), 0);
    EXPECT_EQ(stored("CurrentCash"), 499);
}

TEST_F(GarageUpgradesTest, AStoredLevelOutsideTheRangeDoesNotBreakThePanel) {
    // The label prints the stored number as it is, while the price is looked up as if -3 were
    // level 0. A level of 9 counts as fully upgraded.
    store("LongshotScope", -3);
    store("LongshotRange", 9);
    openUpgrades(5, 5000);
    EXPECT_EQ(text("scopeLevelText"), "Level -3");
    EXPECT_EQ(text("scopePriceText"), "Price 100");
    EXPECT_EQ(text("rangeLevelText"), "Level 9");
    click("OnClickRangeUpgrade");
    EXPECT_EQ(status(), "Max Upgraded.");
}

}  // namespace
}  // namespace game
