#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frames_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
        // The length was told from the count before: the sound must not run past it or stop
        // short of it.
        samples_.resize(frames_, 0.0f);
    });
    return samples_;
}

}  // namespace engine
