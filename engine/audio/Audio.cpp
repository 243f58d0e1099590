/*
 * Keeps the clips by name, decides when their samples are made or let go, and passes volumes and
 * one-shots to the device. Clips carry the number of the round they were last asked for in;
 * lookup, background making and release all compare it with the current round.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

// The worker goes first: it may be making a clip the map still holds.
Audio::~Audio() {
    maker_.reset();
}

// Has no upper limit, unlike the mix: volume 2 with master 0.5 gives the device 1.
void Audio::setVolume(float volume) {
    volume_ = std::max(0.0f, volume);
    backend_->setMasterVolume(volume_ * master_);
}

void Audio::setMix(float master, float music, float effects) {
    master_ = std::clamp(master, 0.0f, 1.0f);
    music_ = std::clamp(music, 0.0f, 1.0f);
    effects_ = std::clamp(effects, 0.0f, 1.0f);
    backend_->setMasterVolume(volume_ * master_);
}

void Audio::addClip(ClipRef clip) {
    if (!clip) return;
    // Copied before the clip is moved away below. A clip of the same name is replaced, and round 0
    // marks the new one as not asked for.
    const std::string name = clip->name();
    clips_[name] = {std::move(clip), 0};
}

void Audio::makeClipsInBackground() {
    if (maker_) return;
    maker_ = std::make_unique<ClipMaker>();
    for (const auto& [name, named] : clips_)
        if (named.askedIn == round_) maker_->add(named.clip);
}

ClipRef Audio::clip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    if (it == clips_.end()) return nullptr;
    Named& named = it->second;
    // Only the first request in a round queues the clip.
    if (named.askedIn != round_) {
        named.askedIn = round_;
        if (maker_ && named.clip->needsMaking()) maker_->add(named.clip);
    }
    return named.clip;
}

void Audio::makeEveryClipAhead() {
    if (!maker_) return;
    for (const auto& [name, named] : clips_)
        if (named.clip->needsMaking()) maker_->add(named.clip);
}

// A clip asked for only in round 1 survives the first call and is let go by the second.
void Audio::letGoOfClipsNotAskedFor() {
    for (const auto& [name, named] : clips_)
        if (named.askedIn != round_) named.clip->letGo();
    ++round_;
}

void Audio::playClipAtPoint(const ClipRef& clip, const glm::vec3& position, float volume) {
    VoiceParams p;
    // The device already applies the master volume, so only the group's share is multiplied in
    // here.
    p.volume = volume * effects_;
    p.positional = true;
    p.position = position;
    backend_->play(clip, p);
}

}  // namespace engine
