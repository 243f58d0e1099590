#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Entity;
class Image;
class MeshRenderer;
class Text;
}  // namespace engine

namespace kit {
class FPSPlayer;
class WeaponBehavior;
}  // namespace kit

namespace game {

// What tells the player where the gun points and how the shooting goes: a crosshair that
// suits the gun in hand (a scoped rifle hides it and shows its scope while zoomed, with the
// gun model out of the way), a hit marker (larger and red on a head), the rounds in the
// magazine and in reserve, and the reload under way.
class AimingFeedback : public engine::Component {
  public:
    kit::FPSPlayer* player = nullptr;
    // While the mission hides its HUD (the bullet camera, the victory sequence) the gun in
    // hand is hidden too.
    engine::Entity* hud = nullptr;
    engine::Image* crosshair = nullptr;
    engine::Entity* scopeView = nullptr;  // the scope picture with black bars beside it
    engine::Image* scopePicture = nullptr;
    engine::Image* scopeLeft = nullptr;
    engine::Image* scopeRight = nullptr;
    engine::Image* hitMarker = nullptr;
    engine::Text* ammoText = nullptr;
    engine::Text* reloadText = nullptr;
    engine::Image* reloadBar = nullptr;
    float hitMarkerSize = 56.0f;
    float headShotMarkerSize = 90.0f;

    void lateUpdate() override;

    // What the player sees, for the report.
    std::string crosshairPicture() const;  // empty when no crosshair shows
    bool scoped() const;
    bool hitMarkerShown() const;
    bool headShotMarkerShown() const;

  private:
    kit::WeaponBehavior* weapon() const;
    void showCrosshair(const kit::WeaponBehavior* w, bool scopedNow);
    void showScope(bool on);
    void showGunModel(kit::WeaponBehavior* w, bool on);
    void showHitMarker();
    void showAmmo(const kit::WeaponBehavior* w);

    kit::WeaponBehavior* modelOf_ = nullptr;
    std::vector<engine::MeshRenderer*> model_;
    bool modelHidden_ = false;
};

// The crosshair picture that suits a gun: a dot for the knife, a ring for a shotgun, a fine
// cross for a scoped rifle, an open cross for the rest.
const char* crosshairFor(bool melee, bool sniper, int projectileCount);

}  // namespace game
