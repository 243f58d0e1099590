/*
 * Turns the mission's numbers into widgets: a running clock, an easing health bar, two tallies and
 * a fading arrow. countDown hands the new time back for its caller to keep and pass in again,
 * while the arrow's state stays here between pointAt, which starts it, and updateIndicator, which
 * ages it frame by frame. Widgets that are not set are skipped.
 */
#include "game/hud/MissionHud.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/MissionOutcome.h"
#include "game/mission/TextPulse.h"

namespace game {

namespace {

constexpr float kWarningSeconds = 10.0f;
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

std::string formatCountdown(float mins, float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", std::lround(mins), std::lround(seconds));
    return buf;
}

void MissionHud::showTime(float t) {
    mins = std::floor(t / 60.0f);
    seconds = std::fmod(t, 60.0f);
    if (TimeText) TimeText->text = formatCountdown(mins, seconds);
}

void MissionHud::setTimeWarning(bool on) {
    if (TimeTextAnimator) TimeTextAnimator->Start = on;
    if (TimeText) TimeText->color = on ? kRed : kWhite;
}

bool MissionHud::timeWarningOn() const {
    return TimeTextAnimator && TimeTextAnimator->Start;
}

float MissionHud::countDown(float timeCount, float dt) {
    if (timeCount <= 0.0f) return timeCount;
    timeCount -= dt;
    // The two tests leave the warning as it is at exactly 10 seconds, and setTimeWarning runs just
    // when the state changes.
    if (timeCount < kWarningSeconds && !timeWarningOn()) setTimeWarning(true);
    if (timeCount > kWarningSeconds && timeWarningOn()) setTimeWarning(false);
    if (timeCount > 0.0f) showTime(timeCount);
    return timeCount;
}

void MissionHud::refreshHealthBar(float hitPoints, float maxHitPoints) {
    if (!playerHealthBar) return;
    // A player who starts at or below the threshold would divide by zero: show an empty bar.
    const float span = maxHitPoints - kLowHitPoints;
    const float target = span > 0.0f ? (hitPoints - kLowHitPoints) / span : 0.0f;
    // Half of the remaining gap closes per call: with a threshold of 50 and a maximum of 100, 80
    // hit points aim at 0.6, so a full bar goes to 0.8, then 0.7.
    playerHealthBar->fillAmount += (target - playerHealthBar->fillAmount) * 0.5f;
}

void MissionHud::showTallies(const GameConstantsLocal& state) {
    // Kills against the mission's target, as a player counts them ("1/2").
    if (killsText)
        killsText->text = std::to_string(state.enemiesKilledCount + state.victomKilledCount) + "/" +
                          std::to_string(state.enemiesToBeKilled + state.victomToBeKilled);
    if (heliDestroyText)
        heliDestroyText->text = std::to_string(state.helicopterDestroyedCount) + "/" +
                                std::to_string(state.helicoptersToBeDestroyed);
}

void MissionHud::pointAt(engine::Entity* shooter) {
    enemy = shooter;
    // One number serves as seconds left and as opacity: starting at 1.5 it stays above 1 for half
    // a second, then falls to 0 over the last second.
    indicatorAlpha = indicatorVisibleTime;
}

void MissionHud::updateIndicator(const engine::Transform* player, float dt) {
    if (indicatorHelperRoot && player) {
        indicatorHelperRoot->transform().setPosition(player->position());
        indicatorHelperRoot->transform().setRotation(player->rotation());
    }
    if (indicatorAlpha > 0.0f) {
        indicatorAlpha -= dt;
        if (indicatorImage) indicatorImage->color = {1.0f, 1.0f, 1.0f, indicatorAlpha};
    }
    engine::Entity* shooter = enemy.get();
    // The handle can still yield an entity that is waiting to be destroyed, so the arrow lets go
    // of it here.
    if (shooter && shooter->isDestroyPending()) {
        enemy.reset();
        shooter = nullptr;
    }
    if (shooter && indicatorHelper && indicatorRotate) {
        indicatorHelper->transform().lookAt(shooter->transform().position());
        const float yaw = indicatorHelper->transform().localEulerAngles().y;
        indicatorRotate->transform().setLocalRotation(
            glm::angleAxis(glm::radians(-yaw), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

}  // namespace game
