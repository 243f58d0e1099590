/*
 * Runs a fuse polled on each update, counted from when the component was enabled, beside an alert
 * routine that each collision starts.
 */
#include "game/weapons/GrenadeObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/AI.h"
#include "kit/ExplosiveObject.h"

namespace game {

namespace {
constexpr float kAlertDistance = 20.0f;
constexpr float kLongestAlertStagger = 0.2f;
}  // namespace

void GrenadeObject::onSceneStarted() {
    ExplosiveObjectComponent = entity().getComponent<kit::ExplosiveObject>();
}

void GrenadeObject::onEnabled() {
    startTime = time().time;
}

void GrenadeObject::update() {
    // One point more than is left, so 100 hit points take 101 damage.
    if (ExplosiveObjectComponent && time().time > startTime + fuseTimeAmt)
        ExplosiveObjectComponent->ApplyDamage(ExplosiveObjectComponent->hitPoints + 1.0f);
}

void GrenadeObject::onCollisionEnter(const engine::Collision& /*collision*/) {
    startRoutine(alertEnemies());
}

engine::Routine GrenadeObject::alertEnemies() {
    const auto enemies = engine().findObjectsOfType<kit::AI>();
    for (kit::AI* enemy : enemies) {
        // The waits add up, as enemies are handled in turn: the tenth may be alerted about 2
        // seconds after the landing.
        co_await engine::wait(random().range(0.0f, kLongestAlertStagger));
        // Distance is taken now, from where the grenade has rolled to.
        const auto alive = engine().findObjectsOfType<kit::AI>();
        // The enemy may have been destroyed during the wait, so its pointer is only compared until
        // it is found in the fresh list.
        if (std::find(alive.begin(), alive.end(), enemy) == alive.end()) continue;
        if (glm::distance(enemy->transform().position(), transform().position()) < kAlertDistance &&
            !enemy->huntPlayer)
            enemy->huntPlayer = true;
    }
}

}  // namespace game
