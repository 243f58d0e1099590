/*
 * Runs the armoury's gun on show from scene start to the mission. onSceneStarted works out the
 * recommendation and puts that gun on show; the click handlers then move selectedIndex, which the
 * panels, bars and store keys follow. Ownership, balances and levels are read from the store at
 * each use instead of being cached, so update shows a purchase on its next run. OnClickSelect is
 * the gate: it passes on only the recommended gun at its required levels to
 * OnClickSelectaAndContinue, which stores the choice and starts the next scene.
 */
#include "game/armoury/Garage.h"

#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "game/armoury/GarageTexts.h"
#include "game/armoury/GunRecommendation.h"
#include "game/armoury/GunTurntable.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SharedGameState.h"
#include "game/frontend/FrontEndAds.h"
#include "game/frontend/LoadingBar.h"

namespace game {

namespace texts = garage_texts;

namespace {

// Positions among a gun button's children in the scene; reordering them there would switch the
// wrong object.
constexpr int kHighlightChild = 0;
constexpr int kRecommendedBadgeChild = 3;

// The widget pointers start out null and may stay so; this helper and the two below let callers
// skip that check.
void setActive(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

engine::Entity* childOf(engine::Entity* parent, int i) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    return parent && i >= 0 ? parent->child(static_cast<size_t>(i)) : nullptr;
}

void setText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// The smoothing step every bar takes once a frame towards its target.
void approach(engine::Image* bar, float target) {
    if (!bar) return;
    // Closes a fifth of the remaining gap: from 0 towards 0.5 the bar goes to 0.1, then to 0.18,
    // with ever smaller steps.
    float fill = bar->fillAmount + (target - bar->fillAmount) * Garage::kBarSmoothing;
    // Land exactly: a bar that stops one float short would show one point too few.
    if (std::abs(target - fill) < 1e-5f) fill = target;
    bar->fillAmount = fill;
}

// SetGunProperties pairs this list with its two bar arrays by position, so the three must keep the
// same order.
constexpr std::array<GunProperty, kGunPropertyCount> kProperties = {
    GunProperty::Scope, GunProperty::Range, GunProperty::Stability, GunProperty::Magzine,
    GunProperty::Damage};

float baseBar(const Details& d, GunProperty p) {
    switch (p) {
        case GunProperty::Scope:
            return d.scopePropertyBarValue;
        case GunProperty::Range:
            return d.rangePropertyBarValue;
        case GunProperty::Stability:
            return d.stabilityPropertyBarValue;
        case GunProperty::Magzine:
            return d.magzinePropertyBarValue;
        case GunProperty::Damage:
            return d.damagePropertyBarValue;
    }
    return 0;
}

}  // namespace

const Details* Garage::gunOnShow() const {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(details.size())) return nullptr;
    // Points into details, so the result must not be kept across a change to that vector.
    return &details[static_cast<size_t>(selectedIndex)];
}

int Garage::cash() {
    return store().getInt(keys::kCurrentCash);
}
int Garage::diamonds() {
    return store().getInt(keys::kDiamond);
}

bool Garage::owned(const Details& gun) {
    // The catalogue's unlocked flag is not consulted here; LockHandler first turns it into a
    // stored 1.
    return store().getInt(keys::gunOwned(gun.name)) == 1;
}

int Garage::storedLevel(GunProperty p) {
    const Details* gun = gunOnShow();
    return gun ? store().getInt(gunPropertyKey(gun->name, p)) : 0;
}

float Garage::requirement(GunProperty p) const {
    switch (p) {
        case GunProperty::Scope:
            return mandatoryUpgradeRequiredScope;
        case GunProperty::Range:
            return mandatoryUpgradeRequiredRange;
        case GunProperty::Stability:
            return mandatoryUpgradeRequiredStability;
        case GunProperty::Magzine:
            return mandatoryUpgradeRequiredMagzine;
        case GunProperty::Damage:
            return mandatoryUpgradeRequiredDamage;
    }
    return 0;
}

