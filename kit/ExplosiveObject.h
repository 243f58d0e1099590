#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kit {

// Something that blows up (a barrel, a grenade, a gunship's body): it takes
// damage until its hit points run out, then detonates once: explosion effect,
// damage falling off to nothing at `radius`, a push on loose bodies. Its
// flags tell the game what the explosion means; the game's hooks hear it.
class ExplosiveObject : public engine::Component {
  public:
    float hitPoints = 30.0f;
    float radius = 7.0f;
    float blastDamage = 200.0f;  // at the centre
    float blastForce = 12.0f;    // impulse at the centre
    engine::ClipRef explosionSound;
    float explosionVolume = 1.0f;
    // Hidden at once and removed once its sound has ended; off when the game handles the remains.
    bool destroyAfterExplosion = true;

    bool isHelicopter = false;
    bool openDoorOnExplosion = false;
    engine::Component* doorTween = nullptr;  // enabled when the door should slide open
    bool destroyCheckPost = false;

    // At detonation of a gunship (isHelicopter).
    std::function<void(ExplosiveObject&)> onHelicopterDestroyed;
    // At detonation, for any explosive.
    std::function<void(ExplosiveObject&)> onDetonated;
    // After the explosion's sound has ended, for a door or check-post explosive.
    std::function<void(ExplosiveObject&)> onPostExplosion;

    void ApplyDamage(float damage);
    bool detonated() const { return detonated_; }

  private:
    void detonate();
    void blast(const glm::vec3& centre);
    engine::Routine afterExplosion(float soundLength);

    bool detonated_ = false;
};

}  // namespace kit
