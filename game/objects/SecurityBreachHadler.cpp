/*
 * Fills a bar while the player is inside the trigger, and marks the security breach cleared once
 * the fill passes 0.95. The trigger callbacks empty the bar and switch setBarValue; fixedUpdate
 * does the filling only while that flag is set.
 */
#include "game/objects/SecurityBreachHadler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/SharedGameState.h"

namespace game {

namespace {
constexpr float kBreachedFill = 0.95f;
}

void SecurityBreachHadler::onSceneStarted() {
    sound = entity().getComponent<engine::AudioSource>();
}

void SecurityBreachHadler::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Player")) return;
    if (bar) bar->fillAmount = 0.0f;
    setBarValue = true;
    if (sound) sound->play();
}

void SecurityBreachHadler::onTriggerExit(engine::Entity& other) {
    if (!other.compareTag("Player")) return;
    if (bar) bar->fillAmount = 0.0f;
    setBarValue = false;
    if (sound) sound->pause();
}

void SecurityBreachHadler::fixedUpdate() {
    if (!setBarValue || !bar) return;
    // Each step closes a share of the remaining gap, so filling slows towards 1, hence a threshold
    // below full. At fill 0.5, a step of 0.02 s adds 0.5 * 0.01 = 0.005.
    if (bar->fillAmount < 1.0f)
        bar->fillAmount += (1.0f - bar->fillAmount) * (time().smoothDeltaTime * 0.5f);
    // The status test keeps an already cleared breach from being marked again.
    if (bar->fillAmount > kBreachedFill &&
        !missionState(*this).SecurityBreachingLevelClearedStatus) {
        missionState(*this).markSecurityBreachCleared();
        if (sound) sound->pause();
    }
}

}  // namespace game
