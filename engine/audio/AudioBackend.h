#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

// How one voice plays.
struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 128;  // 0 most important, 256 least
    bool positional = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// A sound device. The null device plays nothing but keeps time, so a clip is
// "playing" for exactly its length (scaled by pitch), as on a real device.
class AudioBackend {
  public:
    using Voice = std::uint32_t;  // 0 = none

    virtual ~AudioBackend() = default;
    virtual Voice play(const ClipRef& clip, const VoiceParams& params) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void setPaused(Voice voice, bool paused) = 0;
    virtual void update(Voice voice, const VoiceParams& params) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    // Seconds into the clip.
    virtual float playbackTime(Voice voice) const = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual void setListener(const glm::vec3& position, const glm::vec3& forward,
                             const glm::vec3& up) = 0;
    // Advances by real (unscaled) seconds; sound does not slow with the time scale.
    virtual void advance(float realSeconds) = 0;
    virtual const char* deviceName() const = 0;
    // Silences the whole device (the window lost focus) and resumes it; a device that plays
    // nothing aloud has nothing to do.
    virtual void setDevicePaused(bool /*paused*/) {}
};

}  // namespace engine
