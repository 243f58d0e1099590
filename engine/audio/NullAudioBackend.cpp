/*
 * Simulates playback by clock alone: voices are entries in a map whose time advance() moves on
 * until the clip's length is reached.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>
#include <vector>

namespace engine {

AudioBackend::Voice NullAudioBackend::play(const ClipRef& clip, const VoiceParams& params) {
    if (!clip) return 0;
    Voice v = next_++;
    voices_[v] = State{clip->length(), 0.0f, params};
    return v;
}

void NullAudioBackend::setPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::update(Voice voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

bool NullAudioBackend::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    // A paused voice reports false here but stays in the map, so it resumes from the same time.
    return it != voices_.end() && !it->second.paused;
}

float NullAudioBackend::playbackTime(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.time;
}

void NullAudioBackend::advance(float realSeconds) {
    std::vector<Voice> finished;
    for (auto& [id, s] : voices_) {
        if (s.paused) continue;
        // Speed is the size of the pitch: at pitch -2, a step of 0.1 s moves the voice 0.2 s
        // forward.
        s.time += realSeconds * std::fabs(s.params.pitch);
        if (s.time < s.length) continue;
        // A loop keeps its overshoot: length 2.0 and time 2.25 give 0.25. An empty clip ends even
        // when looping, since fmod by zero gives NaN.
        if (s.params.loop && s.length > 0.0f)
            s.time = std::fmod(s.time, s.length);
        else
            finished.push_back(id);
    }
    // Erased after the walk, because erasing inside a range-for would invalidate its iterator.
    for (Voice v : finished) voices_.erase(v);
}

}  // namespace engine
