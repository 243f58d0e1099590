#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Entity;
}

namespace game {

// The armoury's stage: a slowly turning stand that shows one gun model at a time. It also
// takes the select-weapon call the screen makes for the gun in hand, by weapon index as the
// kit numbers them (0 no weapon, 1 the knife, gun i at i + 2).
class GunTurntable : public engine::Component {
  public:
    static constexpr int kFirstGunWeapon = 2;
    float degreesPerSecond = 24.0f;
    std::vector<engine::Entity*> models;  // gun i's model; each gun's garageObject

    void update() override;
    // Shows the gun of that weapon index and hides the others; the throw flags are the
    // kit's and do nothing on a stand.
    void SelectWeapon(int weaponIndex, bool throwGrenade = false, bool throwKnife = false);
    int shownWeapon() const { return shownWeapon_; }

  private:
    int shownWeapon_ = -1;
};

}  // namespace game
