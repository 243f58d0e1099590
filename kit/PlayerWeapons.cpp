/*
 * Turns the frame's controls into weapon changes and grenade throws. Both run as routines over
 * several frames, and the flags they set while running keep a second change or a second throw from
 * starting.
 */
#include "kit/PlayerWeapons.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/RigidBody.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"
#include "kit/WeaponBehavior.h"

namespace kit {

// Null for an index out of range, an empty slot or an entry without a behaviour, such as the empty
// hands.
WeaponBehavior* PlayerWeapons::weaponBehavior(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
    engine::Entity* e = weaponOrder[static_cast<size_t>(index)];
    return e ? e->getComponent<WeaponBehavior>() : nullptr;
}

// Leaves only the chosen entry active. It does not check the index; the callers do.
void PlayerWeapons::show(int index) {
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (weaponOrder[i]) weaponOrder[i]->setActive(static_cast<int>(i) == index);
    currentWeapon = index;
    CurrentWeaponBehaviorComponent = weaponBehavior(index);
}

void PlayerWeapons::onSceneStarted() {
    player_ = FPSPlayer::find(engine());
    input_ = player_ ? player_->InputComponent : nullptr;
    show(firstWeapon >= 0 && firstWeapon < static_cast<int>(weaponOrder.size()) ? firstWeapon : 0);
}

int PlayerWeapons::nextEntry(int step) const {
    // Stepping runs through the knife and the guns; empty hands are chosen only by number.
    const int n = static_cast<int>(weaponOrder.size());
    // With no gun there is nothing to step to; SelectWeapon ignores the current entry.
    if (n <= 2) return currentWeapon;
    int i = currentWeapon;
    do {
        // Adding n keeps a backward step from going negative: of 4 entries, stepping back from 1
        // gives 0, which is skipped, then 3.
        i = (i + step + n) % n;
    } while (i == 0);
    return i;
}

void PlayerWeapons::SelectWeapon(int index) {
    // A request made during a change is dropped, not queued.
    if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || index == currentWeapon ||
        switching_)
        return;
    startRoutine(selectWeaponRoutine(index));
}

engine::Routine PlayerWeapons::selectWeaponRoutine(int index) {
    // Set before the first wait, so requests are also refused while a throw finishes.
    switching_ = true;
    // A throw in progress finishes before the hands change weapons.
    co_await engine::waitUntil([this] { return !offhandThrowActive; });
    if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->cancelReload();
    CurrentWeaponBehaviorComponent = nullptr;  // nothing fires while the weapons change
    co_await engine::wait(switchTime * 0.5f);
    // Sets the behaviour pointer again halfway through; switching_ bars another change until the
    // second half is over.
    show(index);
    co_await engine::wait(switchTime * 0.5f);
    switching_ = false;
}

engine::Entity* PlayerWeapons::ThrowGrenade() {
    if (!grenadeTemplate || grenadesLeft <= 0 || offhandThrowActive) return nullptr;
    --grenadesLeft;
    const engine::Transform& from = transform();
    // Tilts the throw upwards, by about 14 degrees when the aim is level.
    const glm::vec3 dir = glm::normalize(from.forward() + glm::vec3(0.0f, 0.25f, 0.0f));
    const glm::vec3 start = from.position() + from.forward() * 0.6f;
    engine::Entity& g = scene().spawn("Grenade", [&](engine::Entity& e) {
        // Placed before the template runs, so the template can read the position or change it.
        e.transform().setPosition(start);
        grenadeTemplate(e);
    });
    if (auto* rb = g.getComponent<engine::RigidBody>()) rb->setVelocity(dir * throwSpeed);
    startRoutine(throwRoutine());
    return &g;
}

engine::Routine PlayerWeapons::throwRoutine() {
    offhandThrowActive = true;
    pullGrenadeState = true;
    co_await engine::wait(throwTime);
    pullGrenadeState = false;
    offhandThrowActive = false;
}

void PlayerWeapons::update() {
    if (!input_ || (player_ && (player_->paused || player_->dead()))) return;
    // A weapon asked for by number wins over a step in the same frame.
    if (input_->selectWeapon >= 0)
        SelectWeapon(input_->selectWeapon);
    else if (input_->weaponStep != 0)
        SelectWeapon(nextEntry(input_->weaponStep));
    if (input_->grenadePress) ThrowGrenade();
}

}  // namespace kit
