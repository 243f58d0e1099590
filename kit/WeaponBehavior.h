#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Entity;
class MeshRenderer;
}  // namespace engine

namespace kit {

class FPSPlayer;
class PlayerWeapons;
class CameraControl;
class InputControl;
class HitZone;
class AI;
class WeaponBehavior;

// A shot of the player's that met a living character's hit zone.
struct LivingHit {
    WeaponBehavior& weapon;
    const engine::RaycastHit& hit;
    HitZone& zone;
    AI& brain;
    glm::vec3 direction;
    bool head;
};

// One of the player's weapons: firing (hitscan, one ray per pellet), the
// magazine and reloading, zoom and recoil. A melee weapon swings at arm's reach.
// Stored upgrades: `magazineUpgradeKey` holds a level 1..5 that adds to the
// three magazine counts; `rangeUpgradeKey` holds a level that adds 10 to a
// sniper's range per level.
class WeaponBehavior : public engine::Component {
  public:
    std::string gunName;
    float damage = 25.0f;
    float range = 150.0f;
    float fireRate = 0.12f;  // seconds between shots
    bool semiAuto = false;
    int projectileCount = 1;
    float pelletSpread = 0.04f;  // spread of shotgun pellets
    bool silentShots = false;
    bool meleeActive = false;
    bool isSniper = false;
    float force = 2.0f;  // impulse on loose bodies a shot hits

    int bulletsLeft = 30;
    int bulletsPerClip = 30;
    int bulletsToReload = 30;  // rounds put in by one reload
    int ammo = 999;            // spare rounds
    float reloadTime = 1.5f;

    float zoomFOV = 30.0f;
    bool zoomIsActive = false;
    float recoilAmount = 1.2f;  // degrees the view kicks up per shot

    float tracerDist = 1.0f;      // tracers start this far ahead of the muzzle
    float tracerDistSwim = 0.5f;  // bubbles start this far behind the muzzle under water
    engine::LayerMask shotMask;
    engine::ClipRef fireSound;
    engine::Entity* muzzle = nullptr;
    engine::Entity* muzzleFlash = nullptr;  // its renderer shows for `flashTime` after a shot
    float flashTime = 0.05f;

    // What the game adds: the slow-motion bullet setting and its template.
    bool enableSlowMotionEffect = false;
    std::function<void(engine::Entity&)> slowMotionBullet;
    // Progress store keys of this gun's upgrades (empty: none).
    std::string magazineUpgradeKey;
    std::string rangeUpgradeKey;

    // Hooks. A shot on a living character's zone asks `onLivingCharacterHit`
    // first when the weapon may start the slow-motion bullet: true means the
    // game took the shot over. Otherwise the zone takes the damage, and a head
    // hit by anything but the knife calls `onHeadShot`.
    std::function<bool(LivingHit&)> onLivingCharacterHit;
    std::function<void(WeaponBehavior&, HitZone&)> onHeadShot;

    FPSPlayer* FPSPlayerComponent = nullptr;
    PlayerWeapons* PlayerWeaponsComponent = nullptr;
    CameraControl* CameraControlComponent = nullptr;

    WeaponBehavior();

    // Fires now if the weapon may (loaded, not reloading, interval passed).
    bool Fire();
    void Reload();
    void cancelReload();
    bool reloading() const { return reloading_; }
    // 0..1 through the reload under way (0 when none).
    float reloadProgress() const;
    double shootStartTime() const { return shootStartTime_; }
    // The last shot's nearest hit, if it met something.
    const engine::RaycastHit* lastHit() const { return hasLastHit_ ? &lastHit_ : nullptr; }
    bool isCurrent() const;

    void onSceneStarted() override;
    void update() override;
    void lateUpdate() override;
    void onDisabled() override;

  private:
    void applyUpgrades();
    void shoot(glm::vec3 direction);
    void handleHit(const engine::RaycastHit& hit, glm::vec3 origin, glm::vec3 direction);
    void alertListeners(glm::vec3 from);
    void showFlashFading(engine::MeshRenderer& flash);
    engine::Routine reloadRoutine();

    InputControl* input_ = nullptr;
    std::vector<engine::RaycastHit> hits_;
    engine::RaycastHit lastHit_;
    bool hasLastHit_ = false;
    bool reloading_ = false;
    double reloadStartTime_ = 0.0;
    engine::Component::RoutineId reloadId_ = 0;
    double shootStartTime_ = -1e9;
    unsigned shotsFired_ = 0;
    float normalFOV_ = 0.0f;
};

}  // namespace kit
