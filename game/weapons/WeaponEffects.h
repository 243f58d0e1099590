#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "kit/ShotEffects.h"

namespace engine {
class Entity;
}

namespace kit {
class PlayerWeapons;
class WeaponBehavior;
class FPSWalker;
class AI;
}  // namespace kit

namespace game {

// The look and sound of every shot in the game, on the player's weapon object:
// impact effects and sounds chosen by the surface's tag, bullet marks from the
// object pool, tracers, explosion particles, and the alarm a loud rifle shot
// raises among the enemies near where it lands. Effects are a fixed set of
// objects moved to each hit; nothing is created per impact but pooled marks.
class WeaponEffects : public engine::Component, public kit::ShotEffects {
  public:
    static constexpr int kParticleBufferSize = 256;

    kit::PlayerWeapons* PlayerWeaponsComponent = nullptr;
    kit::WeaponBehavior* WeaponBehaviorComponent = nullptr;
    kit::FPSWalker* FPSWalkerComponent = nullptr;
    engine::Entity* weaponObj = nullptr;

    engine::Entity* dirtImpact = nullptr;
    engine::Entity* metalImpact = nullptr;
    engine::Entity* woodImpact = nullptr;
    engine::Entity* waterImpact = nullptr;
    engine::Entity* glassImpact = nullptr;
    engine::Entity* fleshImpact = nullptr;
    engine::Entity* stoneImpact = nullptr;
    engine::Entity* explosion = nullptr;
    engine::Entity* explosionObj = nullptr;
    engine::Entity* waterSplash = nullptr;
    engine::ParticleSystem* rippleEffect = nullptr;
    engine::ParticleSystem* bubblesEffect = nullptr;
    engine::ParticleSystem* splashTrail = nullptr;
    int impactObjID = 0;
    engine::Entity* impactObj = nullptr;

    engine::ParticleSystem* npcTracerParticles = nullptr;
    engine::ParticleSystem* playerTracerParticles = nullptr;
    engine::ParticleSystem* bubbleParticles = nullptr;

    std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
    std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
    int markObjID = 0;

    using Clips = std::vector<engine::ClipRef>;
    Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
        glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
    Clips defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
        fleshImpactSoundsMelee, stoneImpactSoundsMelee;
    engine::ClipRef hitSound;
    float hitVolumeAmt = 1.0f;

    engine::ParticleSystem* partSys = nullptr;
    engine::ParticleSystem* tracerParticles = nullptr;
    std::vector<engine::Particle> activeParticles;
    int numparticles = 0;
    int numParticlesAlive = 0;
    bool rotateParticle = false;
    float randvel = 0.0f;

    bool ImpactEffects(engine::Collider* hitcol, glm::vec3 hitPoint, bool NpcAttack,
                       bool meleeAttack, glm::vec3 rayNormal) override;
    void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack) override;
    void BulletTracers(glm::vec3 direction, glm::vec3 position, float tracerDist,
                       float tracerDistSwim, bool isPlayer) override;
    void ExplosionEffect(glm::vec3 position) override;
    void EmitRotatedParticle(engine::ParticleSystem* partSysToRotate, glm::vec3 direction);
    void ActiveNearestEnemy(glm::vec3 bulletHitPoint, bool bulletHitEnemy);
    void CheckNearestEnemyAndActivate(glm::vec3 bulletHitPoint);
    engine::Routine WaitForShooting(kit::AI* enemy);

    void onSceneStarted() override;

  private:
    int readParticles(engine::ParticleSystem& system);
    const std::vector<int>& markList(const std::string& tag, bool melee) const;

    std::vector<kit::AI*> enemies_;  // reused by every alert, so an impact allocates nothing
};

}  // namespace game
