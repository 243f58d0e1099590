/*
 * Builds clips whose samples are computed later by a maker lambda. Each lambda captures its
 * settings by value, since it runs after the call has returned, perhaps on another thread. The
 * same settings give the same samples again, so a clip can drop them and be remade.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

float envelope(float t, float seconds) {
    // The rise takes 5 ms, or a tenth of a short sound: 2 ms for one of 20 ms. It avoids the click
    // of a sudden start.
    const float attack = std::min(0.005f, seconds * 0.1f);
    if (t < attack) return t / attack;
    return std::exp(-5.0f * (t - attack) / std::max(1e-3f, seconds));
}

size_t framesOf(float seconds, int sampleRate) {
    return static_cast<size_t>(seconds * static_cast<float>(sampleRate));
}
}  // namespace

ClipRef tone(const std::string& name, float hz, float endHz, float seconds, float volume,
             int sampleRate) {
    const size_t n = framesOf(seconds, sampleRate);
    return std::make_shared<AudioClip>(name, sampleRate, n, [=] {
        std::vector<float> samples(n);
        float phase = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float f = hz + (endHz - hz) * (t / seconds);
            // Phase is summed step by step, because sin(2*pi*f*t) with a changing f would glide
            // past endHz.
            phase += kTwoPi * f / static_cast<float>(sampleRate);
            samples[i] = volume * envelope(t, seconds) * std::sin(phase);
        }
        return samples;
    });
}

ClipRef noiseBurst(const std::string& name, float seconds, float brightness, float volume,
                   std::uint32_t seed, int sampleRate) {
    const size_t n = framesOf(seconds, sampleRate);
    return std::make_shared<AudioClip>(name, sampleRate, n, [=] {
        std::vector<float> samples(n);
        // Seeded inside the maker, so a second making starts from the same state and yields the
        // same noise.
        std::mt19937 rng(seed);
        // One-pole low-pass: the lower the brightness, the duller the noise.
        const float alpha = std::clamp(0.02f + brightness * 0.9f, 0.01f, 1.0f);
        float lp = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float white =
                static_cast<float>(rng()) / static_cast<float>(rng.max()) * 2.0f - 1.0f;
            // Each sample moves lp a fraction alpha towards the noise: brightness 0 gives 0.02,
            // brightness 1 gives 0.92.
            lp += alpha * (white - lp);
            samples[i] = std::clamp(volume * envelope(t, seconds) * lp * 2.0f, -1.0f, 1.0f);
        }
        return samples;
    });
}

}  // namespace engine::synth
