/*
 * Declares a device that makes no sound but keeps count of voices and their times, so code that
 * waits for a sound to end still works without a sound card.
 */
#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The silent device used headless and when no sound card opens.
class NullAudioBackend : public AudioBackend {
  public:
    Voice play(const ClipRef& clip, const VoiceParams& params) override;
    // Erasing an id that is already gone does nothing, so stopping a finished voice is harmless.
    void stop(Voice voice) override { voices_.erase(voice); }
    void setPaused(Voice voice, bool paused) override;
    void update(Voice voice, const VoiceParams& params) override;
    bool isPlaying(Voice voice) const override;
    float playbackTime(Voice voice) const override;
    void setMasterVolume(float) override {}
    void setListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void advance(float realSeconds) override;
    const char* deviceName() const override { return "null"; }

  private:
    struct State {
        float length;
        float time = 0.0f;
        VoiceParams params;
        bool paused = false;
    };
    std::unordered_map<Voice, State> voices_;
    // Starts at 1 because 0 is what play() returns for no voice.
    Voice next_ = 1;
};

}  // namespace engine
