#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipMaker.h"
#include "engine/audio/Synth.h"

namespace {

// A clip whose maker counts its calls and gives back `made` samples of 0.5.
struct CountedClip {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    engine::ClipRef clip;
    CountedClip(const char* name, size_t frames, size_t made) {
        auto counter = calls;
        clip = std::make_shared<engine::AudioClip>(name, 1000, frames, [counter, made] {
            ++*counter;
            return std::vector<float>(made, 0.5f);
        });
    }
};

TEST(AudioClip, ItsLengthIsKnownBeforeItsSamplesAreMade) {
    CountedClip c("beep", 250, 250);
    EXPECT_FLOAT_EQ(c.clip->length(), 0.25f);
    EXPECT_EQ(*c.calls, 0) << "asking the length makes nothing";
    EXPECT_EQ(c.clip->samples().size(), 250u);
    c.clip->samples();
    EXPECT_EQ(*c.calls, 1) << "made once";
}

TEST(AudioClip, SamplesAreHeldToTheLengthToldBefore) {
    // The silent device timed the sound by the length told; a real one must play as long.
    for (size_t made : {100u, 400u}) {
        CountedClip c("odd", 250, made);
        EXPECT_EQ(c.clip->samples().size(), 250u) << made;
        EXPECT_EQ(c.clip->samples().front(), 0.5f) << made;
    }
}

TEST(AudioClip, ManyThreadsAskingAtOnceMakeItOnce) {
    CountedClip c("shared", 20000, 20000);
    std::vector<std::thread> askers;
    std::atomic<int> wrongSize = 0;
    for (int i = 0; i < 8; ++i)
        askers.emplace_back([&] {
            if (c.clip->samples().size() != 20000u) ++wrongSize;
        });
    for (auto& t : askers) t.join();
    EXPECT_EQ(*c.calls, 1);
    EXPECT_EQ(wrongSize, 0);
}

TEST(AudioClip, SynthesisedClipsComeOutTheSameMadeLaterOrOnAWorker) {
    const auto first = engine::synth::noiseBurst("n", 0.2f, 0.5f, 0.6f, 9u);
    const auto second = engine::synth::noiseBurst("n", 0.2f, 0.5f, 0.6f, 9u);
    std::vector<float> onWorker;
    std::thread([&] { onWorker = second->samples(); }).join();
    EXPECT_EQ(first->samples(), onWorker);
    EXPECT_EQ(first->frameCount(), static_cast<size_t>(0.2f * 44100.0f));
}

TEST(ClipMaker, MakesEveryClipHandedToItOnceEvenWhenThePlayerGetsThereFirst) {
    std::vector<CountedClip> clips;
    for (int i = 0; i < 6; ++i) clips.emplace_back("c", 50000, 50000);
    engine::ClipMaker maker;
    for (const auto& c : clips) maker.add(c.clip);
    // The game plays the last one straight away, racing the worker.
    clips.back().clip->samples();
    maker.waitUntilIdle();
    for (const auto& c : clips) EXPECT_EQ(*c.calls, 1);
    EXPECT_EQ(maker.made(), 6) << "the worker went through every one";
}

TEST(Audio, InTheBackgroundTakesTheClipsAddedBeforeAndAfter) {
    engine::Audio audio(nullptr);
    CountedClip before("before", 100, 100), after("after", 100, 100), silent("silent", 100, 100);
    audio.addClip(before.clip);
    audio.makeClipsInBackground();
    audio.addClip(after.clip);
    ASSERT_NE(audio.clipMaker(), nullptr);
    audio.clipMaker()->waitUntilIdle();
    EXPECT_EQ(*before.calls, 1);
    EXPECT_EQ(*after.calls, 1);

    engine::Audio quiet(nullptr);
    quiet.addClip(silent.clip);
    EXPECT_EQ(quiet.clipMaker(), nullptr);
    EXPECT_EQ(*silent.calls, 0) << "a run that hears nothing makes nothing";
}

}  // namespace
