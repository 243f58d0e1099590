#include "game/armoury/GunTurntable.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void GunTurntable::update() {
    // Real time, so the stand keeps turning whatever the game's time scale.
    transform().rotate({0.0f, degreesPerSecond * time().screenDeltaTime(), 0.0f});
}

void GunTurntable::SelectWeapon(int weaponIndex, bool /*throwGrenade*/, bool /*throwKnife*/) {
    shownWeapon_ = weaponIndex;
    const int gun = weaponIndex - kFirstGunWeapon;
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i]) models[i]->setActive(static_cast<int>(i) == gun);
}

}  // namespace game
