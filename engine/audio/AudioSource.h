#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// A sound emitter on an entity. One main voice (play/stop/pause) plus any
// number of one-shots; it counts as playing while any of them sounds.
class AudioSource : public Component {
  public:
    ClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 128;
    bool playOnAwake = false;
    bool mute = false;
    // 0 = plain stereo sound, 1 = placed in the world at this entity.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    SoundGroup group = SoundGroup::Effects;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    float playbackTime() const;

    // Pushes volume, pitch, loop and position changes to the device.
    void refresh();

    void onCreated() override;
    void onEnabled() override;
    void lateUpdate() override;
    void onDisabled() override;
    void onDestroyed() override;

  private:
    VoiceParams params(float volumeScale = 1.0f) const;
    void forgetFinishedShots();

    AudioBackend::Voice main_ = 0;
    bool paused_ = false;
    std::vector<AudioBackend::Voice> shots_;
};

}  // namespace engine
