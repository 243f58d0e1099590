/*
 * Packs a clip and its placement into one voice for the audio backend.
 */
#include "kit/PositionalSound.h"

#include "engine/audio/Audio.h"

namespace kit {

void playClipAtPoint(engine::Audio& audio, const engine::ClipRef& clip, glm::vec3 position,
                     float volume, float blend, float pitch, float minDistance, float maxDistance) {
    if (!clip || volume <= 0.0f) return;
    engine::VoiceParams p;
    p.volume = volume;
    p.pitch = pitch;
    // Blend becomes a plain yes or no here: 0.5 is placed, 0.4 is not.
    p.positional = blend >= 0.5f;
    p.position = position;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    audio.backend().play(clip, p);
}

}  // namespace kit
