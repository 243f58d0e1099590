#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Entity;
}

namespace kit {

class WeaponBehavior;
class InputControl;
class FPSPlayer;

// The player's weapons in a fixed order: entry 0 is empty hands, entry 1 the
// knife, entry i + 2 the gun of catalogue index i. One entry is in hand at a
// time; switching lowers the old one and raises the new one. A thrown grenade
// is an off-hand action: the weapon in hand waits while it is thrown.
class PlayerWeapons : public engine::Component {
  public:
    std::vector<engine::Entity*> weaponOrder;
    int currentWeapon = 0;
    int firstWeapon = 0;      // entry in hand when the scene starts
    float switchTime = 0.3f;  // seconds to lower one weapon and raise the next
    WeaponBehavior* CurrentWeaponBehaviorComponent = nullptr;

    // Off-hand throw: one flag while the throw runs, one while the weapon is put away for it.
    bool offhandThrowActive = false;
    bool pullGrenadeState = false;
    int grenadesLeft = 3;
    float throwSpeed = 14.0f;
    float throwTime = 0.5f;
    // Makes a thrown grenade (the game's grenade template).
    std::function<void(engine::Entity&)> grenadeTemplate;

    WeaponBehavior* weaponBehavior(int index) const;
    // Starts the switch routine; ignored for an unknown entry or while switching.
    void SelectWeapon(int index);
    // The entry `step` places after (or before) the one in hand.
    int nextEntry(int step) const;
    bool switching() const { return switching_; }
    // Throws a grenade from the camera if one is left. Returns the grenade.
    engine::Entity* ThrowGrenade();

    void onSceneStarted() override;
    void update() override;

  private:
    engine::Routine selectWeaponRoutine(int index);
    engine::Routine throwRoutine();
    void show(int index);

    InputControl* input_ = nullptr;
    FPSPlayer* player_ = nullptr;
    bool switching_ = false;
};

}  // namespace kit
