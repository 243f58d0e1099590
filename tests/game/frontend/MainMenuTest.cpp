/*
 * Plays the splash screen and the main menu with the game's registered scenes and simulated
 * clicks. Game adds the sounds and then the scenes before a test loads one. A click is queued as
 * an input event and handled in the frame that follows, after which the tests read the result from
 * the audio volume, the clock, the platform or the scene list.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/GameSounds.h"
#include "game/core/StorePages.h"
#include "game/frontend/MainMenuLocal.h"
#include "game/scenes/GameScenes.h"

namespace {

using engine::Engine;
using engine::InputEvent;

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    Engine engine;
    Game() {
        game::addGameSounds(engine.audio());
        game::registerGameScenes(engine.scenes());
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls just short is not cut
        // down by one: 2.9 s gives 174 frames and 0.1 s gives 6.
        const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
        for (long long i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void click(const char* name) {
        // Pushing only queues the event; the frame below is what lets the button react.
        engine.input().push({InputEvent::Kind::ClickNamed, name});
        engine.frame(kFrame);
    }
    std::string soundPicture() {
        return engine.find("soundButton")->getComponent<engine::Image>()->picture;
    }
};

TEST(Splash, LeadsToTheMainMenuAfterThreeSeconds) {
    Game g;
    g.engine.loadSceneNow(0);
    g.engine.time().timeScale = 0.0f;  // the splash sets it back to 1 itself
    // 174 frames end just before the three seconds are up; the 12 frames run below bring the total
    // to 186, or 3.1 s.
    g.run(2.9);
    EXPECT_EQ(g.engine.scenes().activeName(), "Splash");
    EXPECT_EQ(g.engine.time().timeScale, 1.0f);
    g.run(0.2);
    EXPECT_EQ(g.engine.scenes().activeName(), "MainMenu");
}

TEST(MainMenu, SoundButtonToggles) {
    Game g;
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    EXPECT_EQ(g.soundPicture(), "icon_sound_on");
    g.click("soundButton");
    EXPECT_EQ(g.engine.audio().volume(), 0.0f);
    EXPECT_EQ(g.soundPicture(), "icon_sound_off");
    g.click("soundButton");
    EXPECT_EQ(g.engine.audio().volume(), 1.0f);
    EXPECT_EQ(g.soundPicture(), "icon_sound_on");
}

TEST(MainMenu, ShowsSoundOffWhenEnteredMuted) {
    Game g;
    // Muting comes before the load, so the menu must choose its picture from the volume it finds
    // on entry.
    g.engine.audio().setVolume(0.0f);
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    EXPECT_EQ(g.soundPicture(), "icon_sound_off");
}

TEST(MainMenu, EntryReleasesTheCursorAndRunsTime) {
    Game g;
    g.engine.platform().setCursorLocked(true);
    g.engine.time().timeScale = 0.0f;
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    EXPECT_FALSE(g.engine.platform().cursorLocked());
    EXPECT_EQ(g.engine.time().timeScale, 1.0f);
}

TEST(MainMenu, LinksExitAndPlay) {
    Game g;
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    g.click("OnClickRate");
    g.click("OnClickMoreGames");
    g.click("OnClickPrivacyPolicy");
    // Addresses are kept in the order they were opened; the three clicks leave two entries.
    const std::vector<std::string> pages{std::string(game::StorePages::kThisGame),
                                         std::string(game::StorePages::kMaker)};
    EXPECT_EQ(g.engine.platform().openedUrls(), pages);
    EXPECT_FALSE(g.engine.quitRequested());
    g.click("OnClickPlay");
    EXPECT_EQ(g.engine.scenes().activePosition(), 2) << "play opens the next screen in the list";
    // Play has left the menu, so it must be loaded again before its exit button can be clicked.
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    g.click("OnClickExit");
    EXPECT_TRUE(g.engine.quitRequested());
}

TEST(MainMenu, EveryHandlerPlaysTheClickSound) {
    Game g;
    g.engine.loadSceneNow("MainMenu");
    g.run(0.1);
    auto* menu = g.engine.findObjectOfType<game::MainMenuLocal>();
    ASSERT_NE(menu->buttonClickSound, nullptr);
    ASSERT_NE(menu->buttonClickSound->clip, nullptr);
    for (const char* b : {"soundButton", "OnClickRate", "OnClickMoreGames", "OnClickExit"}) {
        // Stopping the source first makes sure that the sound heard belongs to this button and not
        // to the one before.
        menu->buttonClickSound->stop();
        g.click(b);
        EXPECT_TRUE(menu->buttonClickSound->isPlaying()) << b;
    }
}

}  // namespace
