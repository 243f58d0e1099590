#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipMaker.h"

namespace engine {

// What a sound is, for the player's mix: the ambient loops that stand for music, or the rest.
enum class SoundGroup { Effects, Music };

// The sound service: the device, the game's clips by name, and the global
// volume (the listener's volume: 0 mutes every sound). The player's mix (a master volume
// and one per group) multiplies on top of it, so a switch that mutes and unmutes the global
// volume leaves the mix as the player set it.
class Audio {
  public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    float volume() const { return volume_; }
    void setVolume(float volume);
    void setMix(float master, float music, float effects);
    float master() const { return master_; }
    float groupVolume(SoundGroup group) const {
        return group == SoundGroup::Music ? music_ : effects_;
    }

    void addClip(ClipRef clip);
    // From now on the samples of every clip, those added so far and those added later, are
    // worked out on a worker thread rather than when each first plays. Only where sound is
    // heard: a silent run needs no more than each clip's length.
    void makeClipsInBackground();
    // Null until makeClipsInBackground().
    ClipMaker* clipMaker() { return maker_.get(); }
    // Null when no clip of that name was made.
    ClipRef clip(std::string_view name) const;
    size_t clipCount() const { return clips_.size(); }

    // A positional one-shot that needs no source.
    void playClipAtPoint(const ClipRef& clip, const glm::vec3& position, float volume = 1.0f);

    void advance(float realSeconds) { backend_->advance(realSeconds); }

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, ClipRef> clips_;
    std::unique_ptr<ClipMaker> maker_;
    float volume_ = 1.0f;
    float master_ = 1.0f, music_ = 1.0f, effects_ = 1.0f;
};

}  // namespace engine
