/*
 * Checks how the armoury presents itself and how the player leaves it: the first visit's gift, the
 * gun and upgrades recommended for a level, the property bars, browsing, stored skins and the way
 * on to the mission. The tests put values into the store first and then open the screen for a
 * level, since the recommendation and the skins are worked out on opening. After that they press
 * buttons by name, let frames run where something moves, and look at the Garage object, the
 * entities and the store.
 */
#include "engine/ui/ScrollBar.h"
#include "game/armoury/Garage.h"
#include "game/armoury/GarageFixture.h"
#include "game/armoury/GunTurntable.h"
#include "game/art/ArtLibrary.h"

namespace game {
namespace {

class GarageTest : public testing::GarageFixture {};

TEST_F(GarageTest, TheFirstVisitGivesOneDiamondAndTheStartingGuns) {
    store("Diamond", 5);  // set, not added: whatever was there before
    openFresh(1);
    EXPECT_EQ(stored("SetRewardOnce"), 1);
    EXPECT_EQ(stored("Diamond"), 1);
    // The unlocked flag in the gun's details decides which guns are given: those are stored as 1,
    // and the others read 0.
    for (const Details& d : garage().details)
        EXPECT_EQ(stored(d.name), d.unlocked ? 1 : 0) << d.name;
    EXPECT_EQ(stored("Warden"), 1);
    EXPECT_EQ(stored("Longshot"), 1);
    // Looking around stores no choice of gun; that happens only when the player goes on.
    EXPECT_FALSE(engine.store().hasKey("SelectedVehicle"));
}

TEST_F(GarageTest, ALaterVisitKeepsTheDiamonds) {
    openArmoury(1, 0, 7);
    EXPECT_EQ(stored("Diamond"), 7);
}

TEST_F(GarageTest, AGunOwnedFromTheStartShowsNoPrice) {
    openFresh(1);
    EXPECT_EQ(garage().selectedIndex, kLongshot);
    EXPECT_TRUE(shown("selectButton"));
    EXPECT_TRUE(shown("upgradeButton"));
    EXPECT_FALSE(shown("priceTextObject"));
    EXPECT_FALSE(shown("OnClickBuy"));
    EXPECT_TRUE(shown("Skins5"));
    EXPECT_EQ(text("gunNameText"), "Longshot SR-7");
}

// What one level should lead to. A scroll of 1 is the top of the gun list and 0 the bottom; the
// five last values are upgrade levels, where 0 asks for nothing.
struct RecommendationCase {
    int levelNo;
    int gun;
    float scroll;
    float scope, range, stability, magzine, damage;
};

void PrintTo(const RecommendationCase& c, std::ostream* os) {
    *os << "Level" << c.levelNo;
}

class GarageRecommendationTest : public testing::GarageFixture,
                                 public ::testing::WithParamInterface<RecommendationCase> {};

TEST_P(GarageRecommendationTest, TheChosenLevelPicksTheGunAndItsUpgrades) {
    const RecommendationCase& c = GetParam();
    openArmoury(c.levelNo);
    Garage& g = garage();
    EXPECT_EQ(g.recommendedGunIndex, c.gun);
    EXPECT_EQ(g.selectedIndex, c.gun);
    EXPECT_FLOAT_EQ(g.scrollBarGuns->value(), c.scroll);
    EXPECT_EQ(g.mandatoryUpgradeRequiredScope, c.scope);
    EXPECT_EQ(g.mandatoryUpgradeRequiredRange, c.range);
    EXPECT_EQ(g.mandatoryUpgradeRequiredStability, c.stability);
    EXPECT_EQ(g.mandatoryUpgradeRequiredMagzine, c.magzine);
    EXPECT_EQ(g.mandatoryUpgradeRequiredDamage, c.damage);
    engine::Entity* button = g.gunsScrollViewButtons->child(static_cast<size_t>(c.gun));
    EXPECT_TRUE(button->child(3)->activeSelf());  // the "recommended" badge
    EXPECT_TRUE(button->child(0)->activeSelf());  // and the highlight
    // No upgrades are stored for these cases, so a single requirement above zero is already unmet
    // and must bring up the warning.
    const bool needsUpgrades = c.scope + c.range + c.stability + c.magzine + c.damage > 0;
    EXPECT_EQ(shown("mandatoryUpgradePanel"), needsUpgrades);
}

// Levels 3 and 23 ask for the same gun and upgrades. Levels 0 and 41 get gun 0 with no demands.
// Gun 0 is listed first, yet its scroll value is 0, the bottom of the list.
INSTANTIATE_TEST_SUITE_P(Levels, GarageRecommendationTest,
                         ::testing::Values(RecommendationCase{1, 5, 1.0f, 0, 0, 0, 0, 0},
                                           RecommendationCase{3, 5, 1.0f, 0, 0, 2, 0, 2},
                                           RecommendationCase{23, 5, 1.0f, 0, 0, 2, 0, 2},
                                           RecommendationCase{5, 5, 1.0f, 5, 5, 5, 5, 5},
                                           RecommendationCase{7, 6, 1.0f, 0, 1, 4, 0, 0},
                                           RecommendationCase{11, 7, 0.5f, 0, 0, 3, 0, 4},
                                           RecommendationCase{15, 8, 0.0f, 0, 3, 3, 0, 0},
                                           RecommendationCase{40, 9, 0.0f, 3, 4, 0, 3, 4},
                                           RecommendationCase{41, 0, 0.0f, 0, 0, 0, 0, 0},
                                           RecommendationCase{0, 0, 0.0f, 0, 0, 0, 0, 0}),
                         [](const auto& info) {
                             // GoogleTest needs a different name for every case, so a level can be
                             // listed only once.
                             return "Level" + std::to_string(info.param.levelNo);
                         });

TEST_F(GarageTest, TheWarningNamesTheUpgradeAndGoesAwayOnOk) {
    // Level 3 asks for stability 2 and damage 2, and nothing has been bought.
    openArmoury(3);
    ASSERT_TRUE(shown("mandatoryUpgradePanel"));
    EXPECT_EQ(text("mandatoryUpgradeHeadingText"), "Upgrade Weapon");
    EXPECT_EQ(text("mandatoryUpgradeText"),
              "Upgrade your weapon otherwise it will be tough to complete Mission.");
    click("OnClickmandatoryUpgradePanelOk");
    EXPECT_TRUE(clickSounding("Garage"));
    EXPECT_FALSE(shown("mandatoryUpgradePanel"));
}

TEST_F(GarageTest, NoWarningOnceTheRecommendedGunMeetsTheLevel) {
    // Stability meets the required 2 exactly and damage exceeds it, so a level counts as met from
    // the required value upwards.
    store("LongshotStability", 2);
    store("LongshotDamage", 3);
    openArmoury(3);
    EXPECT_FALSE(shown("mandatoryUpgradePanel"));
}

TEST_F(GarageTest, BarsSettleOnTheGunsBaseValueWithoutUpgrades) {
    openArmoury(1);
    // The bars close a fifth of the gap per frame, so 0.8 to the power of n is left after n
    // frames: about 0.0000015 after 60. By now the rest is too small for the float comparison.
    run(3.0);
    const Garage& g = garage();
    EXPECT_FLOAT_EQ(g.propertyBar->fillAmount, 0.38f);
    EXPECT_FLOAT_EQ(g.propertyUpgradeBar->fillAmount, 0.38f);
    // The points are the overall bar as a percentage, so 0.38 reads 38.
    EXPECT_EQ(text("pointsText"), "38");
    EXPECT_FLOAT_EQ(g.rangeBar->fillAmount, g.details[kLongshot].rangePropertyBarValue);
}

TEST_F(GarageTest, BarsMoveAFifthOfTheWayEachFrame) {
    openArmoury(1);
    const Garage& g = garage();
    const float before = g.propertyBar->fillAmount;
    engine.frame(kFrame);
    // A bar starting from 0 would stand at 0.076 after this frame, a fifth of 0.38.
    EXPECT_NEAR(g.propertyBar->fillAmount, before + (0.38f - before) * 0.2f, 1e-6);
}

TEST_F(GarageTest, TheRecommendedGunPreviewsTheRequiredLevels) {
    // Two scope levels are bought, while level 5 asks for five of each upgrade, so the bar and its
    // preview must settle at different places.
    store("LongshotScope", 2);
    openArmoury(5);
    run(3.0);
    const Garage& g = garage();
    const Details& d = g.details[kLongshot];
    // The preview shows what the level asks for; the bar what is bought.
    EXPECT_FLOAT_EQ(g.scopeUpgradeBar->fillAmount, d.scopePropertyBarValue + 5.0f / 25.0f);
    EXPECT_FLOAT_EQ(g.scopeBar->fillAmount, d.scopePropertyBarValue + 2.0f / 25.0f);
    // Five levels in each of five properties are 25 steps of 1/25, a full 1.0 on top of the base.
    // The preview therefore goes beyond 1, and the fill amount must not be clamped.
    EXPECT_FLOAT_EQ(g.propertyUpgradeBar->fillAmount, d.objectPropertyBarValue + 1.0f);
    // Only the two bought levels count here: 0.38 + 0.08 is 0.46, which the points text shows as
    // 46.
    EXPECT_FLOAT_EQ(g.propertyBar->fillAmount, d.objectPropertyBarValue + 2.0f / 25.0f);
    EXPECT_EQ(text("pointsText"), "46");
    // Another gun previews its own levels.
    click("OnClickmandatoryUpgradePanelOk");
    showGun(kWarden);
    run(3.0);
    EXPECT_FLOAT_EQ(g.propertyUpgradeBar->fillAmount, g.details[kWarden].objectPropertyBarValue);
}

TEST_F(GarageTest, NextAndPreviousWrapAroundAndLeaveTheListAlone) {
    openArmoury(18);  // recommends gun 9, the last
    Garage& g = garage();
    ASSERT_EQ(g.selectedIndex, 9);
    click("OnClickNextButton");
    EXPECT_EQ(g.selectedIndex, 0);
    EXPECT_TRUE(g.details[0].garageObject->activeSelf());
    EXPECT_FALSE(g.details[9].garageObject->activeSelf());
    // The arrows change the gun on the stand but not the highlight in the list, which stays on gun
    // 9.
    EXPECT_TRUE(engine.find("gunsScrollViewButtons")->child(9)->child(0)->activeSelf());
    // Weapon numbers are the gun's index plus 2. The 11 still stands for gun 9, although gun 0 is
    // now on the stand: the arrows leave the shown weapon alone too.
    EXPECT_EQ(g.playerWeaponsScript->shownWeapon(), 11);
    click("OnClickPreviousButton");
    EXPECT_EQ(g.selectedIndex, 9);
    click("OnClickPreviousButton");
    EXPECT_EQ(g.selectedIndex, 8);
}

TEST_F(GarageTest, ALockedGunShowsItsPricesAndNoSkins) {
    openArmoury(1);
    showGun(kMarauder);
    EXPECT_TRUE(clickSounding("Garage"));
    Garage& g = garage();
    EXPECT_EQ(g.selectedIndex, kMarauder);
    // Choosing from the list does change the shown weapon, unlike the arrows.
    EXPECT_EQ(g.playerWeaponsScript->shownWeapon(), kMarauder + 2);
    EXPECT_TRUE(g.details[kMarauder].garageObject->activeSelf());
    EXPECT_TRUE(shown("priceTextObject"));
    EXPECT_EQ(text("priceText"), "Price: 2500");
    EXPECT_EQ(text("priceInDiamondText"), "+2");
    EXPECT_TRUE(shown("OnClickBuy"));
    EXPECT_TRUE(shown("LockedBadge"));
    EXPECT_FALSE(shown("selectButton"));
    EXPECT_FALSE(shown("upgradeButton"));
    // Neither the locked gun's own skins nor those of the gun shown before may stay on screen.
    EXPECT_FALSE(shown("Skins2"));
    EXPECT_FALSE(shown("Skins5"));
    EXPECT_FALSE(engine.find("gunsScrollViewButtons")->child(kLongshot)->child(0)->activeSelf());
}

TEST_F(GarageTest, TheRecommendedGunReadyGoesStraightToTheMission) {
    openArmoury(1);
    // The recommended gun is selected and level 1 asks for no upgrades, so there is nothing to
    // hint at.
    click("selectButton");
    EXPECT_EQ(stored("SelectedVehicle"), kLongshot);
    EXPECT_EQ(stored("LongshotSelectedTexturePref"), 0);
    // A missing key would also read as 0, so only this shows that the skin was really written.
    EXPECT_TRUE(engine.store().hasKey("LongshotSelectedTexturePref"));
    EXPECT_TRUE(shown("loadingPanel"));
    // The loading panel is up first; the mission replaces the scene within this time.
    run(0.2);
    EXPECT_EQ(sceneName(), scenes::kMissionName);
}

TEST_F(GarageTest, AnotherGunAsksForTheRecommendedOneFirst) {
    openArmoury(1);
    showGun(kWarden);
    click("selectButton");
    ASSERT_TRUE(shown("upgradeInfoPanel"));
    EXPECT_EQ(text("upgradeInfoText"),
              "Hint\nSelect the Recommended gun otherwise it will be tough to complete "
              "Mission.\nYou want to Select Recommended Gun?");
    // The hint is still open, so the choice must not have been stored yet.
    EXPECT_FALSE(engine.store().hasKey("SelectedVehicle"));
    // Two buttons with nearly the same name: this one closes the hint and stays in the armoury,
    // while the one pressed below goes on with the gun the player chose.
    click("OnClickSelectaAndContinueOk");
    EXPECT_FALSE(shown("upgradeInfoPanel"));
    click("selectButton");
    click("OnClickSelectaAndContinue");
    EXPECT_EQ(stored("SelectedVehicle"), kWarden);
    run(0.2);
    EXPECT_EQ(sceneName(), scenes::kMissionName);
}

TEST_F(GarageTest, TheRecommendedGunShortOfItsUpgradesGetsTheUpgradeHint) {
    openArmoury(3);
    // Closing the first warning does not settle the matter: pressing select checks the upgrades
    // again.
    click("OnClickmandatoryUpgradePanelOk");
    // The right gun is selected, so the hint speaks of upgrading it and not of changing guns.
    click("selectButton");
    ASSERT_TRUE(shown("upgradeInfoPanel"));
    EXPECT_EQ(text("upgradeInfoText"),
              "Hint\nUpgrade your gun otherwise it will be tough to complete Mission.\nYou "
              "want to Upgrade your gun?");
}

TEST_F(GarageTest, ASkinCarriedOverFromAnotherGunIsNotStoredForThisOne) {
    store("LongshotTexture1", 1);
    // Warden's own choice, which must survive the visit.
    store("WardenSelectedTexturePref", 2);
    store("WardenTexture2", 1);
    openArmoury(1);
    click("OnClickGunTextureButton1");  // Longshot's skin 1, owned
    EXPECT_EQ(garage().selectedTextureIndex, 1);
    // The selected skin's number is not reset by a change of gun, so what is stored on going on
    // depends on whether the new gun owns that skin.
    showGun(kWarden);  // keeps skin index 1, which Warden does not own
    click("selectButton");
    click("OnClickSelectaAndContinue");
    EXPECT_EQ(stored("SelectedVehicle"), kWarden);
    EXPECT_EQ(stored("WardenSelectedTexturePref"), 2);
    EXPECT_TRUE(
        engine.log().contains("armoury: skin 1 is not one Warden owns; its stored skin is kept"));
}

TEST_F(GarageTest, StoredSkinsDressTheSharedMaterialsAtStart) {
    store("LongshotSelectedTexturePref", 2);
    store("LongshotTexture2", 1);
    openArmoury(1);
    const Details& d = garage().details[kLongshot];
    ASSERT_EQ(d.GunMaterial.size(), 1u);
    // The mission draws the gun with the very same material object.
    EXPECT_EQ(d.GunMaterial[0], art::ArtLibrary::of(engine).material("gun_battle_rifle"));
    EXPECT_EQ(d.GunMaterial[0]->mainTexture, d.GunTexture[2]);
    EXPECT_EQ(garage().selectedTextureIndex, 2);
}

TEST_F(GarageTest, AStoredSkinBeyondTheGunsSkinsIsReportedAndLeftAlone) {
    // Warden has no skin 9, so the number must be caught before it is used to pick a texture.
    store("WardenSelectedTexturePref", 9);
    openArmoury(1);
    EXPECT_TRUE(engine.log().contains(
        "armoury: stored skin 9 of Warden does not exist; the gun keeps its look"));
}

TEST_F(GarageTest, TheListShowsSevenGunsAndScrollsToTheRest) {
    openArmoury(1);
    // One character per gun in list order, 1 for a visible row, so that a whole window of the list
    // is compared at once.
    const auto visible = [this] {
        std::string rows;
        for (int i = 0; i < 10; ++i)
            rows += shown("OnClickGunButton" + std::to_string(i)) ? '1' : '0';
        return rows;
    };
    EXPECT_EQ(visible(), "1111111000");
    // Each press moves the list by one row and only three of the ten rows are hidden, so the
    // fourth press checks that it stops at the end.
    for (int press = 0; press < 4; ++press) click("OnClickScrollDown");
    EXPECT_TRUE(clickSounding("Garage"));
    EXPECT_EQ(visible(), "0001111111");
    EXPECT_FLOAT_EQ(garage().scrollBarGuns->value(), 0.0f);
    click("OnClickScrollUp");
    EXPECT_EQ(visible(), "0011111110");
    // Gun 8 is the last visible row after scrolling back by one, so it can still be pressed.
    showGun(8);
    EXPECT_EQ(garage().selectedIndex, 8);
}

TEST_F(GarageTest, TheStandTurns) {
    openArmoury(1);
    engine::Entity* stand = engine.find("GunStand");
    // Kept by value, since the stand's own rotation goes on changing.
    const glm::quat before = stand->transform().rotation();
    run(1.0);
    EXPECT_NE(stand->transform().rotation(), before);
}

TEST_F(GarageTest, BackReturnsToTheLevelSelect) {
    openArmoury(1);
    click("OnClickBack");
    EXPECT_EQ(sceneName(), scenes::kLevelSelectName);
}

}  // namespace
}  // namespace game
