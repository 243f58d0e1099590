/*
 * Keeps one sound as 16-bit samples that can be made late, dropped and made again. Threads share a
 * clip through one mutex, which makeLocked() expects to be held, so two of them cannot run the
 * maker at once. Once release() sets taken_, makeAhead() does nothing more, while pcm() still
 * makes the samples on demand. A clip built from ready samples has no maker and so keeps them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frames_(samples.size()),
      pcm_(std::make_shared<const std::vector<std::int16_t>>(toPcm(samples))) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), make_(std::move(make)) {}

std::vector<std::int16_t> AudioClip::toPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // NaN passes through clamp unchanged and lround gives no defined result for it, hence the
        // separate case. 0.5 becomes 16384 and -1 becomes -32767, so -32768 is not produced.
        const float level = std::isnan(s) ? 1.0f : std::clamp(s, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(level * 32767.0f));
    });
    return pcm;
}

AudioClip::Pcm AudioClip::makeLocked() const {
    if (pcm_) return pcm_;
    std::vector<std::int16_t> pcm;
    // The maker runs with the mutex held, so it must not call this clip's locking methods: the
    // mutex is not recursive.
    if (make_) pcm = toPcm(make_());
    // The length was told from the count before: the sound must not run past it or stop
    // short of it.
    pcm.resize(frames_, 0);
    pcm_ = std::make_shared<const std::vector<std::int16_t>>(std::move(pcm));
    return pcm_;
}

AudioClip::Pcm AudioClip::pcm() const {
    std::lock_guard lock(mutex_);
    return makeLocked();
}

void AudioClip::makeAhead() const {
    std::lock_guard lock(mutex_);
    if (!taken_) makeLocked();
}

void AudioClip::release() const {
    std::lock_guard lock(mutex_);
    taken_ = true;
    if (make_) pcm_.reset();
}

void AudioClip::letGo() const {
    std::lock_guard lock(mutex_);
    if (make_) pcm_.reset();
}

bool AudioClip::needsMaking() const {
    std::lock_guard lock(mutex_);
    return !pcm_ && !taken_;
}

bool AudioClip::holdsSamples() const {
    std::lock_guard lock(mutex_);
    return pcm_ != nullptr;
}

}  // namespace engine
