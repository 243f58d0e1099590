/*
 * Fires timed shots from a gun transform that is kept aimed at the player. The clock starts at
 * scene start, so the first shot comes after a full delay; update then aims before it fires,
 * because the shot copies the gun's position and rotation. Bullet and spark are spawned the same
 * way, but only the bullet is given a velocity.
 */
#include "game/enemies/GunFires.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"

namespace game {

void GunFires::onSceneStarted() {
    temptime = time().time;
}

void GunFires::update() {
    if (!gun || !Player) return;
    gun->lookAt(Player->position());
    if (time().time > temptime + delay) {
        temptime = time().time;
        fire();
    }
}

void GunFires::fire() {
    auto place = [this](const ObjectTemplate& t) -> engine::Entity* {
        if (!t) return nullptr;
        // The copy starts at the muzzle, so its body is born there rather than moved there.
        ObjectTemplate atMuzzle = t;
        atMuzzle.position = gun->position();
        atMuzzle.rotation = gun->rotation();
        engine::Entity* copy = atMuzzle.spawn(scene());
        if (!copy) return nullptr;
        copy->transform().setPosition(gun->position());
        copy->transform().setRotation(gun->rotation());
        // Half a second at 200 units a second limits a bullet's flight to about 100 units.
        engine().destroy(*copy, kBulletLife);
        return copy;
    };
    if (engine::Entity* shot = place(bullet))
        if (auto* body = shot->getComponent<engine::RigidBody>())
            body->setVelocity(gun->forward() * kMuzzleSpeed);
    place(spark);
}

}  // namespace game
