#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/ads/RewardedVideoReceiver.h"
#include "game/armoury/Details.h"
#include "game/core/GunCatalogue.h"

namespace engine {
class AudioSource;
class Entity;
class Image;
class ScrollBar;
class Text;
struct AsyncLoad;
}  // namespace engine

namespace game {

class GunTurntable;

// The armoury: the gun shop between the level select and the mission. It shows the guns
// with their property bars, recommends a gun and its upgrades for the chosen level, sells
// guns, skins, diamonds, upgrades and silencers, and takes the chosen gun into the mission.
// Every balance, flag and level is written to the store the moment it changes.
//
// Garage.cpp holds the start-up, the gun on show and the way on; GarageShop.cpp the
// purchases and the rewarded video; GarageUpgrades.cpp the upgrade panel.
class Garage : public RewardedVideoReceiver {
  public:
    // --- Catalogue, selection and recommendation
    engine::AudioSource* buttonClickSound = nullptr;
    std::vector<Details> details;
    std::vector<engine::Entity*> lockedUI;
    engine::Entity* selectButton = nullptr;
    engine::Entity* upgradeButton = nullptr;
    engine::Entity* priceTextObject = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* priceInDiamondText = nullptr;
    engine::Text* gunNameText = nullptr;  // the title of the gun on show
    engine::Text* availableCashText = nullptr;
    engine::Text* availableDiamondText = nullptr;
    // One button per gun; child 0 is its highlight, child 3 its "recommended" badge.
    engine::Entity* gunsScrollViewButtons = nullptr;
    engine::ScrollBar* scrollBarGuns = nullptr;
    // Child i holds the skin buttons of gun i; child 0 of a skin button is its lock.
    engine::Entity* textureParent = nullptr;
    // Shows the gun in hand on the stage, by weapon index (gun i is weapon i + 2).
    GunTurntable* playerWeaponsScript = nullptr;
    engine::Entity* mandatoryUpgradePanel = nullptr;
    engine::Text* mandatoryUpgradeHeadingText = nullptr;
    engine::Text* mandatoryUpgradeText = nullptr;
    engine::Entity* upgradeInfoPanel = nullptr;
    engine::Text* upgradeInfoText = nullptr;
    engine::Image* propertyBar = nullptr;
    engine::Image* propertyUpgradeBar = nullptr;
    engine::Image* scopeBar = nullptr;
    engine::Image* rangeBar = nullptr;
    engine::Image* stabilityBar = nullptr;
    engine::Image* magzineBar = nullptr;
    engine::Image* damageBar = nullptr;
    engine::Image* scopeUpgradeBar = nullptr;
    engine::Image* rangeUpgradeBar = nullptr;
    engine::Image* stabilityUpgradeBar = nullptr;
    engine::Image* magzineUpgradeBar = nullptr;
    engine::Image* damageUpgradeBar = nullptr;
    engine::Text* pointsText = nullptr;
    engine::Entity* loadingPanel = nullptr;
    engine::Image* loadingBar = nullptr;
    std::shared_ptr<engine::AsyncLoad> asyncOper;

    int selectedIndex = 0;
    int selectedTextureIndex = 0;
    int recommendedGunIndex = 0;
    float mandatoryUpgradeRequiredScope = 0;
    float mandatoryUpgradeRequiredRange = 0;
    float mandatoryUpgradeRequiredStability = 0;
    float mandatoryUpgradeRequiredMagzine = 0;
    float mandatoryUpgradeRequiredDamage = 0;
    float percentageText = 0;

    // --- Purchases
    int diamondPrice = 0;
    engine::Entity* purchasePanel = nullptr;
    engine::Text* purchaseTitleText = nullptr;
    engine::Text* purchaseStatementText = nullptr;
    engine::Entity* buyYesButton = nullptr;
    engine::Entity* buyYesButtonDiamond = nullptr;
    engine::Entity* buyYesButtonGunTexture = nullptr;
    engine::Entity* buyNoButton = nullptr;
    engine::Entity* isOkButton = nullptr;
    engine::ClipRef unlockSound;  // played by a short-lived sound object after a purchase
    engine::Text* rewardedVideoText = nullptr;
    int TextureIndexPurchased = 0;

