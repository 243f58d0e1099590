/*
 * Sells in two steps through one panel: a click handler compares the price with the balance and
 * asks through showDialog, then the matching yes handler writes the purchase to the store and
 * turns the same panel into an acknowledgement. The yes handlers charge without comparing again,
 * so they depend on the click handler having run first. TextureIndexPurchased carries a skin from
 * its click to its yes, while selectedTextureIndex is the skin on show. The rewarded video takes a
 * separate path, through videoCheck and a status line that a routine empties after a delay.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/armoury/Garage.h"
#include "game/armoury/GarageTexts.h"
#include "game/core/ProgressKeys.h"
#include "game/frontend/FrontEndAds.h"

// The armoury's purchases: guns, skins and diamonds through the one confirmation panel, and
// cash for a rewarded video. Where a purchase both gives and takes, the item is written
// first: a game killed between the two writes then never keeps the money without the item.

namespace game {

namespace texts = garage_texts;

namespace {

void setActive(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

// Returns null for a null parent or a negative index, so lookups can be nested and the result
// handed to setActive without tests in between. The sign is tested before the cast, which would
// turn -1 into a huge index.
engine::Entity* childOf(engine::Entity* parent, int i) {
    return parent && i >= 0 ? parent->child(static_cast<size_t>(i)) : nullptr;
}

}  // namespace

// Sets up the panel's content but does not open it: the click handlers activate purchasePanel
// afterwards, and the yes handlers reuse the panel that is already open. Each confirmation has its
// own yes button, so the button pressed decides which handler runs.
void Garage::showDialog(Dialog dialog, const std::string& title, const std::string& body) {
    if (purchaseTitleText) purchaseTitleText->text = title;
    if (purchaseStatementText) purchaseStatementText->text = body;
    setActive(buyYesButton, dialog == Dialog::GunConfirmation);
    setActive(buyYesButtonDiamond, dialog == Dialog::DiamondConfirmation);
    setActive(buyYesButtonGunTexture, dialog == Dialog::SkinConfirmation);
    setActive(buyNoButton, dialog != Dialog::Acknowledge);
    setActive(isOkButton, dialog == Dialog::Acknowledge);
}

// Holding exactly the price is enough. With 700 cash and 4 diamonds against a price of 1000 and 2,
// the third branch reports 300 cash missing. Once the first two tests fail exactly one currency is
// short, so the last branch needs no test.
void Garage::OnClickBuy() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    const int c = cash();
    const int d = diamonds();
    const int p = gun->price;
    const int q = gun->priceInDiamond;
    if (c >= p && d >= q)
        showDialog(Dialog::GunConfirmation, texts::kConfirmation, texts::kConfirmGun);
    else if (c < p && d < q)
        showDialog(Dialog::Acknowledge, texts::kInsufficientCashAndDiamond,
                   texts::missingCashAndDiamond(p - c, q - d));
    else if (c < p)
        showDialog(Dialog::Acknowledge, texts::kInsufficientCash, texts::missingCashForGun(p - c));
    else
        showDialog(Dialog::Acknowledge, texts::kInsufficientDiamond,
                   texts::missingDiamondForGun(q - d));
    setActive(purchasePanel, true);
}

// A gun priced at 5000 cash and 3 diamonds lowers the counters by 5000 and 2, since one diamond
// comes back; OnClickBuy still asks for all 3 up front.
void Garage::OnBuyYes() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun) return;
    {
        // The gun, its price and the diamond it pays back stand or fall together.
        engine::ProgressStore::Transaction purchase(store());
        store().setInt(keys::gunOwned(gun->name), 1);
        keys::raiseCounter(store(), keys::kCurrentCash, -gun->price);
        keys::raiseCounter(store(), keys::kDiamond, -gun->priceInDiamond);
        LockUIHandler();
        // Every gun bought pays one diamond back.
        keys::raiseCounter(store(), keys::kDiamond, 1);
    }
    showDialog(Dialog::Acknowledge, texts::kCongratulations, texts::kGunPurchased);
    PlayUnlockSound();
}

void Garage::OnClickDiamond() {
    PlayButtonClick();
    const int c = cash();
    if (c < diamondPrice)
        showDialog(Dialog::Acknowledge, texts::kInsufficientCash,
                   texts::missingCashForDiamond(diamondPrice - c));
    else
        showDialog(Dialog::DiamondConfirmation, texts::kConfirmation,
                   texts::confirmDiamond(diamondPrice));
    setActive(purchasePanel, true);
}

void Garage::OnBuyYesDiamond() {
    PlayButtonClick();
    {
        // The inner block ends the transaction before the acknowledgement and the sound, so the
        // player is congratulated only after the writes.
        engine::ProgressStore::Transaction purchase(store());
        keys::raiseCounter(store(), keys::kDiamond, 1);
        keys::raiseCounter(store(), keys::kCurrentCash, -diamondPrice);
        LockUIHandler();
    }
    showDialog(Dialog::Acknowledge, texts::kCongratulations, texts::kDiamondPurchased);
    PlayUnlockSound();
}

void Garage::OnClickGunTextureButton(int TextureIndex) {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun || TextureIndex < 0 || TextureIndex >= static_cast<int>(gun->texturePrice.size()))
        return;
    // Skin 0 counts as owned without a look at the store; any other skin needs a nonzero key.
    if (TextureIndex == 0 || store().getInt(keys::gunTexture(gun->name, TextureIndex)) != 0) {
        // Only shown for now; the choice is stored when the player goes on with this gun.
        selectedTextureIndex = TextureIndex;
        SetTextureOfGun(TextureIndex);
        return;
    }
    const int t = gun->texturePrice[static_cast<size_t>(TextureIndex)];
    const int c = cash();
    if (c < t) {
        showDialog(Dialog::Acknowledge, texts::kInsufficientCash,
                   texts::missingCashForTexture(t - c, t));
    } else {
        showDialog(Dialog::SkinConfirmation, texts::kConfirmation, texts::confirmTexture(t));
        // The yes button passes no index, so the skin asked about is remembered here for
        // OnBuyYesTexture.
        TextureIndexPurchased = TextureIndex;
    }
    setActive(purchasePanel, true);
}

// The remembered index is checked against the gun on show now, because price lists may differ in
// length from gun to gun.
void Garage::OnBuyYesTexture() {
    PlayButtonClick();
    const Details* gun = gunOnShow();
    if (!gun || TextureIndexPurchased < 0 ||
        TextureIndexPurchased >= static_cast<int>(gun->texturePrice.size()))
        return;
    // Must be set before TextureLockUIHandler runs, which reads it to find the lock to hide.
    selectedTextureIndex = TextureIndexPurchased;
    // Skin 0 is free and has no key; buying it (never offered) takes nothing.
    if (selectedTextureIndex > 0) {
        engine::ProgressStore::Transaction purchase(store());
        store().setInt(keys::gunTexture(gun->name, selectedTextureIndex), 1);
        keys::raiseCounter(store(), keys::kCurrentCash,
                           -gun->texturePrice[static_cast<size_t>(selectedTextureIndex)]);
    }
    TextureLockUIHandler();
    showDialog(Dialog::Acknowledge, texts::kCongratulations, texts::kTexturePurchased);
    SetTextureOfGun(selectedTextureIndex);
    PlayUnlockSound();
}

void Garage::OnBuyNo() {
    PlayButtonClick();
    setActive(purchasePanel, false);
}

// The bound here is the texture list, not the price list the click handler checks; an index
// without a texture leaves the materials as they are.
void Garage::SetTextureOfGun(int TexIndex) {
    const Details* gun = gunOnShow();
    if (!gun || TexIndex < 0 || TexIndex >= static_cast<int>(gun->GunTexture.size())) return;
    for (const engine::MaterialRef& m : gun->GunMaterial)
        if (m) m->mainTexture = gun->GunTexture[static_cast<size_t>(TexIndex)];
}

// Applies the stored skin to every gun, not just the one on show. A gun with no textures fails the
// range test even for skin 0, so it is logged and skipped.
void Garage::SetTextureOfGunStart() {
    for (const Details& gun : details) {
        const int skin = store().getInt(keys::gunSelectedTexturePref(gun.name));
        if (skin < 0 || skin >= static_cast<int>(gun.GunTexture.size())) {
            log().warning("armoury: stored skin " + std::to_string(skin) + " of " + gun.name +
                          " does not exist; the gun keeps its look");
            continue;
        }
        for (const engine::MaterialRef& m : gun.GunMaterial)
            if (m) m->mainTexture = gun.GunTexture[static_cast<size_t>(skin)];
    }
}

// Child 0 of a skin's entry is its lock. The entry is found by gun, then by skin, so both selected
// indices must already name the skin just bought.
void Garage::TextureLockUIHandler() {
    engine::Entity* group = childOf(textureParent, selectedIndex);
    setActive(childOf(childOf(group, selectedTextureIndex), 0), false);
}

// Relies on the children of textureParent standing in the same order as details, and on each
// group's children standing in skin order. Skin 0 never shows a lock.
void Garage::TextureLockUIHandlerStart() {
    for (int i = 0; i < static_cast<int>(details.size()); ++i) {
        engine::Entity* group = childOf(textureParent, i);
        if (!group) continue;
        const std::string& name = details[static_cast<size_t>(i)].name;
        for (int k = 0; k < static_cast<int>(group->childCount()); ++k) {
            const bool locked = k >= 1 && store().getInt(keys::gunTexture(name, k)) == 0;
            setActive(childOf(childOf(group, k), 0), locked);
        }
    }
}

// Each sound gets an entity of its own, handed to destroy with a delay so that purchases do not
// pile up entities in the scene.
void Garage::PlayUnlockSound() {
    if (!unlockSound) return;
    engine::Entity& e = scene().spawn("unlockSound", [this](engine::Entity& s) {
        auto& source = s.addComponent<engine::AudioSource>();
        source.clip = unlockSound;
        source.playOnAwake = true;
    });
    engine().destroy(e, static_cast<float>(kUnlockSoundSeconds));
}

void Garage::OnClickWatchVideoFreeCoins() {
    PlayButtonClick();
    // Set before the request, so that an answer arriving during the call is already recognised as
    // belonging to this screen.
    videoCheck = true;
    FrontEndAds::showRewardedVideo(engine());
}

// Every call pays kVideoReward, so it must be called once for each video earned.
void Garage::GiveRewardedVideoReward() {
    setStatus(texts::kRewardGiven);
    keys::raiseCounter(store(), keys::kCurrentCash, kVideoReward);
}

void Garage::VideoNotAvailable() {
    // Ignores the report unless a video was asked for here, and clearing the flag lets one request
    // produce one message at most.
    if (!videoCheck) return;
    videoCheck = false;
    setStatus(texts::kVideoNotAvailable);
}

void Garage::WatchFullVideo() {
    setStatus(texts::kWatchFullVideo);
}

void Garage::setStatus(const std::string& message) {
    if (rewardedVideoText) rewardedVideoText->text = message;
    startRoutine(WaitForRewardedVideo());
}

// Waits for a fixed time, not for the video, and then empties the status line.
engine::Routine Garage::WaitForRewardedVideo() {
    co_await engine::wait(kStatusSeconds);
    if (rewardedVideoText) rewardedVideoText->text = "";
}

}  // namespace game
