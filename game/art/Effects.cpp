/*
 * Fills in particle systems for blood, bullet impacts, explosions, smoke and muzzle sparks, and
 * names the sound for each surface. Every look starts from base, which writes the common values
 * and turns off steady emission, looping and automatic play. A look that differs changes those
 * values afterwards, so the call to base has to come first.
 */
#include "game/art/Effects.h"

#include "engine/render/ParticleSystem.h"
#include "game/art/ArtLibrary.h"

namespace game::art {

namespace {
void base(engine::ParticleSystem& ps, glm::vec4 color, float speed, float life, float size,
          float cone, float gravity) {
    ps.startColor = color;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.startSize = size;
    ps.coneAngle = cone;
    ps.gravity = gravity;
    ps.emissionRate = 0.0f;
    ps.loop = false;
    ps.playOnAwake = false;
}
}  // namespace

void setUpBlood(engine::ParticleSystem& ps) {
    base(ps, {0.55f, 0.03f, 0.03f, 0.95f}, 2.5f, 0.5f, 0.09f, 45.0f, 1.0f);
}

// There is no default case, so compilers that check enum switches can point out a surface added
// without a look.
void setUpImpact(engine::ParticleSystem& ps, Surface s) {
    switch (s) {
        case Surface::Dirt:
            base(ps, {0.42f, 0.34f, 0.24f, 0.9f}, 3.0f, 0.6f, 0.12f, 35.0f, 1.0f);
            break;
        case Surface::Concrete:
            base(ps, {0.75f, 0.74f, 0.7f, 0.9f}, 4.0f, 0.45f, 0.08f, 40.0f, 0.8f);
            break;
        case Surface::Metal:
            // Sparks: the fastest, smallest and shortest-lived of the impacts, flying about 7 x
            // 0.25 = 1.75 units before they fade.
            base(ps, {1.0f, 0.85f, 0.4f, 1.0f}, 7.0f, 0.25f, 0.04f, 55.0f, 0.6f);
            break;
        case Surface::Wood:
            base(ps, {0.55f, 0.4f, 0.24f, 0.9f}, 3.5f, 0.5f, 0.07f, 40.0f, 1.0f);
            break;
        case Surface::Water:
            base(ps, {0.8f, 0.9f, 1.0f, 0.7f}, 4.5f, 0.6f, 0.1f, 15.0f, 1.2f);
            break;
        case Surface::Flesh:
            setUpBlood(ps);
            break;
    }
}

void setUpExplosion(engine::ParticleSystem& ps) {
    base(ps, {1.0f, 0.55f, 0.15f, 0.9f}, 9.0f, 0.9f, 1.2f, 85.0f, 0.2f);
    // Not one of the values base writes, so it is set here.
    ps.maxParticles = 400;
}

void setUpSmoke(engine::ParticleSystem& ps) {
    // The slightly negative gravity makes smoke drift up. At 12 particles a second, each living 3
    // seconds, about 36 are alive at once.
    base(ps, {0.25f, 0.24f, 0.23f, 0.55f}, 1.5f, 3.0f, 1.8f, 25.0f, -0.05f);
    ps.emissionRate = 12.0f;
    ps.loop = true;
}

void setUpMuzzleSparks(engine::ParticleSystem& ps) {
    base(ps, {1.0f, 0.8f, 0.35f, 1.0f}, 12.0f, 0.08f, 0.05f, 10.0f, 0.0f);
}

const char* impactSoundName(Surface s) {
    switch (s) {
        case Surface::Dirt:
            return "impact_dirt";
        case Surface::Concrete:
            return "impact_concrete";
        case Surface::Metal:
            return "impact_metal";
        case Surface::Wood:
            return "impact_wood";
        case Surface::Water:
            return "impact_water";
        case Surface::Flesh:
            return "impact_flesh";
    }
    // Reached only by a value outside the enum.
    return "impact_dirt";
}

}  // namespace game::art
