#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {
class Audio;
}

namespace kit {

// A one-shot at a point in the world that needs no object: `blend` 0 is plain
// stereo, 1 fully placed. A missing clip plays nothing.
void playClipAtPoint(engine::Audio& audio, const engine::ClipRef& clip, glm::vec3 position,
                     float volume, float blend = 1.0f, float pitch = 1.0f, float minDistance = 1.0f,
                     float maxDistance = 500.0f);

}  // namespace kit