void Garage::onSceneStarted() {
    if (store().getInt(keys::kSetRewardOnce) == 0) {
        // The flag without the diamond would lose the gift for good.
        engine::ProgressStore::Transaction together(store());
        store().setInt(keys::kSetRewardOnce, 1);
        store().setInt(keys::kDiamond, 1);
    }
    platform().setCursorLocked(false);
    time().timeScale = 1.0f;
    if (details.empty()) {
        log().error("armoury: no guns to show (the gun catalogue did not load)");
        return;
    }
    SetMandatoryUpgradeValues(0, 0, 0, 0, 0);
    // Has to come before the selection below, which takes over the recommendedGunIndex it sets.
    RecommendGun();
    selectedIndex = recommendedGunIndex;
    // Goes through the whole list instead of switching on one gun, so objects the scene left
    // active are hidden too.
    for (int i = 0; i < static_cast<int>(details.size()); ++i)
        showGarageObject(i, i == selectedIndex);
    // Starts from the skin stored for this gun; OnClickSelectaAndContinue later checks the index
    // again before storing it.
    if (const Details* gun = gunOnShow())
        selectedTextureIndex = store().getInt(keys::gunSelectedTexturePref(gun->name));
    setActive(childOf(childOf(gunsScrollViewButtons, selectedIndex), kHighlightChild), true);
    if (playerWeaponsScript)
        playerWeaponsScript->SelectWeapon(selectedIndex + GunTurntable::kFirstGunWeapon, false,
                                          false);
    // Ownership of the free guns must be stored before LockUIHandler reads it, or a free gun would
    // come up as locked on the first visit.
    LockHandler();
    LockUIHandler();
    TextureLockUIHandlerStart();
    SetTextureOfGunStart();
}

void Garage::SetMandatoryUpgradeValues(float scopeF, float rangeF, float stabilityF, float magzineF,
                                       float damageF) {
    mandatoryUpgradeRequiredScope = scopeF;
    mandatoryUpgradeRequiredRange = rangeF;
    mandatoryUpgradeRequiredStability = stabilityF;
    mandatoryUpgradeRequiredMagzine = magzineF;
    mandatoryUpgradeRequiredDamage = damageF;
}

void Garage::RecommendGun() {
    recommendedGunIndex = 0;
    SetMandatoryUpgradeValues(0, 0, 0, 0, 0);
    // The level chosen for the mission decides the gun, its five required levels and where the
    // button list is scrolled to.
    const GunRecommendation r = GunRecommendation::forLevel(missionState(*this).LevelNo);
    recommendedGunIndex = r.gun;
    SetMandatoryUpgradeValues(r.scope, r.range, r.stability, r.magzine, r.damage);
    if (scrollBarGuns) scrollBarGuns->setValue(r.scroll);
    setActive(childOf(childOf(gunsScrollViewButtons, recommendedGunIndex), kRecommendedBadgeChild),
              true);
    // The recommendation is not tied to the size of the catalogue. With too few guns the index and
    // requirements stay set, but there is no gun whose levels could be checked.
    if (recommendedGunIndex >= static_cast<int>(details.size())) return;
    if (!meetsRequirements(details[static_cast<size_t>(recommendedGunIndex)])) {
        setText(mandatoryUpgradeHeadingText, texts::kUpgradeWeaponHeading);
        setText(mandatoryUpgradeText, texts::kUpgradeWeaponWarning);
        setActive(mandatoryUpgradePanel, true);
    }
}

// Works on the gun passed in, which need not be the one on show. Only a requirement above the
// stored level fails: with 3 required, level 3 passes and level 2 does not, and a requirement of 0
// asks for no upgrade.
bool Garage::meetsRequirements(const Details& gun) {
    // Scope, Range, Magzine, Stability, Damage: the order the check has always used.
    for (GunProperty p : {GunProperty::Scope, GunProperty::Range, GunProperty::Magzine,
                          GunProperty::Stability, GunProperty::Damage})
        if (requirement(p) > static_cast<float>(store().getInt(gunPropertyKey(gun.name, p))))
            return false;
    return true;
}

