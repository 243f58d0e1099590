/*
 * Opens the real device in a std::async task and forwards calls to it. Volume, listener and pause
 * settings are kept until the device is there, while voice calls and deviceName() wait for it
 * through device(). The first device() call after opening takes the result out of the future and
 * hands the kept settings over. None of this is locked, so the methods are to be called from one
 * thread.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <chrono>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
          // With no opener, or one that returns null, the silent device steps in, so device() has
          // something to return.
          auto device = open ? open() : nullptr;
          return device ? std::move(device) : std::make_unique<NullAudioBackend>();
      })) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // The worker may still be opening: the device is closed on this thread once it is there.
    if (opening_.valid()) opening_.wait();
}

AudioBackend& DeferredAudioBackend::device() const {
    if (!device_) {
        // A future gives its result once, so it is moved into device_ and later calls skip this
        // block.
        device_ = opening_.get();
        if (masterVolume_) device_->setMasterVolume(*masterVolume_);
        if (listener_) device_->setListener(listener_->position, listener_->forward, listener_->up);
        if (devicePaused_) device_->setDevicePaused(*devicePaused_);
    }
    return *device_;
}

bool DeferredAudioBackend::opened() const {
    // device_ is tested first because get() leaves the future invalid, and wait_for must not be
    // called on it then.
    return device_ || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AudioBackend* DeferredAudioBackend::deviceIfOpen() const {
    return opened() ? &device() : nullptr;
}

AudioBackend::Voice DeferredAudioBackend::play(const ClipRef& clip, const VoiceParams& params) {
    const Voice v = device().play(clip, params);
    if (v) ++voicesPlayed_;
    return v;
}

// A voice exists only once play() has waited for the device, so these never wait long.
void DeferredAudioBackend::stop(Voice voice) {
    device().stop(voice);
}
void DeferredAudioBackend::setPaused(Voice voice, bool paused) {
    device().setPaused(voice, paused);
}
void DeferredAudioBackend::update(Voice voice, const VoiceParams& params) {
    device().update(voice, params);
}
bool DeferredAudioBackend::isPlaying(Voice voice) const {
    return device().isPlaying(voice);
}
float DeferredAudioBackend::playbackTime(Voice voice) const {
    return device().playbackTime(voice);
}

void DeferredAudioBackend::setMasterVolume(float volume) {
    // If the device has just opened, deviceIfOpen() first applies the kept volume and then this
    // newer one is set, so the latest value wins.
    if (AudioBackend* d = deviceIfOpen())
        d->setMasterVolume(volume);
    else
        masterVolume_ = volume;
}

void DeferredAudioBackend::setListener(const glm::vec3& position, const glm::vec3& forward,
                                       const glm::vec3& up) {
    if (AudioBackend* d = deviceIfOpen())
        d->setListener(position, forward, up);
    else
        listener_ = Listener{position, forward, up};
}

void DeferredAudioBackend::advance(float realSeconds) {
    // Before the device is there no voice can be sounding: nothing to move on.
    if (AudioBackend* d = deviceIfOpen()) d->advance(realSeconds);
}

void DeferredAudioBackend::setDevicePaused(bool paused) {
    if (AudioBackend* d = deviceIfOpen())
        d->setDevicePaused(paused);
    else
        devicePaused_ = paused;
}

const char* DeferredAudioBackend::deviceName() const {
    return device().deviceName();
}

}  // namespace engine
