#pragma once

#include <string>

namespace engine {
class Camera;
class Entity;
}  // namespace engine

namespace game {

// What the mission controller reads from and does to the shooter kit: the player
// controller, its weapon inventory, input and camera, and the characters' damage receivers.
// The mission scene hands GamePlay the kit's own implementation; tests hand it a fake.
class MissionKit {
  public:
    virtual ~MissionKit() = default;

    // Player controller.
    virtual float hitPoints() const = 0;
    virtual void setHitPoints(float hitPoints) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual bool isPaused() const = 0;
    // The player's camera (its far clipping distance is cut during the bullet camera).
    virtual engine::Camera* playerCamera() const = 0;

    // Weapon inventory: entry 0 no weapon, 1 the knife, i + 2 the gun of catalogue index i.
    virtual void setSilentShots(int entry, bool silent) = 0;
    // Starts the kit's weapon switch to `entry` (not awaited).
    virtual void selectWeapon(int entry) = 0;
    // Name of the object of the weapon in hand ("Knife" for the knife); empty when none.
    virtual std::string currentWeaponObjectName() const = 0;
    // The entry of the weapon in hand; -1 when none. Keys and the wheel switch weapons in the
    // kit alone, so this can differ from the gun the mission last selected.
    virtual int currentWeaponEntry() const = 0;

    // Victory sequence: input off, zoom and fire presses and holds cleared, third person on.
    virtual void stopPlayerControls() = 0;
    // Victory sequence: reload press on, look Y 0 and look X 0.35 so the camera circles.
    virtual void circleThirdPersonCamera() = 0;

    // Every character damage receiver on an active object: how many are main targets and
    // how many are ordinary enemies.
    struct CharacterCount {
        int victoms = 0;
        int enemies = 0;
    };
    virtual CharacterCount countActiveCharacters() const = 0;
};

}  // namespace game