    // --- Upgrades
    engine::Entity* upgradePanel = nullptr;
    engine::Text* scopePriceText = nullptr;
    engine::Text* scopeLevelText = nullptr;
    engine::Entity* scopeMaxUpgraded = nullptr;
    engine::Text* rangePriceText = nullptr;
    engine::Text* rangeLevelText = nullptr;
    engine::Entity* rangeMaxUpgraded = nullptr;
    engine::Text* stabilityPriceText = nullptr;
    engine::Text* stabilityLevelText = nullptr;
    engine::Entity* stabilityMaxUpgraded = nullptr;
    engine::Text* magzinePriceText = nullptr;
    engine::Text* magzineLevelText = nullptr;
    engine::Entity* magzineMaxUpgraded = nullptr;
    engine::Text* damagePriceText = nullptr;
    engine::Text* damageLevelText = nullptr;
    engine::Entity* damageMaxUpgraded = nullptr;
    engine::Text* silencerPriceText = nullptr;
    engine::Entity* enableSilencer = nullptr;
    engine::Entity* disableSilencer = nullptr;

    static constexpr int kVideoReward = 100;
    static constexpr double kStatusSeconds = 5.0;
    static constexpr double kUnlockSoundSeconds = 6.0;
    static constexpr float kBarSmoothing = 0.2f;
    // One upgrade level is worth this much of a bar.
    static constexpr float kBarPerLevel = 1.0f / 25.0f;
    static constexpr float kPointsSlack = 1e-3f;

    void onSceneStarted() override;
    void update() override;

    // Selection and the way on.
    void OnClickGunButton(int GunIndex);
    void OnClickNextButton();
    void OnClickPreviousButton();
    void OnClickSelect();
    void OnClickSelectaAndContinue();
    void OnClickSelectaAndContinueOk();
    void OnClickmandatoryUpgradePanelOk();
    void OnClickBack();
    void RecommendGun();
    void SetGunProperties();
    void LockHandler();
    void LockUIHandler();
    void SetLockedUI(bool SetAs);
    void PlayButtonClick();
    void SetMandatoryUpgradeValues(float scopeF, float rangeF, float stabilityF, float magzineF,
                                   float damageF);

    // Purchases and the rewarded video.
    void OnClickBuy();
    void OnBuyYes();
    void OnClickDiamond();
    void OnBuyYesDiamond();
    void OnClickGunTextureButton(int TextureIndex);
    void OnBuyYesTexture();
    void OnBuyNo();
    void OnClickWatchVideoFreeCoins();
    // The ad manager's answers while the armoury is the active scene (`videoCheck` is set
    // when the video is asked for).
    void GiveRewardedVideoReward() override;
    void VideoNotAvailable() override;
    void WatchFullVideo() override;
    void SetTextureOfGun(int TexIndex);
    void SetTextureOfGunStart();
    void TextureLockUIHandler();
    void TextureLockUIHandlerStart();
    void PlayUnlockSound();

    // Upgrades.
    void OnClickUpgrade();
    void OnClickUpgradeBack();
    void OnClickScopeUpgrade();
    void OnClickRangeUpgrade();
    void OnClickStabilityUpgrade();
    void OnClickMagzineUpgrade();
    void OnClickDamageUpgrade();
    void OnClickSilencerUpgrade();
    void UpgradeUIHandler();

    // The gun on show, or null when the catalogue is empty.
    const Details* gunOnShow() const;
    float requirement(GunProperty p) const;
    // The stored upgrade level of a property of the gun on show.
    int storedLevel(GunProperty p);

  private:
    engine::Routine LoadLevelLoadingProgress(int a);
    engine::Routine WaitForRewardedVideo();

    bool owned(const Details& gun);
    bool meetsRequirements(const Details& gun);
    void showGarageObject(int index, bool on);
    void moveSelection(int step);
    void setStatus(const std::string& message);
    // The dialog's button sets.
    enum class Dialog { GunConfirmation, DiamondConfirmation, SkinConfirmation, Acknowledge };
    void showDialog(Dialog dialog, const std::string& title, const std::string& body);
    void upgrade(GunProperty p);
    void showUpgradeRow(GunProperty p);
    int cash();
    int diamonds();
};

}  // namespace game
