/*
 * Keeps the player's health, mirrors it to the HUD and ends the level when it runs out. Collisions
 * and the two decrement methods only lower the number; update() notices zero or less on a later
 * pass and calls LevelFail(). The GameStates it calls is found at scene start, and without one the
 * level does not fail from here.
 */
#include "game/enemies/PlayerHealth.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/mission/GameStates.h"

namespace game {

void PlayerHealth::onSceneStarted() {
    health = 100;
    totalhealth = 100;
    states_ = GameStates::onCanvas(engine());
}

void PlayerHealth::update() {
    if (totalhealthtext) totalhealthtext->text = std::to_string(totalhealth);
    if (health > 0) {
        if (healthtext) healthtext->text = std::to_string(health);
        return;
    }
    // Health can end below zero, for example 5 - 10 = -5, so a fixed text is shown instead of the
    // number.
    if (healthtext) healthtext->text = "00";
    if (states_) states_->LevelFail();
}

void PlayerHealth::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.otherCollider || !collision.other->compareTag("EnemyBullet")) return;
    log().info("Bullet Hits Player");
    if (Blood && cam) {
        const glm::vec3 at = cam->transform().position();
        const glm::vec3 local = cam->transform().localPosition();
        if (engine::Entity* blood = Blood.spawn(scene())) {
            blood->transform().setPosition(at);
            blood->transform().setRotation(
                engine::Transform::fromEuler({local.x, local.y, local.z + 8.0f}));
            blood->transform().setPosition(at);
            // The blood entity is temporary and goes after half a second.
            engine().destroy(*blood, 0.5f);
        }
    }
    health -= 10;
    // A homing bullet thrown back by the hit would come round and strike again; it hurts once.
    collision.otherCollider->setEnabled(false);
    engine().destroy(*collision.other, 0.5f);
}

}  // namespace game
