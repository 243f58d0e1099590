/*
 * Brings the aiming display in line with the player's current weapon on each lateUpdate:
 * crosshair, scope, gun model, hit marker and ammo. The parts are worked out afresh from weapon
 * and player state, except that the gun model's renderers are cached per weapon. Scoped means a
 * sniper weapon with its zoom active, and it swaps crosshair and gun model for the scope picture.
 * Widgets left unassigned are skipped.
 */
#include "game/hud/AimingFeedback.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {

namespace {
const glm::vec4 kMarkerWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kMarkerHead{1.0f, 0.2f, 0.15f, 1.0f};
const glm::vec4 kAmmoLow{1.0f, 0.35f, 0.25f, 1.0f};

void setActive(engine::Entity* e, bool on) {
    if (e && e->activeSelf() != on) e->setActive(on);
}

// toupper is undefined for negative char values, hence the cast to unsigned char.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// The order of the tests decides: melee wins over the rest, and a sniper weapon with several
// projectiles gets the shotgun picture.
const char* crosshairFor(bool melee, bool sniper, int projectileCount) {
    if (melee) return "crosshair_dot";
    if (projectileCount > 1) return "crosshair_shotgun";
    if (sniper) return "crosshair_sniper";
    return "crosshair";
}

kit::WeaponBehavior* AimingFeedback::weapon() const {
    return player && player->PlayerWeaponsComponent
               ? player->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent
               : nullptr;
}

void AimingFeedback::lateUpdate() {
    kit::WeaponBehavior* w = weapon();
    const bool scopedNow = w && w->isSniper && w->zoomIsActive;
    showCrosshair(w, scopedNow);
    showScope(scopedNow);
    // The gun model would cover part of the scope's picture.
    if (modelOf_ != w && modelOf_) showGunModel(modelOf_, true);
    // With no hud assigned the gun counts as shown; a hidden hud hides the gun model too.
    const bool hudShown = !hud || hud->activeInHierarchy();
    showGunModel(w, hudShown && !scopedNow);
    showHitMarker();
    showAmmo(w);
}

void AimingFeedback::showCrosshair(const kit::WeaponBehavior* w, bool scopedNow) {
    if (!crosshair) return;
    const bool on = w && !scopedNow;
    setActive(&crosshair->entity(), on);
    if (on) crosshair->picture = crosshairFor(w->meleeActive, w->isSniper, w->projectileCount);
}

void AimingFeedback::showScope(bool on) {
    setActive(scopeView, on);
    if (!on || !scopePicture) return;
    engine::RectTransform* rt = scopePicture->rectTransform();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // A round scope as tall as the screen, black to the sides whatever the screen's shape.
    const engine::UiRect screen = canvas->rect();
    const float side = screen.height;
    rt->sizeDelta = {side, side};
    // On a 1920 by 1080 canvas each bar is (1920 - 1080) / 2 + 2 = 422 wide; a canvas narrower
    // than it is tall still gets 2.
    const float bar = std::max(0.0f, (screen.width - side) * 0.5f) + 2.0f;
    for (engine::Image* b : {scopeLeft, scopeRight})
        if (b && b->rectTransform())
            b->rectTransform()->sizeDelta = {bar, b->rectTransform()->sizeDelta->y};
}

// On a weapon change the new renderers are taken to be visible. lateUpdate therefore shows the old
// weapon's model before this call replaces the cache, since afterwards nothing here could turn it
// back on. Renderers are touched only when the wanted state differs from the last one.
void AimingFeedback::showGunModel(kit::WeaponBehavior* w, bool on) {
    if (w != modelOf_) {
        modelOf_ = w;
        model_ = w ? w->entity().getComponentsInChildren<engine::MeshRenderer>(true)
                   : std::vector<engine::MeshRenderer*>{};
        modelHidden_ = false;
    }
    if (modelHidden_ == !on) return;
    modelHidden_ = !on;
    for (engine::MeshRenderer* r : model_) r->setEnabled(on);
}

bool AimingFeedback::hitMarkerShown() const {
    return player && player->hitMarkerVisible();
}

bool AimingFeedback::headShotMarkerShown() const {
    return hitMarkerShown() && player->lastHitWasHead();
}

void AimingFeedback::showHitMarker() {
    if (!hitMarker) return;
    const bool on = hitMarkerShown();
    setActive(&hitMarker->entity(), on);
    if (!on) return;
    // player cannot be null here, because hitMarkerShown() has tested it.
    const bool head = player->lastHitWasHead();
    hitMarker->color = head ? kMarkerHead : kMarkerWhite;
    if (engine::RectTransform* rt = hitMarker->rectTransform()) {
        const float size = head ? headShotMarkerSize : hitMarkerSize;
        rt->sizeDelta = {size, size};
    }
}

void AimingFeedback::showAmmo(const kit::WeaponBehavior* w) {
    const bool gun = w && !w->meleeActive;
    if (ammoText) {
        setActive(&ammoText->entity(), gun);
        if (gun) {
            ammoText->text = std::to_string(w->bulletsLeft) + " / " + std::to_string(w->ammo);
            // This is integer division: a clip of 30 turns red at 6 bullets, a clip of 4 only when
            // empty.
            ammoText->color = w->bulletsLeft <= w->bulletsPerClip / 5 ? kAmmoLow : kMarkerWhite;
        }
    }
    const bool reloading = gun && w->reloading();
    if (reloadBar) {
        setActive(&reloadBar->entity(), reloading);
        if (reloading) reloadBar->fillAmount = w->reloadProgress();
    }
    if (!reloadText) return;
    // Left empty, this hides the text. A running reload takes precedence over the hints for an
    // empty clip.
    std::string say;
    if (reloading) {
        say = "RELOADING";
    } else if (gun && w->bulletsLeft == 0) {
        const kit::InputControl* in = player ? player->InputComponent : nullptr;
        say = w->ammo > 0 ? "RELOAD (" + upper(in ? in->bindings().reload : "r") + ")" : "NO AMMO";
    }
    setActive(&reloadText->entity(), !say.empty());
    reloadText->text = say;
}

// Goes by what is active in the hierarchy, so a crosshair under a hidden parent gives an empty
// string.
std::string AimingFeedback::crosshairPicture() const {
    return crosshair && crosshair->entity().activeInHierarchy() ? crosshair->picture.get() : "";
}

bool AimingFeedback::scoped() const {
    return scopeView && scopeView->activeInHierarchy();
}

}  // namespace game
