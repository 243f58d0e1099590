#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Scene;
class Entity;
class Camera;
class Transform;
}  // namespace engine

namespace kit {

class FPSPlayer;
class FPSWalker;
class InputControl;
class CameraControl;
class PlayerWeapons;
class WeaponBehavior;
class AI;
class CharacterDamage;
class HitZone;

// How one of the player's guns handles.
struct GunStats {
    std::string name;
    float damage = 25.0f;
    float range = 150.0f;
    float fireRate = 0.12f;
    bool semiAuto = false;
    int projectileCount = 1;
    int bulletsPerClip = 30;
    bool isSniper = false;
    engine::ClipRef fireSound;
};

// The player as the kit builds it: a capsule on the player layer that walks,
// the main camera at the eyes, and under the camera the weapon object holding
// the inventory (entry 0 empty hands, entry 1 the knife, then the guns).
struct PlayerParts {
    engine::Entity* root = nullptr;
    FPSPlayer* player = nullptr;
    FPSWalker* walker = nullptr;
    InputControl* input = nullptr;
    CameraControl* cameraControl = nullptr;
    engine::Camera* camera = nullptr;
    engine::Entity* weaponObj = nullptr;
    PlayerWeapons* weapons = nullptr;
    std::vector<WeaponBehavior*> guns;  // in catalogue order
};
PlayerParts buildPlayer(engine::Scene& scene, glm::vec3 position, const std::vector<GunStats>& guns,
                        int firstWeapon = 2);

// A soldier: a movement capsule, a brain, hit points, and a body of hit zones
// (chest, head, legs) whose chest falls as a rag doll when he dies.
struct SoldierParts {
    engine::Entity* root = nullptr;
    AI* brain = nullptr;
    CharacterDamage* damage = nullptr;
    HitZone* head = nullptr;
    HitZone* chest = nullptr;
    HitZone* legs = nullptr;
    engine::Entity* muzzle = nullptr;
};
// With `kitGun` the kit's plain rifle is fitted; otherwise the game fits its own.
SoldierParts buildSoldier(engine::Scene& scene, const std::string& name, glm::vec3 position,
                          engine::Entity* parent = nullptr, bool kitGun = true);

}  // namespace kit
