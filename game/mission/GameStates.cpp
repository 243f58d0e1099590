#include "game/mission/GameStates.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStore.h"
#include "game/core/MessageNames.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"

namespace game {

GameStates* GameStates::onCanvas(engine::Engine& engine) {
    engine::Entity* canvas = engine.find(messages::kCanvas);
    return canvas ? canvas->getComponent<GameStates>() : nullptr;
}

void GameStates::onCreated() {
    onMessage(messages::kLevelComplete, [this] { LevelComplete(); });
    onMessage(messages::kLevelFail, [this] { LevelFail(); });
}

void GameStates::onSceneStarted() {
    audio().setVolume(1.0f);
}

void GameStates::LevelComplete() {
    // The tally calls this every frame once the kills are in; one completion waits at a time,
    // so a paused panel does not pile up a routine per frame.
    if (!completionWaiting_) {
        completionWaiting_ = true;
        startRoutine(Completion());
    }
    log().info("sssssssssssssssssssss");
}

// The panel goes up, the gun goes away, and the sound stops.
void GameStates::endPlay() {
    if (GunView && !GunView->isDestroyPending()) engine().destroy(*GunView);
    GunView = nullptr;
    if (engine::Entity* bg = engine().find("BackGround"))
        if (auto* sound = bg->getComponent<engine::AudioSource>()) sound->setEnabled(false);
}

engine::Routine GameStates::Completion() {
    co_await engine::wait(2.0);
    completionWaiting_ = false;
    time().timeScale = 0.0f;
    if (LevelCompPanel) LevelCompPanel->setActive(true);
    engine().reportOutcome(engine::Outcome::Won);
    endPlay();
    audio().setVolume(0.0f);
    // Only the first completion of the scene rewards: the vibration and the unlock.
    if (counter1 == 0) {
        platform().vibrate();
        const int index = standalone::buildIndex(scenes().activePosition());
        if (scenes().activeName() != standalone::kLevel15Name && store().getInt(keys::kOpl) < index)
            store().setInt(keys::kOpl, index);
    }
    counter1 = 1;
}

void GameStates::LevelFail() {
    if (counter2 == 0) {
        time().timeScale = 0.0f;
        if (LevelFailPanel) LevelFailPanel->setActive(true);
        engine().reportOutcome(engine::Outcome::Failed);
        endPlay();
        audio().setVolume(0.0f);
    }
    counter2 = 1;
}

}  // namespace game
