/*
 * Drives the OpenAL backend through a loopback device and checks how long voices last, which one
 * gives way when all are taken, how sounds pan and fade, and when the mixer is made and let go.
 * play returns a voice number, with 0 for no voice, and the other calls take that number. run and
 * mix move the device's time on, so states that depend on time are read after them. Loudness is
 * judged by summing the mixed samples of each channel. The last test opens a device the ordinary
 * way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/openal/OpenAlAudioBackend.h"

namespace {

// Constant samples, as the tests using it care about length and not about sound. Half a second
// gives 22050 samples, and 0 seconds gives an empty clip.
engine::ClipRef clip(float seconds) {
    return std::make_shared<engine::AudioClip>(
        "tone", 44100, std::vector<float>(static_cast<size_t>(seconds * 44100.0f), 0.25f));
}

// The loopback device is mixed only when the test advances it, so playback
// time is exact and no sound card is needed.
class OpenAlLoopback : public ::testing::Test {
  protected:
    std::unique_ptr<engine::OpenAlAudioBackend> audio;
    void SetUp() override {
        audio = engine::OpenAlAudioBackend::openLoopback();
        if (!audio) GTEST_SKIP() << "OpenAL Soft offers no loopback device here";
    }
    // Moves on in steps of 10 ms. Rounding in t can make it one step more or less than expected,
    // so callers leave a margin around the moments they check.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) audio->advance(0.01f);
    }
};

TEST_F(OpenAlLoopback, AVoicePlaysForTheLengthOfItsClip) {
    const auto v = audio->play(clip(0.5f), {});
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio->isPlaying(v));
    run(0.3f);
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_NEAR(audio->playbackTime(v), 0.3f, 0.03f);
    run(0.3f);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_EQ(audio->activeVoiceCount(), 0) << "finished voices give their source back";
}

TEST_F(OpenAlLoopback, PitchChangesHowLongItLasts) {
    // At double pitch the half second lasts 0.25 s, so the checks fall at 0.2 and 0.3 on either
    // side of its end.
    engine::VoiceParams fast;
    fast.pitch = 2.0f;
    const auto v = audio->play(clip(0.5f), fast);
    run(0.2f);
    EXPECT_TRUE(audio->isPlaying(v));
    run(0.1f);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(OpenAlLoopback, LoopsPauseResumeAndStop) {
    engine::VoiceParams loop;
    loop.loop = true;
    const auto v = audio->play(clip(0.2f), loop);
    // Two and a half times the clip's length.
    run(0.5f);
    EXPECT_TRUE(audio->isPlaying(v)) << "a loop outlives its clip";
    audio->setPaused(v, true);
    // A paused voice reads as not playing, so isPlaying alone does not tell a pause from an end.
    EXPECT_FALSE(audio->isPlaying(v));
    const float at = audio->playbackTime(v);
    run(0.3f);
    EXPECT_FLOAT_EQ(audio->playbackTime(v), at) << "a paused voice keeps its place";
    audio->setPaused(v, false);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->stop(v);
    EXPECT_FALSE(audio->isPlaying(v));
    // Stopping gives the source back at once, without the device moving on.
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

TEST_F(OpenAlLoopback, AnImportantSoundTakesTheVoiceOfTheLeastImportant) {
    engine::VoiceParams background;
    // Looping, so that none of these voices ends by itself and frees a source.
    background.loop = true;
    background.priority = 200;
    std::vector<engine::AudioBackend::Voice> voices;
    for (int i = 0; i < engine::OpenAlAudioBackend::kMaxVoices; ++i)
        voices.push_back(audio->play(clip(1.0f), background));
    for (auto v : voices) ASSERT_NE(v, 0u);
    engine::VoiceParams trivial;
    // A larger number means less important: 256 loses to the 200 of the voices playing, while 0
    // below beats them.
    trivial.priority = 256;
    EXPECT_EQ(audio->play(clip(1.0f), trivial), 0u) << "less important than all: not heard";
    engine::VoiceParams vital;
    vital.priority = 0;
    const auto v = audio->play(clip(1.0f), vital);
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(audio->isPlaying(v));
    int stillPlaying = 0;
    for (auto b : voices) stillPlaying += audio->isPlaying(b);
    // Exactly one background voice made way for the vital one.
    EXPECT_EQ(stillPlaying, engine::OpenAlAudioBackend::kMaxVoices - 1);
}

TEST_F(OpenAlLoopback, NothingToPlayGivesNoVoice) {
    EXPECT_EQ(audio->play(nullptr, {}), 0u);
    EXPECT_EQ(audio->play(clip(0.0f), {}), 0u);
    EXPECT_FALSE(audio->isPlaying(12345));
    audio->stop(12345);  // unknown voices are ignored
    audio->setPaused(12345, true);
    EXPECT_EQ(audio->playbackTime(12345), 0.0f);
}

// Loudness of each channel over a stretch of mixed output.
struct Levels {
    // Sums of absolute samples and not averages, so two stretches can be compared only if they are
    // equally long.
    double left = 0, right = 0;
};
// The samples alternate left and right, so the loop goes in pairs; testing i + 1 leaves out a last
// sample without a partner.
Levels levels(const std::vector<std::int16_t>& pcm) {
    Levels l;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        l.left += std::abs(pcm[i]);
        l.right += std::abs(pcm[i + 1]);
    }
    return l;
}

// One second of a 220 Hz sine at half of full volume. The mixer test counts on that length when it
// works out when the quiet begins.
engine::ClipRef hum() {
    std::vector<float> samples;
    for (int i = 0; i < 44100; ++i)
        samples.push_back(0.5f * std::sin(6.2831853f * 220.0f * static_cast<float>(i) / 44100.0f));
    return std::make_shared<engine::AudioClip>("hum", 44100, std::move(samples));
}

TEST_F(OpenAlLoopback, PositionalSoundsPanAndFadeWithDistance) {
    // Looking along -z with y up puts +x on the listener's right.
    audio->setListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    engine::VoiceParams right;
    right.positional = true;
    right.position = {5, 0, 0};
    right.minDistance = 1.0f;
    right.maxDistance = 100.0f;
    const auto v = audio->play(hum(), right);
    const Levels near = levels(audio->mix(4410));
    EXPECT_GT(near.right, near.left * 1.5) << "a sound on the right is heard on the right";
    // Ten times as far, yet still within maxDistance.
    right.position = {50, 0, 0};
    audio->update(v, right);
    audio->mix(512);  // let the change settle
    const Levels far = levels(audio->mix(4410));
    EXPECT_LT(far.right, near.right * 0.5) << "further away is quieter";
    // Stopped so that it does not sound in the stretches measured next.
    audio->stop(v);

    const auto plain = audio->play(hum(), {});
    const Levels centred = levels(audio->mix(4410));
    EXPECT_NEAR(centred.left / centred.right, 1.0, 0.05) << "a plain sound is in the middle";
    audio->setMasterVolume(0.0f);
    audio->mix(512);
    const Levels muted = levels(audio->mix(4410));
    EXPECT_LT(muted.left, centred.left * 0.01) << "the global volume mutes everything";
    audio->stop(plain);
}

TEST_F(OpenAlLoopback, TheMixerIsMadeForASoundAndLetGoAfterAQuietSpell) {
    EXPECT_FALSE(audio->mixing()) << "a device that played nothing holds no mixer";
    audio->setListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    const auto first = audio->play(hum(), {});
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio->mixing());
    // The clip fills the first second and the quiet starts after it, so this stops half a second
    // short of the limit. The next run of one second passes it by half a second.
    run(1.0f + engine::OpenAlAudioBackend::kQuietBeforeLettingGo - 0.5f);
    EXPECT_TRUE(audio->mixing()) << "not quiet long enough yet";
    run(1.0f);
    EXPECT_FALSE(audio->mixing());
    EXPECT_FALSE(audio->isPlaying(first));

    // What the listener was set to while there was no mixer holds for the next one.
    audio->setMasterVolume(0.0f);
    const auto again = audio->play(hum(), {});
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(audio->isPlaying(again));
    // One wake for each of the two plays that found no mixer.
    EXPECT_EQ(audio->mixerWakes(), 2);
    audio->mix(512);
    const Levels muted = levels(audio->mix(4410));
    audio->setMasterVolume(1.0f);
    // Mixed and thrown away, so the change of volume is not part of what is measured.
    audio->mix(512);
    const Levels heard = levels(audio->mix(4410));
    EXPECT_GT(heard.left, 100000.0) << "the clip's buffer outlived the first mixer";
    EXPECT_LT(muted.left, heard.left * 0.01) << "the volume set while quiet applies";
}

TEST_F(OpenAlLoopback, AClipLetsItsSamplesGoOnceTheDeviceHoldsThem) {
    // Built from a sample count and a function that makes the samples, not from the samples
    // themselves.
    auto made = std::make_shared<engine::AudioClip>("made", 44100, 4410,
                                                    [] { return std::vector<float>(4410, 0.5f); });
    const auto v = audio->play(made, {});
    ASSERT_NE(v, 0u);
    EXPECT_FALSE(made->holdsSamples()) << "the device has its own copy";
    const Levels heard = levels(audio->mix(2205));
    EXPECT_GT(heard.left, 100000.0);
}

TEST(OpenAlOpen, AlwaysGivesAWorkingBackend) {
    // This machine has no sound card; whichever device opens, sounds must still run their course.
    auto audio = engine::OpenAlAudioBackend::open();
    ASSERT_NE(audio, nullptr);
    EXPECT_STRNE(audio->deviceName(), "");
    const auto v = audio->play(clip(0.05f), {});
    EXPECT_NE(v, 0u);
}

}  // namespace
