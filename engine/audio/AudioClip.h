#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono samples, made as floats in [-1, 1] and kept as 16-bit (what the sound device
// takes, at half the memory). A clip made in code knows how long it is from the start but
// works its samples out only when they are first wanted (by the sound device, or ahead of it
// on a worker thread), so a silent run never pays for them and a window opens without waiting
// for them. Once the device holds its own copy the clip lets its samples go (see release), and
// samples made ahead for a screen that did not play them are let go too (see letGo).
class AudioClip {
  public:
    using Maker = std::function<std::vector<float>()>;
    using Pcm = std::shared_ptr<const std::vector<std::int16_t>>;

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
    // Made when asked for and not held, from whichever thread asks; another caller meanwhile
    // waits for them. What is returned stays valid after a release.
    Pcm pcm() const;
    // Makes the samples unless they are held or a device took them: a worker that comes to a
    // clip the device took meanwhile makes nothing again.
    void makeAhead() const;
    // A device holds the samples now: they are let go when they can be made again (the clip
    // has a maker), and never made ahead again; the next pcm() makes them anew.
    void release() const;
    // Nothing wants the samples for now: they are let go when they can be made again, and the
    // next makeAhead() or pcm() makes them anew.
    void letGo() const;
    // Whether the samples are held now (for tests and the log).
    bool holdsSamples() const;
    // Whether makeAhead() would make anything: neither held nor taken by a device.
    bool needsMaking() const;

    // Floats in [-1, 1] as 16-bit; a sample that is not a number shows as a clipped one.
    static std::vector<std::int16_t> toPcm(const std::vector<float>& samples);

  private:
    Pcm makeLocked() const;

    std::string name_;
    int sampleRate_;
    size_t frames_;
    Maker make_;
    mutable std::mutex mutex_;
    mutable Pcm pcm_;
    mutable bool taken_ = false;  // a device holds its own copy
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
