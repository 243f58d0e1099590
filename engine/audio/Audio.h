#pragma once

#include <cstdint>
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
    // From now on the samples of a clip are worked out on a worker thread as soon as it is
    // asked for by name (a screen being built takes the sounds it may play), rather than when
    // it first plays; those asked for so far go first. Only where sound is heard: a silent
    // run needs no more than each clip's length.
    void makeClipsInBackground();
    // Null until makeClipsInBackground().
    ClipMaker* clipMaker() { return maker_.get(); }
    // Null when no clip of that name was made.
    ClipRef clip(std::string_view name) const;
    // Lets go of the samples made for clips no one asked for since the last call (a new
    // screen asks for its own while it is built); they are made again when asked for.
    void letGoOfClipsNotAskedFor();
    // Makes every clip ahead on the worker (a screen on the way to a mission: the level is
    // built in one frame and plays at once), without counting them as asked for.
    void makeEveryClipAhead();
    size_t clipCount() const { return clips_.size(); }

    // A positional one-shot that needs no source.
    void playClipAtPoint(const ClipRef& clip, const glm::vec3& position, float volume = 1.0f);

    void advance(float realSeconds) { backend_->advance(realSeconds); }

  private:
    std::unique_ptr<AudioBackend> backend_;
    struct Named {
        ClipRef clip;
        std::uint64_t askedIn = 0;  // the round (see letGoOfClipsNotAskedFor) last asked in
    };
    mutable std::unordered_map<std::string, Named> clips_;
    std::uint64_t round_ = 1;
    std::unique_ptr<ClipMaker> maker_;
    float volume_ = 1.0f;
    float master_ = 1.0f, music_ = 1.0f, effects_ = 1.0f;
};

}  // namespace engine
