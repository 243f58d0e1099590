#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound device opened on a worker thread, so the window can come up while the system's
// sound library starts. Volume and listener settings given before the device is there are
// kept and handed over; the first voice waits for the device, which by then has long been
// open (a player clicks nothing in the first tens of milliseconds).
class DeferredAudioBackend : public AudioBackend {
  public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open);
    ~DeferredAudioBackend() override;

    Voice play(const ClipRef& clip, const VoiceParams& params) override;
    void stop(Voice voice) override;
    void setPaused(Voice voice, bool paused) override;
    void update(Voice voice, const VoiceParams& params) override;
    bool isPlaying(Voice voice) const override;
    float playbackTime(Voice voice) const override;
    void setMasterVolume(float volume) override;
    void setListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;
    void advance(float realSeconds) override;
    void setDevicePaused(bool paused) override;
    // The device's own name; waits for it.
    const char* deviceName() const override;

    // Whether the worker has finished opening (for tests and the start-up log).
    bool opened() const;
    // Voices the device took since it opened (for the log at the end of a windowed run).
    long long voicesPlayed() const { return voicesPlayed_; }
    // The device, waiting for it if the worker is still at it.
    AudioBackend& device() const;

  private:
    struct Listener {
        glm::vec3 position, forward, up;
    };
    // The device when it is open; null while the worker is at it (nothing is waited for).
    AudioBackend* deviceIfOpen() const;

    mutable std::future<std::unique_ptr<AudioBackend>> opening_;
    mutable std::unique_ptr<AudioBackend> device_;
    // What was set before the device was there, applied when it arrives.
    mutable std::optional<float> masterVolume_;
    mutable std::optional<Listener> listener_;
    mutable std::optional<bool> devicePaused_;
    long long voicesPlayed_ = 0;
};

}  // namespace engine
