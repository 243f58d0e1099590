/*
 * Checks a backend that opens its real device on another thread while the game goes on. Settings
 * made in the meantime are held and handed over once the device is there, and play() waits for it.
 * A promise keeps the opener blocked, so the state before opening can be tested without relying on
 * timing.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

// A device that notes what it was told, on a null device's timing.
class NotingBackend : public engine::NullAudioBackend {
  public:
    // Keeps a reference, so the notes must outlive the backend; the tests declare them first for
    // that reason.
    explicit NotingBackend(std::vector<std::string>& notes) : notes_(notes) {}
    void setMasterVolume(float v) override { notes_.push_back("volume " + std::to_string(v)); }
    void setListener(const glm::vec3& p, const glm::vec3&, const glm::vec3&) override {
        notes_.push_back("listener " + std::to_string(p.x));
    }
    void setDevicePaused(bool paused) override { notes_.push_back(paused ? "paused" : "resumed"); }
    const char* deviceName() const override { return "noting"; }

  private:
    std::vector<std::string>& notes_;
};

// At 100 frames a second, 0.5 seconds makes 50 samples.
engine::ClipRef clip(float seconds) {
    return std::make_shared<engine::AudioClip>(
        "c", 100, std::vector<float>(static_cast<size_t>(seconds * 100.0f), 0.1f));
}

TEST(DeferredAudioBackend, WhatWasSetBeforeTheDeviceOpenedReachesIt) {
    std::vector<std::string> notes;
    std::promise<void> release;
    // A shared future can be copied along with the lambda, which a plain future cannot.
    auto gate = release.get_future().share();
    engine::DeferredAudioBackend audio([&notes, gate] {
        gate.wait();  // the device is slow to open
        return std::make_unique<NotingBackend>(notes);
    });
    audio.setMasterVolume(0.5f);
    audio.setMasterVolume(0.25f);
    audio.setListener({3, 0, 0}, {0, 0, -1}, {0, 1, 0});
    audio.setDevicePaused(true);
    audio.advance(1.0f);
    EXPECT_FALSE(audio.opened());
    // Reading the notes is free of races here because the opener is still held at the gate.
    EXPECT_TRUE(notes.empty());

    // Must come before play(): that call waits for the device, and with the gate shut it would
    // wait forever.
    release.set_value();
    const auto v = audio.play(clip(0.5f), {});  // waits for the device
    EXPECT_TRUE(audio.opened());
    EXPECT_EQ(notes, (std::vector<std::string>{"volume 0.250000", "listener 3.000000", "paused"}))
        << "the last volume, listener and pause, once each";
    EXPECT_TRUE(audio.isPlaying(v));
    // 0.6 seconds outlasts the 0.5 second clip. The full second advanced before opening did not
    // count against it.
    audio.advance(0.6f);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.setMasterVolume(1.0f);
    EXPECT_EQ(notes.back(), "volume 1.000000") << "straight through once open";
    EXPECT_STREQ(audio.deviceName(), "noting");
    EXPECT_EQ(audio.voicesPlayed(), 1);
}

TEST(DeferredAudioBackend, NoDeviceAtAllGivesTheSilentOne) {
    // An opener that returns null stands for a machine without sound; playing must still give a
    // voice that counts as playing.
    engine::DeferredAudioBackend audio([] { return std::unique_ptr<engine::AudioBackend>(); });
    EXPECT_STREQ(audio.deviceName(), "null");
    const auto v = audio.play(clip(0.2f), {});
    EXPECT_TRUE(audio.isPlaying(v));
}

TEST(DeferredAudioBackend, ClosingBeforeTheDeviceIsOpenWaitsForIt) {
    std::vector<std::string> notes;
    bool opened = false;
    {
        engine::DeferredAudioBackend audio([&] {
            opened = true;
            return std::make_unique<NotingBackend>(notes);
        });
    }
    // A plain bool can be read here because the destructor has waited for the worker, which also
    // writes through references to these locals.
    EXPECT_TRUE(opened) << "the worker finished before the backend went away";
}

}  // namespace
