/*
 * Turns the public fields of a sound emitter into voice parameters and drives the device's voices
 * with them. The main voice is sent fresh parameters every late update, while one-shots keep those
 * they started with. A voice of 0 means there is none, and the methods test for it before they
 * call the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"

namespace engine {

VoiceParams AudioSource::params(float volumeScale) const {
    VoiceParams p;
    p.volume = mute ? 0.0f : volume * volumeScale * audio().groupVolume(group);
    p.pitch = pitch;
    p.loop = loop;
    p.priority = priority;
    p.positional = spatialBlend > 0.5f;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::onCreated() {}

void AudioSource::onEnabled() {
    // Runs at every enabling, not just the first, so a source switched off and on starts its clip
    // again.
    if (playOnAwake && clip) play();
}

void AudioSource::play() {
    auto& backend = audio().backend();
    // The old voice is stopped first, because its id is overwritten next and nothing could stop it
    // afterwards.
    if (main_) backend.stop(main_);
    main_ = clip ? backend.play(clip, params()) : 0;
    paused_ = false;
}

void AudioSource::stop() {
    if (main_) audio().backend().stop(main_);
    main_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    if (!main_) return;
    audio().backend().setPaused(main_, true);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!main_) return;
    audio().backend().setPaused(main_, false);
    paused_ = false;
}

void AudioSource::forgetFinishedShots() {
    auto& backend = audio().backend();
    std::erase_if(shots_, [&](AudioBackend::Voice v) { return !backend.isPlaying(v); });
}

bool AudioSource::isPlaying() const {
    const auto& backend = audio().backend();
    if (main_ && backend.isPlaying(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [&](AudioBackend::Voice v) { return backend.isPlaying(v); });
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    // Ids of ended shots are dropped here, which keeps the list from growing with every shot
    // played.
    forgetFinishedShots();
    VoiceParams p = params(volumeScale);
    // A looping one-shot would not end by itself, and its id would stay in shots_.
    p.loop = false;
    if (auto v = audio().backend().play(oneShot, p)) shots_.push_back(v);
}

float AudioSource::playbackTime() const {
    return main_ ? audio().backend().playbackTime(main_) : 0.0f;
}

void AudioSource::refresh() {
    if (main_) audio().backend().update(main_, params());
}

void AudioSource::lateUpdate() {
    // Late updates come after updates and routines, so the device gets the position the entity
    // ended up with this frame.
    if (main_) refresh();
}

void AudioSource::onDisabled() {
    // A disabled source falls silent, as a switched-off object would.
    stop();
    for (auto v : shots_) audio().backend().stop(v);
    shots_.clear();
}

void AudioSource::onDestroyed() {
    // Catches one-shots started while the source was disabled; after an earlier onDisabled() there
    // is otherwise nothing left to stop.
    onDisabled();
}

}  // namespace engine
