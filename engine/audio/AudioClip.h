#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples in [-1, 1]. A clip made in code knows how long it is from the
// start but works its samples out only when they are first wanted (by the sound device, or
// ahead of it on a worker thread), so a silent run never pays for them and a window opens
// without waiting for them.
class AudioClip {
  public:
    using Maker = std::function<std::vector<float>()>;

    // Samples known now.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // Samples that `make` returns when first asked for; it must return `frames` of them, the
    // count the clip's length is told from until then.
    AudioClip(std::string name, int sampleRate, size_t frames, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t frameCount() const { return frames_; }
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_)
                               : 0.0f;
    }
    // Made on the first call, from whichever thread asks first; another caller meanwhile
    // waits for them.
    const std::vector<float>& samples() const;

  private:
    std::string name_;
    int sampleRate_;
    size_t frames_;
    mutable Maker make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
