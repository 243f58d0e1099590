#pragma once

namespace engine {
class ParticleSystem;
}

namespace game::art {

// What a bullet hit, for the look and sound of the impact.
enum class Surface { Dirt, Concrete, Metal, Wood, Water, Flesh };

// Particle looks; each sets up a system to be played with emit(n).
void setUpBlood(engine::ParticleSystem& ps);
void setUpImpact(engine::ParticleSystem& ps, Surface surface);
void setUpExplosion(engine::ParticleSystem& ps);
void setUpSmoke(engine::ParticleSystem& ps);
void setUpMuzzleSparks(engine::ParticleSystem& ps);

// Clip names of the impact sounds, one per surface ("impact_dirt", ...).
const char* impactSoundName(Surface surface);

}  // namespace game::art
