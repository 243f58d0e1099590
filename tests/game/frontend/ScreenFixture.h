#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSounds.h"
#include "game/core/SharedGameState.h"
#include "game/scenes/GameScenes.h"

namespace game::testing {

// A headless world with the game's scenes, opened at one screen. Clicks go through the
// widgets' hit test, as a mouse or a script would make them.
class ScreenFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;
    // This world's shared game state, as a new game starts with it.
    GameConstantsLocal& state = missionState(engine);

    ScreenFixture() {
        addGameSounds(engine.audio());
        registerGameScenes(engine.scenes());
    }

    void open(int position) {
        ASSERT_TRUE(engine.loadSceneNow(position));
        engine.frame(kFrame);
    }
    void run(double seconds) {
        const long long frames = static_cast<long long>(seconds * 60.0 + 0.5);
        for (long long i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void click(std::string_view name) {
        engine.input().push({engine::InputEvent::Kind::ClickNamed, std::string(name)});
        engine.frame(kFrame);
    }
    bool shown(std::string_view name) const { return engine.find(name) != nullptr; }
    std::string text(std::string_view name) const {
        engine::Entity* e = engine.find(name);
        auto* t = e ? e->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + std::string(name) + ">";
    }
    // Whether the screen's click sound (on the entity named after the screen) is sounding.
    bool clickSounding(std::string_view screen) const {
        engine::Entity* e = engine.find(screen);
        auto* s = e ? e->getComponent<engine::AudioSource>() : nullptr;
        return s && s->isPlaying();
    }
    int stored(std::string_view key) { return engine.store().getInt(key); }
    void store(std::string_view key, int value) { engine.store().setInt(key, value); }
    const std::string& sceneName() { return engine.scenes().activeName(); }
};

}  // namespace game::testing
