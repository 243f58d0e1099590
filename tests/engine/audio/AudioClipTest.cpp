/*
 * Checks when clip samples are made, how often, and when they are let go. A clip gets its length
 * at once and runs its maker when samples are first needed, so the tests count maker calls to tell
 * waiting, reuse and remaking apart. They go from a single clip, through ClipMaker's worker
 * thread, to Audio, which decides by what each screen asks for. Wherever a worker is involved,
 * waitUntilIdle comes before its results are checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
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
    // Shared with the maker, and atomic because the maker may run on another thread.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    engine::ClipRef clip;
    CountedClip(const char* name, size_t frames, size_t made) {
        // The maker captures this copy and not `this`: a vector of CountedClips moves its elements
        // as it grows, which would leave a captured `this` dangling.
        auto counter = calls;
        // At 1000 frames a second, 250 frames last 0.25 seconds.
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
    EXPECT_EQ(c.clip->pcm()->size(), 250u);
    c.clip->pcm();
    EXPECT_EQ(*c.calls, 1) << "made once";
}

TEST(AudioClip, SamplesAreHeldToTheLengthToldBefore) {
    // The silent device timed the sound by the length told; a real one must play as long.
    for (size_t made : {100u, 400u}) {
        CountedClip c("odd", 250, made);
        EXPECT_EQ(c.clip->pcm()->size(), 250u) << made;
        // 0.5 of full scale is 16383.5, which rounds to 16384.
        EXPECT_EQ(c.clip->pcm()->front(), 16384) << made;
    }
}

TEST(AudioClip, ManyThreadsAskingAtOnceMakeItOnce) {
    CountedClip c("shared", 20000, 20000);
    std::vector<std::thread> askers;
    // Threads count their failures here and the test's own thread checks the total after the
    // joins.
    std::atomic<int> wrongSize = 0;
    for (int i = 0; i < 8; ++i)
        askers.emplace_back([&] {
            if (c.clip->pcm()->size() != 20000u) ++wrongSize;
        });
    for (auto& t : askers) t.join();
    EXPECT_EQ(*c.calls, 1);
    EXPECT_EQ(wrongSize, 0);
}

TEST(AudioClip, FloatsBecomeSixteenBitsClippedAtFullScale) {
    // Full scale is 32767 on both sides, so -1 gives -32767 and -32768 does not appear.
    const auto pcm = engine::AudioClip::toPcm({0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -7.0f, NAN});
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767, 32767}))
        << "too loud is held at full scale; not a number shows as clipped";
}

TEST(AudioClip, ALetGoClipIsMadeAgainWhenAskedButNotAheadOfTheDevice) {
    CountedClip c("shot", 100, 100);
    // Holds its own share of the samples, so release() can drop the clip's share without touching
    // these.
    const auto held = c.clip->pcm();
    c.clip->release();
    EXPECT_FALSE(c.clip->holdsSamples());
    EXPECT_EQ(held->size(), 100u) << "what was handed out before stays valid";
    // makeAhead differs from pcm() here: after a release it does not bring the samples back, so a
    // late worker cannot fill memory that was just freed.
    c.clip->makeAhead();
    EXPECT_EQ(*c.calls, 1) << "a device took it: a worker coming later makes nothing";
    EXPECT_FALSE(c.clip->holdsSamples());
    EXPECT_EQ(*c.clip->pcm(), *held) << "asked again, it is made again the same";
    EXPECT_EQ(*c.calls, 2);

    // Samples given at construction cannot be made again, so they are kept.
    const engine::AudioClip given("given", 1000, std::vector<float>(10, 0.25f));
    given.release();
    EXPECT_TRUE(given.holdsSamples());
    EXPECT_EQ(given.pcm()->size(), 10u);
}

TEST(AudioClip, SynthesisedClipsComeOutTheSameMadeLaterOrOnAWorker) {
    const auto first = engine::synth::noiseBurst("n", 0.2f, 0.5f, 0.6f, 9u);
    const auto second = engine::synth::noiseBurst("n", 0.2f, 0.5f, 0.6f, 9u);
    std::vector<std::int16_t> onWorker;
    // The join ends the thread before onWorker is read, so the two never touch it together.
    std::thread([&] { onWorker = *second->pcm(); }).join();
    EXPECT_EQ(*first->pcm(), onWorker);
    // 0.2 seconds at 44100 frames a second is 8820 frames.
    EXPECT_EQ(first->frameCount(), static_cast<size_t>(0.2f * 44100.0f));
}

TEST(ClipMaker, MakesEveryClipHandedToItOnceEvenWhenThePlayerGetsThereFirst) {
    std::vector<CountedClip> clips;
    for (int i = 0; i < 6; ++i) clips.emplace_back("c", 50000, 50000);
    engine::ClipMaker maker;
    for (const auto& c : clips) maker.add(c.clip);
    // The game plays the last one straight away, racing the worker.
    clips.back().clip->pcm();
    maker.waitUntilIdle();
    for (const auto& c : clips) EXPECT_EQ(*c.calls, 1);
    // made() counts clips the worker has dealt with, including one whose samples the player's call
    // made first; that is how it reaches 6 while each maker ran once.
    EXPECT_EQ(maker.made(), 6) << "the worker went through every one";
}

TEST(Audio, InTheBackgroundMakesTheClipsAScreenAsksForAndLetsGoOfTheRestAtTheNext) {
    engine::Audio audio(nullptr);
    CountedClip before("before", 100, 100), after("after", 100, 100), unasked("unasked", 100, 100);
    for (auto* c : {&before, &after, &unasked}) audio.addClip(c->clip);
    audio.clip("before");  // asked while the first screen is built, before the worker exists
    audio.makeClipsInBackground();
    audio.clip("after");
    ASSERT_NE(audio.clipMaker(), nullptr);
    audio.clipMaker()->waitUntilIdle();
    EXPECT_EQ(*before.calls, 1);
    EXPECT_EQ(*after.calls, 1);
    EXPECT_EQ(*unasked.calls, 0) << "no screen wanted it";

    // The next screen asks for "after" only: "before" goes, "after" stays made.
    audio.letGoOfClipsNotAskedFor();
    audio.clip("after");
    audio.letGoOfClipsNotAskedFor();
    EXPECT_FALSE(before.clip->holdsSamples());
    EXPECT_TRUE(after.clip->holdsSamples());
    audio.clip("before");
    audio.clipMaker()->waitUntilIdle();
    EXPECT_TRUE(before.clip->holdsSamples()) << "asked for again, it is made again";
    EXPECT_EQ(*before.calls, 2);
    EXPECT_EQ(*after.calls, 1);

    // On the way to a mission every clip is made, but only those the mission asks for stay.
    audio.makeEveryClipAhead();
    audio.clipMaker()->waitUntilIdle();
    EXPECT_TRUE(unasked.clip->holdsSamples());
    audio.letGoOfClipsNotAskedFor();
    EXPECT_FALSE(unasked.clip->holdsSamples()) << "made ahead is not asked for";
    // It was asked for after the previous letting go, so it counts as wanted in this round.
    EXPECT_TRUE(before.clip->holdsSamples());

    // makeClipsInBackground is never called on this one, so asking for a clip starts no worker and
    // runs no maker.
    engine::Audio quiet(nullptr);
    CountedClip silent("silent", 100, 100);
    quiet.addClip(silent.clip);
    quiet.clip("silent");
    EXPECT_EQ(quiet.clipMaker(), nullptr);
    EXPECT_EQ(*silent.calls, 0) << "a run that hears nothing makes nothing";
}

}  // namespace
