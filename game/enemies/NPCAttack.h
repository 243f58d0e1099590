#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "kit/NPCAttackInterface.h"

namespace engine {
class AudioSource;
class Entity;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace kit {
class AI;
class FPSWalker;
class ShotEffects;
}  // namespace kit

namespace game {

// An enemy soldier's rifle. The brain decides when to attack; this decides where the shots
// go: bursts of hitscan shots at the target's last seen position with a random error, one
// ray per shot that hurts whatever it meets first, tracers, impacts, flash and sound. A hit
// on the player's body also turns the HUD's direction arrow towards the shooter.
class NPCAttack : public engine::Component, public kit::NPCAttackInterface {
  public:
    kit::AI* AIComponent = nullptr;
    kit::ShotEffects* WeaponEffectsComponent = nullptr;
    kit::FPSWalker* FPSWalker = nullptr;
    engine::Entity* playerObj = nullptr;
    engine::Transform* myTransform = nullptr;
    glm::vec3 targetPos{0.0f};
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20.0f;
    float damage = 10.0f;
    bool isMeleeAttack = false;
    float damageAmt = 0.0f;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool reloading = false;
    bool mFlashState = false;
    glm::vec3 rayOrigin{0.0f};
    glm::vec3 targetDir{0.0f, 0.0f, -1.0f};
    std::vector<engine::RaycastHit> hits;
    bool hitObject = false;
    engine::MeshRenderer* muzzleFlash = nullptr;
    engine::Transform* muzzleFlashTransform = nullptr;
    engine::ClipRef firesnd;
    float fireFxRandPitch = 0.86f;
    engine::AudioSource* aSource = nullptr;
    double shootStartTime = 0.0;

    void Fire() override;
    void FireOneShot();
    void StopCharacter() override;

    void onEnabled() override;
    void update() override;
    void lateUpdate() override;

  protected:
    // What the shooter knows of its target at the moment of a shot.
    struct Sight {
        engine::Transform* target = nullptr;
        engine::Entity* playerObj = nullptr;  // the player object the brain knows
        bool targetIsCharacter = false;       // attacking another character, not the player
        glm::vec3 lastVisibleTargetPosition{0.0f};
        float targetEyeHeight = 0.0f;
        float eyeHeight = 0.0f;
        engine::LayerMask searchMask = 0;
    };
    virtual bool sight(Sight& out) const;
    // Whether the burst under way may go on.
    virtual bool burstContinues() const;
    // Whether a shot on the player's body hurts him now.
    virtual bool playerBodyTakesDamage() const;
    bool missionOver() const;
    // A gunship that has exploded shows no more flashes.
    virtual bool shooterDestroyed() const { return false; }
    // The references found when the gun is enabled (or, for a gunship, when the scene starts).
    void findReferences();
    bool targetIsPlayerOrLean(const engine::Transform* target) const;

  private:
    glm::vec3 aimPoint(const Sight& s);
    glm::vec3 jitter();
    void applyHit(const engine::RaycastHit& hit);
    void playShotSound();
};

}  // namespace game