// Writes only where 0 is stored, so running it again changes nothing for guns already marked as
// owned.
void Garage::LockHandler() {
    for (const Details& gun : details)
        if (gun.unlocked && store().getInt(keys::gunOwned(gun.name)) == 0)
            store().setInt(keys::gunOwned(gun.name), 1);
}

void Garage::LockUIHandler() {
    const Details* gun = gunOnShow();
    if (!gun) return;
    setText(gunNameText, gun->title);
    setText(priceText, texts::price(gun->price));
    setText(priceInDiamondText, texts::priceInDiamond(gun->priceInDiamond));
    engine::Entity* skins = childOf(textureParent, selectedIndex);
    // Each widget switched in one branch is switched the opposite way in the other, so nothing is
    // left over from the gun shown before. A widget added to one branch needs its counterpart in
    // the other.
    if (owned(*gun)) {
        setActive(selectButton, true);
        setActive(upgradeButton, true);
        setActive(priceTextObject, false);
        SetLockedUI(false);
        UpgradeUIHandler();
        setActive(skins, true);
    } else {
        setActive(selectButton, false);
        setActive(upgradeButton, false);
        setActive(priceTextObject, true);
        SetLockedUI(true);
        setActive(skins, false);
    }
}

void Garage::SetLockedUI(bool SetAs) {
    for (engine::Entity* e : lockedUI) setActive(e, SetAs);
}

void Garage::PlayButtonClick() {
    if (buttonClickSound) buttonClickSound->play();
}

void Garage::update() {
    setText(availableCashText, std::to_string(cash()));
    setText(availableDiamondText, std::to_string(diamonds()));
    SetGunProperties();
}

// Moves each bar one step towards its target, so it has to run every frame. With a base of 0.4 and
// level 2 the bar heads for 0.4 + 2 * 0.04 = 0.48; if the gun is the recommended one and needs
// level 4, its preview heads for 0.56. On other guns the preview has the same target as the bar.
void Garage::SetGunProperties() {
    const Details* gun = gunOnShow();
    if (!gun) return;
    const bool recommended = selectedIndex == recommendedGunIndex;
    const std::array<engine::Image*, kGunPropertyCount> bars = {scopeBar, rangeBar, stabilityBar,
                                                                magzineBar, damageBar};
    const std::array<engine::Image*, kGunPropertyCount> previews = {
        scopeUpgradeBar, rangeUpgradeBar, stabilityUpgradeBar, magzineUpgradeBar, damageUpgradeBar};
    float levels = 0;
    float required = 0;
    for (size_t k = 0; k < kProperties.size(); ++k) {
        const GunProperty p = kProperties[k];
        const float base = baseBar(*gun, p);
        const auto level = static_cast<float>(storedLevel(p));
        levels += level;
        required += requirement(p);
        approach(previews[k], base + (recommended ? requirement(p) : level) * kBarPerLevel);
        approach(bars[k], base + level * kBarPerLevel);
    }
    // The overall bar counts the levels of the five properties together: a base of 0.3 with levels
    // 1, 2, 0, 0 and 1 heads for 0.3 + 4 * 0.04 = 0.46.
    const float overall = gun->objectPropertyBarValue;
    approach(propertyUpgradeBar, overall + (recommended ? required : levels) * kBarPerLevel);
    approach(propertyBar, overall + levels * kBarPerLevel);
    // Reads the moving bar, not its target, so the points count along with it. Without a bar the
    // last value stays.
    if (propertyBar) percentageText = propertyBar->fillAmount * 100.0f;
    // A hair of slack before truncating: 0.46 of a bar is 46 points, though in floats it
    // comes out a millionth short.
    setText(pointsText, std::to_string(static_cast<int>(percentageText + kPointsSlack)));
}

void Garage::showGarageObject(int index, bool on) {
    if (index >= 0 && index < static_cast<int>(details.size()))
        setActive(details[static_cast<size_t>(index)].garageObject, on);
}

