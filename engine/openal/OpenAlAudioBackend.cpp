/*
 * Plays clips through OpenAL on a real device, or on a loopback device that mixes into memory. The
 * device stays open for the backend's life, while the context that does the mixing comes and goes:
 * play makes it through wake, and advance drops it once no voice has existed for
 * kQuietBeforeLettingGo. Sources die with the context and clip buffers stay with the device.
 * Volume and listener are kept in members so that wake can set them again on a new context. A
 * voice in voices_ implies a live context, which the per-voice calls rely on.
 */
#include "engine/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

struct OpenAlAudioBackend::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;  // null while the device is quiet (see wake)
    // Kept so that wake builds the same kind of context that canMix tried.
    std::vector<ALCint> contextAttributes;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;

    // The context must stop being current before it is destroyed, and must be gone before its
    // device closes.
    ~Handles() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {
constexpr int kStereo = 2;

// One process, one current context: the backend makes its own current on use
// in case a test opened a second one.
void makeCurrent(ALCcontext* context) {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

// The game plays no reverb or other effects: without sends every voice the mixer sets aside
// at once (a fixed table of them, about 32 KiB each) is smaller.
std::vector<ALCint> withoutEffectSends(std::vector<ALCint> attributes) {
    // The first two values are a key and its setting, the last 0 ends the list. Callers therefore
    // pass their attributes without a terminator, and nothing may be appended after this.
    attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
    return attributes;
}

// On success the new context is already current; on failure nothing is left behind.
ALCcontext* makeContext(ALCdevice* device, const std::vector<ALCint>& attributes) {
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context && !alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        return nullptr;
    }
    return context;
}

// Whether the device mixes at all; the mixer it made to show it is let go again until a
// sound plays.
bool canMix(OpenAlAudioBackend::Handles& h) {
    ALCcontext* context = makeContext(h.device, h.contextAttributes);
    if (!context) return false;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    return true;
}
}  // namespace

// Never returns null. The loopback comes before the null backend because it still moves sources
// through their clips as advance is called.
std::unique_ptr<AudioBackend> OpenAlAudioBackend::open() {
    if (auto device = openDevice()) return device;
    if (auto loopback = openLoopback()) return loopback;
    return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openDevice() {
    auto h = std::make_unique<Handles>();
    h->device = alcOpenDevice(nullptr);
    if (!h->device) return nullptr;
    h->contextAttributes = withoutEffectSends({});
    // Returning here destroys the handles, which closes the device.
    if (!canMix(*h)) return nullptr;
    if (alcIsExtensionPresent(h->device, "ALC_SOFT_pause_device")) {
        h->pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(h->device, "alcDevicePauseSOFT"));
        h->resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(h->device, "alcDeviceResumeSOFT"));
    }
    const ALCchar* name = alcGetString(h->device, ALC_DEVICE_SPECIFIER);
    ALCint rate = 44100;
    alcGetIntegerv(h->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::move(h), name ? name : "OpenAL", false, rate));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(int sampleRate) {
    // The loopback functions are looked up with a null device because they are needed before one
    // exists.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto h = std::make_unique<Handles>();
    h->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !h->renderSamples) return nullptr;
    h->device = openLoop(nullptr);
    if (!h->device) return nullptr;
    // A loopback device has no hardware format to follow, so it must be told one. Stereo 16-bit
    // has to agree with kStereo and the int16 buffers passed to renderSamples.
    h->contextAttributes =
        withoutEffectSends({ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate});
    if (!canMix(*h)) return nullptr;
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::move(h), "loopback (silent)", true, sampleRate));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Handles> handles, std::string name,
                                       bool loopback, int sampleRate)
    : handles_(std::move(handles)),
      deviceName_(std::move(name)),
      loopback_(loopback),
      sampleRate_(sampleRate) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!handles_->context) return;  // closing the device frees the buffers it holds
    makeCurrent(handles_->context);
    // Playing sources join the free ones so that one loop deletes them all. They go before the
    // buffers, since OpenAL refuses to delete a buffer still attached to a source.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
}

