#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

// Billboard particles simulated on game time (so they freeze when the game
// does). Emission goes along the entity's forward in a cone.
class ParticleSystem : public Component {
  public:
    int maxParticles = 256;
    float emissionRate = 0.0f;  // per second while playing
    float startSpeed = 5.0f;
    float startLifetime = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    float coneAngle = 25.0f;  // degrees from forward
    float gravity = 0.0f;     // multiplier of 9.81 m/s² downwards
    bool worldSpace = true;
    bool playOnAwake = false;
    bool loop = true;
    float duration = 1.0f;  // seconds of emission when not looping
    MaterialRef material;

    void play();
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }

    // Emits `count` particles at once (up to maxParticles alive).
    void emit(int count);
    const std::vector<Particle>& particles() const { return particles_; }
    // Read-modify-write access, as effects that place particles by hand need.
    std::vector<Particle>& mutableParticles() { return particles_; }
    void setParticles(const std::vector<Particle>& particles, size_t count);
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void onEnabled() override;
    void update() override;

  private:
    void simulate(float dt);
    float emitAccumulator_ = 0.0f;
    float playTime_ = 0.0f;
    bool playing_ = false;
    std::vector<Particle> particles_;
};

}  // namespace engine
