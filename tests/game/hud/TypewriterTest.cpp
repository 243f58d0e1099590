/*
 * Checks that text is typed letter by letter at a fixed pause, with a sound that is not restarted
 * while it plays, and that characters of several bytes stay whole. Desk builds an engine with a
 * counting audio backend and a scene holding both kinds of typer; the tests then set a text, step
 * frames and compare what is visible. Both typers play through the same backend, so a test that
 * counts sounds has to let the objective typer finish and reset the counter first.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/ObjectiveTextTyper.h"
#include "game/hud/TextTyper.h"
#include "game/hud/TypewriterText.h"

namespace {

using engine::Engine;
using engine::Entity;

constexpr float kFrame = 1.0f / 60.0f;

// Typing at 0.05 s a letter with 60 frames a second: a letter every third frame.
// Counts how often a sound is started.
class CountingBackend : public engine::NullAudioBackend {
  public:
    explicit CountingBackend(int& plays) : plays_(plays) {}
    Voice play(const engine::ClipRef& clip, const engine::VoiceParams& p) override {
        ++plays_;
        return NullAudioBackend::play(clip, p);
    }

  private:
    // The count lives outside the backend because the engine setup takes ownership of the backend
    // and the test keeps no pointer to it.
    int& plays_;
};

engine::EngineSetup countingSetup(int& plays) {
    engine::EngineSetup setup;
    setup.audio = std::make_unique<CountingBackend>(plays);
    return setup;
}

struct Desk {
    // Must stay above engine: members are initialised in this order, and the backend made for the
    // engine keeps a reference to this counter.
    int plays = 0;
    Engine engine{countingSetup(plays)};
    game::TextTyper* typer = nullptr;
    game::ObjectiveTextTyper* objective = nullptr;
    engine::ClipRef clip = engine::synth::tone("tick", 800, 800, 0.12f);  // covers ~2.4 letters

    Desk() {
        engine.scenes().add("HUD", 0, [this](engine::Scene& s) {
            Entity& canvas = engine::ui::canvas(s);
            Entity& a = engine::ui::text(canvas, "mission", "", {0.5f, 0.5f}, {0, 0}, {400, 100});
            typer = &a.addComponent<game::TextTyper>();
            typer->typeClip = clip;
            Entity& b =
                engine::ui::text(canvas, "objective", "Kill 3", {0.5f, 0.5f}, {0, 0}, {400, 100});
            objective = &b.addComponent<game::ObjectiveTextTyper>();
            objective->clip = clip;
        });
        // Runs the builder above, which sets typer and objective; without it both would stay null.
        engine.loadSceneNow("HUD");
    }
    std::string typed() const { return typer->textComp->text; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
};

TEST(TextTyper, TakesItsWidgetAndAddsASoundSourceWhenCreated) {
    Desk d;
    ASSERT_NE(d.typer->textComp, nullptr);
    ASSERT_NE(d.typer->typeSound, nullptr);
    EXPECT_EQ(d.typer->typeSound, d.typer->entity().getComponent<engine::AudioSource>());
}

TEST(TextTyper, TypesOneCharacterPerPause) {
    Desk d;
    d.typer->SetTypeWriterText("Go\nnow");
    EXPECT_EQ(d.typed(), "G") << "the first letter appears at once";
    d.run(3);
    EXPECT_EQ(d.typed(), "Go");
    d.run(3);
    EXPECT_EQ(d.typed(), "Go\n") << "line breaks are typed like letters";
    // Three letters are left, which take nine frames; the longer run also shows that nothing is
    // added after the end.
    d.run(30);
    EXPECT_EQ(d.typed(), "Go\nnow");
    EXPECT_EQ(d.typer->message, "Go\nnow");
}

TEST(TextTyper, NewTextStopsTheOldOneAtOnce) {
    Desk d;
    d.typer->SetTypeWriterText("ABCDEFGH");
    d.run(6);
    EXPECT_EQ(d.typed(), "ABC");
    // The old typing has to end inside this call, or its remaining letters would mix with the new
    // text. The routine count below shows that none is left waiting.
    d.typer->SetTypeWriterText("xy");
    EXPECT_EQ(d.typed(), "x");
    d.run(30);
    EXPECT_EQ(d.typed(), "xy");
    EXPECT_EQ(d.typer->runningRoutineCount(), 0u);
}

TEST(TextTyper, EmptyTextClearsAndPlaysNothing) {
    Desk d;
    d.typer->SetTypeWriterText("abc");
    d.run(30);
    d.typer->typeSound->stop();
    d.run(30);
    d.typer->SetTypeWriterText("");
    EXPECT_EQ(d.typed(), "");
    EXPECT_FALSE(d.typer->typeSound->isPlaying());
}

TEST(TextTyper, SoundIsNotRestartedWhileItPlays) {
    Desk d;
    d.run(60);  // the objective typer is done and quiet
    // Drops the plays counted while the objective's own letters were typed.
    d.plays = 0;
    d.typer->SetTypeWriterText("abcdef");  // letters at 0, 0.05 ... 0.25 s
    d.run(30);
    EXPECT_EQ(d.typed(), "abcdef");
    // The 0.12 s clip started at 0 s still sounds at 0.05 and 0.10; it is
    // played again at 0.15 s and covers the last two letters too.
    EXPECT_EQ(d.plays, 2);
}

TEST(TextTyper, FrozenTimeStopsTypingAfterTheFirstLetter) {
    Desk d;
    d.engine.time().timeScale = 0.0f;
    // The first letter is typed inside the call and needs no time to pass. The pause before the
    // second runs in game time, which stands still at scale 0 however many frames are stepped.
    d.typer->SetTypeWriterText("frozen");
    d.run(120);
    EXPECT_EQ(d.typed(), "f");
    d.engine.time().timeScale = 1.0f;
    d.run(30);
    EXPECT_EQ(d.typed(), "frozen");
}

TEST(ObjectiveTextTyper, TypesItsAuthoredTextAndRaisesTheSource) {
    Desk d;
    // The objective typer starts by itself: one frame is enough to take the widget's text into
    // whatText and show its first letter.
    d.run(1);
    EXPECT_EQ(d.objective->whatText, "Kill 3");
    EXPECT_EQ(d.objective->textComp->text, "K");
    EXPECT_FLOAT_EQ(d.objective->source->volume, 2.0f);
    EXPECT_EQ(d.objective->source->priority, 256);
    d.run(30);
    EXPECT_EQ(d.objective->textComp->text, "Kill 3");
}

TEST(Typewriter, NeverSplitsAMultiByteCharacter) {
    // Nine bytes make six characters, since the apostrophe takes three bytes and the last letter
    // two.
    const auto chars = game::typewriterCharacters("It\xE2\x80\x99s \xC3\xA9");  // It’s é
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[2], "\xE2\x80\x99");
    EXPECT_EQ(chars[5], "\xC3\xA9");
}

}  // namespace
