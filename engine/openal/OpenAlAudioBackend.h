#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through OpenAL Soft. A real device plays in real time; the loopback
// device (used when no device opens) is mixed by advance() and heard by no one,
// so voices still start, loop and finish exactly as they would out loud.
// The mixer (OpenAL's context, with a fixed table of voices of about 8 MiB) exists only while
// sounds play: it is made for the first voice and let go once nothing has sounded for a few
// seconds, so a quiet screen holds none. The clips' buffers stay on the device meanwhile.
class OpenAlAudioBackend : public AudioBackend {
  public:
    struct Handles;

    // The default output device, else the loopback device, else the silent
    // null backend. Never fails and never throws.
    static std::unique_ptr<AudioBackend> open();
    static std::unique_ptr<OpenAlAudioBackend> openDevice();
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(int sampleRate = 44100);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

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
    const char* deviceName() const override { return deviceName_.c_str(); }

    bool isLoopback() const { return loopback_; }
    // Loopback only: mixes the next `frames` sample frames and returns them
    // (interleaved left, right), as advance() does before dropping them.
    std::vector<std::int16_t> mix(int frames);
    void setDevicePaused(bool paused) override;
    // Voices sounding at once; more requests steal the least important voice.
    static constexpr int kMaxVoices = 32;
    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }
    // Real seconds without a voice before the mixer is let go.
    static constexpr float kQuietBeforeLettingGo = 5.0f;
    bool mixing() const;
    // How often the mixer was made for a sound after quiet (for tests and the log).
    int mixerWakes() const { return wakes_; }

  private:
    struct VoiceState {
        unsigned source = 0;
        VoiceParams params;
        bool paused = false;
    };

    explicit OpenAlAudioBackend(std::unique_ptr<Handles> handles, std::string name, bool loopback,
                                int sampleRate);
    // Makes the mixer current, first making it if it was let go; false when it cannot be made.
    bool wake();
    void letMixerGo();
    unsigned bufferFor(const ClipRef& clip);
    unsigned takeSource(int priority);
    void apply(unsigned source, const VoiceParams& params);
    void release(Voice voice);
    void reapFinished();

    std::unique_ptr<Handles> handles_;
    std::string deviceName_;
    bool loopback_ = false;
    int sampleRate_ = 44100;
    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<unsigned> freeSources_;
    int sourcesMade_ = 0;
    struct Buffer {
        ClipRef clip;  // held so the pointer key stays unique
        unsigned buffer = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<std::int16_t> scratch_;
    double pendingFrames_ = 0.0;
    Voice next_ = 1;
    // What the listener is set to, handed to each new mixer.
    float listenerGain_ = 1.0f;
    struct Listener {
        glm::vec3 position{0.0f}, forward{0.0f, 0.0f, -1.0f}, up{0.0f, 1.0f, 0.0f};
    } listener_;
    float quietSeconds_ = 0.0f;
    int wakes_ = 0;
};

}  // namespace engine
