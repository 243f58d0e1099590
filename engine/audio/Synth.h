#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// Building blocks for the sounds the game makes in code. Each takes
// a seed where it uses noise so the clips come out the same every run.

// A sine tone gliding from `hz` to `endHz` with an attack/decay envelope.
ClipRef tone(const std::string& name, float hz, float endHz, float seconds, float volume = 0.6f,
             int sampleRate = 44100);
// A burst of filtered noise that decays over `seconds` (clicks, shots, impacts).
// `brightness` 0..1 moves it from a thud to a hiss.
ClipRef noiseBurst(const std::string& name, float seconds, float brightness, float volume,
                   std::uint32_t seed, int sampleRate = 44100);

}  // namespace engine::synth
