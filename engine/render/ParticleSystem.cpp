/*
 * Spawns, moves and retires particles on game time. An update first ages the living particles,
 * then, while playing, turns elapsed time into whole new ones through a fractional accumulator.
 * Stopping ends only this timed emission; particles already out live on unless cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleSystem::stop(bool clearAll) {
    playing_ = false;
    if (clearAll) particles_.clear();
}

void ParticleSystem::onEnabled() {
    if (playOnAwake) play();
}

void ParticleSystem::emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::vec3 fwd = transform().forward();
    const glm::vec3 right = transform().right();
    const glm::vec3 up = transform().up();
    // Kept short of 90 degrees, where the tangent runs off to infinity.
    const float maxTilt = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A random direction inside the cone around forward.
        const float a = random().range(0.0f, 6.2831853f);
        // The square root spreads directions evenly over the cone's cross-section; without it they
        // would crowd round the axis.
        const float r = maxTilt * std::sqrt(random().value());
        const glm::vec3 dir =
            glm::normalize(fwd + right * (std::cos(a) * r) + up * (std::sin(a) * r));
        Particle p;
        p.position = worldSpace ? origin : glm::vec3(0.0f);
        p.velocity = dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.startLifetime = p.remainingLifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::setParticles(const std::vector<Particle>& particles, size_t count) {
    count = std::min(count, particles.size());
    particles_.assign(particles.begin(), particles.begin() + static_cast<long>(count));
}

void ParticleSystem::simulate(float dt) {
    const glm::vec3 g{0.0f, -9.81f * gravity, 0.0f};
    for (auto& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::update() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    // Comes before emission, so new particles are first moved on the next update.
    simulate(dt);
    if (!playing_) return;
    playTime_ += dt;
    if (!loop && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    // The fraction carries over: from zero, at 50 per second and a dt of 0.016, the sum is 0.8 and
    // emits none, then 1.6 emits one and leaves 0.6.
    emitAccumulator_ += emissionRate * dt;
    const int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    if (n > 0) emit(n);
}

}  // namespace engine