void Garage::OnClickGunButton(int GunIndex) {
    PlayButtonClick();
    // A bad index still gets the click sound but leaves the selection as it was.
    if (GunIndex < 0 || GunIndex >= static_cast<int>(details.size())) return;
    // The old gun's highlight and skins are found through selectedIndex, so they must go off
    // before it changes.
    setActive(childOf(childOf(gunsScrollViewButtons, selectedIndex), kHighlightChild), false);
    setActive(childOf(textureParent, selectedIndex), false);
    selectedIndex = GunIndex;
    setActive(childOf(childOf(gunsScrollViewButtons, selectedIndex), kHighlightChild), true);
    if (owned(details[static_cast<size_t>(selectedIndex)]))
        setActive(childOf(textureParent, selectedIndex), true);
    LockUIHandler();
    if (playerWeaponsScript)
        playerWeaponsScript->SelectWeapon(GunIndex + GunTurntable::kFirstGunWeapon, false, false);
}

void Garage::moveSelection(int step) {
    PlayButtonClick();
    // Must precede the remainder below, which would otherwise divide by zero.
    if (details.empty()) return;
    const int count = static_cast<int>(details.size());
    showGarageObject(selectedIndex, false);
    // Wraps at both ends. The remainder keeps the sign of a negative number, so count is added
    // before taking it again: with 5 guns, index 0 and step -1 give -1, then 4; index 4 and step
    // +1 give 0.
    selectedIndex = ((selectedIndex + step) % count + count) % count;
    showGarageObject(selectedIndex, true);
    LockUIHandler();
}

void Garage::OnClickNextButton() {
    moveSelection(+1);
}
void Garage::OnClickPreviousButton() {
    moveSelection(-1);
}

void Garage::OnClickSelect() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    // The gun is checked before its levels, so another gun gets the hint about the recommended one
    // however far it is upgraded. Both hints share one panel.
    if (selectedIndex == recommendedGunIndex) {
        if (meetsRequirements(*gun)) {
            OnClickSelectaAndContinue();
            return;
        }
        setText(upgradeInfoText, texts::kHintUpgrade);
    } else {
        setText(upgradeInfoText, texts::kHintRecommendedGun);
    }
    setActive(upgradeInfoPanel, true);
}

void Garage::OnClickSelectaAndContinueOk() {
    PlayButtonClick();
    setActive(upgradeInfoPanel, false);
}

void Garage::OnClickSelectaAndContinue() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    // Despite the key's name, the value stored is the gun's index in details.
    store().setInt(keys::kSelectedVehicle, selectedIndex);
    // The skin index is carried over from whichever gun was on show before; only store it
    // when it is a skin this gun has and owns, or the mission would dress the gun in a skin
    // nobody paid for (or one it does not have).
    const int skin = selectedTextureIndex;
    // Skin 0 needs no purchase. For a gun with 3 skin prices, 1 and 2 pass if the store holds a 1
    // for them, while 3 is refused without a lookup.
    const bool ownsSkin =
        skin == 0 || (skin > 0 && skin < static_cast<int>(gun->texturePrice.size()) &&
                      store().getInt(keys::gunTexture(gun->name, skin)) == 1);
    if (ownsSkin)
        store().setInt(keys::gunSelectedTexturePref(gun->name), skin);
    else
        log().warning("armoury: skin " + std::to_string(skin) + " is not one " + gun->name +
                      " owns; its stored skin is kept");
    // The choice is stored before the load starts. The next scene is found by its place in the
    // scene list, so the mission has to follow the armoury there.
    startRoutine(LoadLevelLoadingProgress(scenes().activePosition() + 1));
}

engine::Routine Garage::LoadLevelLoadingProgress(int a) {
    // Shown before the load is requested, so the bar is up while the routine waits on it.
    setActive(loadingPanel, true);
    asyncOper = scenes().loadAsync(a);
    co_await LoadingBar::follow(asyncOper, loadingBar);
}

void Garage::OnClickmandatoryUpgradePanelOk() {
    PlayButtonClick();
    setActive(mandatoryUpgradePanel, false);
}

void Garage::OnClickBack() {
    // The outcome of the ad call is not looked at; the way back to the preceding scene in the list
    // does not depend on an ad having been shown.
    FrontEndAds::showVistaAd(engine());
    PlayButtonClick();
    scenes().load(scenes().activePosition() - 1);
}

}  // namespace game