// Makes sure a context exists and is current, and restarts the quiet countdown. False means none
// could be made, and play then gives up.
bool OpenAlAudioBackend::wake() {
    quietSeconds_ = 0.0f;
    if (handles_->context) {
        makeCurrent(handles_->context);
        return true;
    }
    handles_->context = makeContext(handles_->device, handles_->contextAttributes);
    if (!handles_->context) return false;
    ++wakes_;
    // Loudness falls as min/distance, held from the maximum distance on.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A new context starts with default listener settings, so the values stored while the mixer
    // was gone are set here.
    alListenerf(AL_GAIN, listenerGain_);
    alListener3f(AL_POSITION, listener_.position.x, listener_.position.y, listener_.position.z);
    const ALfloat orientation[] = {listener_.forward.x, listener_.forward.y, listener_.forward.z,
                                   listener_.up.x,      listener_.up.y,      listener_.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    return true;
}

bool OpenAlAudioBackend::mixing() const {
    return handles_->context != nullptr;
}

// Does nothing while any voice is left, a paused one included. With voices_ empty every source is
// in freeSources_, so the loop reaches them all.
void OpenAlAudioBackend::letMixerGo() {
    if (!handles_->context || !voices_.empty()) return;
    makeCurrent(handles_->context);
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    freeSources_.clear();
    // The count covers sources of this context only; left as it was, takeSource would believe the
    // limit already used up in the next one.
    sourcesMade_ = 0;
    // The buffers belong to the device and stay.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    handles_->context = nullptr;
}

// A clip is uploaded on its first play and found by its address afterwards. Entries outlive
// letMixerGo, so waking needs no new upload.
unsigned OpenAlAudioBackend::bufferFor(const ClipRef& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    const AudioClip::Pcm pcm = clip->pcm();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 22050 samples of 16 bits make 44100.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm->data(),
                 static_cast<ALsizei>(pcm->size() * sizeof(std::int16_t)), clip->sampleRate());
    // The device keeps its own copy: ours would only be a second one.
    clip->release();
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Hands out a source that is in neither voices_ nor freeSources_, or 0 when the request is
// refused. Finished voices are reaped first so that none is cut off while a spent source could
// serve.
unsigned OpenAlAudioBackend::takeSource(int priority) {
    reapFinished();
    if (!freeSources_.empty()) {
        const unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (sourcesMade_ < kMaxVoices) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade_;
        return s;
    }
    // All voices busy: the least important one (highest number) gives way to a
    // request at least as important.
    auto victim =
        std::max_element(voices_.begin(), voices_.end(), [](const auto& a, const auto& b) {
            return a.second.params.priority < b.second.params.priority;
        });
    // With priorities 10, 128 and 200 playing, a request of 128 or of 200 takes over the 200,
    // while one of 201 is refused.
    if (victim == voices_.end() || victim->second.params.priority < priority) return 0;
    const unsigned s = victim->second.source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    // The old voice's id goes with it, so later calls using that id find nothing and leave the new
    // sound alone.
    voices_.erase(victim);
    return s;
}

void OpenAlAudioBackend::apply(unsigned s, const VoiceParams& p) {
    alSourcef(s, AL_GAIN, std::max(0.0f, p.volume));
    // OpenAL cannot play backwards; a pitch near zero is as slow as it goes.
    alSourcef(s, AL_PITCH, std::max(0.01f, std::fabs(p.pitch)));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Sources are reused, so both branches set relative mode, position and rolloff; otherwise a
    // source would keep those of its previous sound.
    if (p.positional) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, p.position.z);
        // With a minimum of 2 and a maximum of 50, distance 8 gives a gain of 2/8 = 0.25, and from
        // 50 on it stays at 2/50 = 0.04.
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
        // Keeps the maximum from falling below the minimum: 5 and 3 give 5.
        alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Plain stereo sound: sits on the listener and never fades.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

// Returns 0 when nothing was started. The clip is checked before wake, so an empty one does not
// bring the mixer up.
AudioBackend::Voice OpenAlAudioBackend::play(const ClipRef& clip, const VoiceParams& params) {
    if (!clip || clip->frameCount() == 0 || !wake()) return 0;
    const unsigned source = takeSource(params.priority);
    if (!source) return 0;
    // The source is taken first, so a refused request uploads nothing.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    apply(source, params);
    alSourcePlay(source);
    // Ids come from a counter, not from the source name, because a source serves many voices in
    // turn.
    const Voice v = next_++;
    voices_[v] = {source, params, false};
    return v;
}

// Expects the context to be current already. Unknown ids are ignored; a known voice's source is
// detached from its buffer and kept for reuse.
void OpenAlAudioBackend::release(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources_.push_back(it->second.source);
    voices_.erase(it);
}

// While the mixer is gone there are no voices, so release returns before any source call.
void OpenAlAudioBackend::stop(Voice voice) {
    makeCurrent(handles_->context);
    release(voice);
}

void OpenAlAudioBackend::setPaused(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    // An unchanged state must return early: alSourcePlay on a source already playing would start
    // it again from the beginning.
    if (it == voices_.end() || it->second.paused == paused) return;
    makeCurrent(handles_->context);
    it->second.paused = paused;
    if (paused)
        alSourcePause(it->second.source);
    else
        alSourcePlay(it->second.source);
}

void OpenAlAudioBackend::update(Voice voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    makeCurrent(handles_->context);
    // Stored as well as applied, because takeSource compares the priority kept here.
    it->second.params = params;
    apply(it->second.source, params);
}

bool OpenAlAudioBackend::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    // A paused voice reports false here although it still holds its source.
    if (it == voices_.end() || it->second.paused) return false;
    makeCurrent(handles_->context);
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudioBackend::playbackTime(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    makeCurrent(handles_->context);
    ALfloat seconds = 0.0f;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::setMasterVolume(float volume) {
    // Stored even while the mixer is gone; wake applies it later.
    listenerGain_ = std::max(0.0f, volume);
    if (!handles_->context) return;
    makeCurrent(handles_->context);
    alListenerf(AL_GAIN, listenerGain_);
}

void OpenAlAudioBackend::setListener(const glm::vec3& position, const glm::vec3& forward,
                                     const glm::vec3& up) {
    listener_ = {position, forward, up};
    if (!handles_->context) return;
    makeCurrent(handles_->context);
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::reapFinished() {
    std::vector<Voice> done;
    // Ids are gathered first because release erases from voices_, which would break this loop.
    // Paused voices keep their source, and looping ones do not stop by themselves.
    for (const auto& [id, v] : voices_) {
        if (v.paused) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) done.push_back(id);
    }
    for (Voice v : done) release(v);
}

void OpenAlAudioBackend::advance(float realSeconds) {
    if (!handles_->context) return;  // nothing sounds
    makeCurrent(handles_->context);
    if (loopback_ && realSeconds > 0.0f) {
        // Mix the elapsed time into nothing so sources move on as they would out loud.
        pendingFrames_ += static_cast<double>(realSeconds) * sampleRate_;
        const auto frames = static_cast<ALCsizei>(pendingFrames_);
        pendingFrames_ -= frames;
        if (frames > 0) {
            scratch_.resize(static_cast<size_t>(frames) * kStereo);
            handles_->renderSamples(handles_->device, scratch_.data(), frames);
        }
    }
    // Runs after the mixing, so sounds that ended in it are freed in the same call.
    reapFinished();
    if (!voices_.empty()) return;
    // Reached only with no voices left, so a paused voice keeps the mixer alive. Each wake sets
    // the count back to zero.
    quietSeconds_ += std::max(0.0f, realSeconds);
    if (quietSeconds_ >= kQuietBeforeLettingGo) letMixerGo();
}

// Returns interleaved left and right samples, so 100 frames give 200 values. The result is empty
// on a real device or for a count of zero or less. Rendering here moves the sources on, in
// addition to what advance mixes.
std::vector<std::int16_t> OpenAlAudioBackend::mix(int frames) {
    if (!loopback_ || frames <= 0) return {};
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * kStereo);
    if (!handles_->context) return out;  // silence: nothing sounds
    makeCurrent(handles_->context);
    handles_->renderSamples(handles_->device, out.data(), frames);
    reapFinished();
    return out;
}

// Has no effect where the pause functions were not found, nor on the loopback, which does not look
// them up. Voices and their paused flags stay as they are.
void OpenAlAudioBackend::setDevicePaused(bool paused) {
    if (paused && handles_->pauseDevice) handles_->pauseDevice(handles_->device);
    if (!paused && handles_->resumeDevice) handles_->resumeDevice(handles_->device);
}

}  // namespace engine
