/*
 * Turns a bullet's collision into its effect, chosen by the tag of what it met. A soldier goes
 * through killSoldier, which plays the hit effects, strips the parts that let him act or be hit,
 * counts the kill and starts his death clip. The bullet is destroyed on a soldier or on "env", but
 * a "Monster" hit only writes a log line.
 */
#include "game/enemies/BulletScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/GunFires.h"
#include "game/enemies/SoldierScript.h"
#include "game/mission/EnemyCount.h"

namespace game {

void BulletScript::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.other) return;
    engine::Entity& other = *collision.other;
    if (other.compareTag("Enemy")) killSoldier(other);
    if (other.compareTag("Monster")) log().info("goli wajji");
    if (other.compareTag("env")) engine().destroy(entity());
}

void BulletScript::killSoldier(engine::Entity& soldier) {
    // Two bullets can meet the same soldier in one step, before his parts are gone.
    auto* brain = soldier.getComponent<SoldierScript>();
    // A disabled brain marks a soldier already killed, so a second bullet leaves without counting
    // him again.
    if (brain && !brain->enabled()) return;
    log().info("Bullet Hits Terrorist");
    if (engine::Entity* hitt = engine().find("Hitt"))
        if (auto* sound = hitt->getComponent<engine::AudioSource>()) sound->play();
    if (Blood) {
        if (engine::Entity* blood = Blood.spawn(scene())) {
            blood->transform().setPosition(transform().position());
            blood->transform().setRotation(transform().rotation());
        }
    }
    if (brain) {
        // Disabled as well as destroyed, because the check at the top reads this flag while the
        // component still exists.
        brain->setEnabled(false);
        engine().destroy(*brain);
    }
    if (auto* gun = soldier.getComponent<GunFires>()) {
        gun->setEnabled(false);
        engine().destroy(*gun);
    }
    if (auto* box = soldier.getComponent<engine::BoxCollider>()) {
        box->setEnabled(false);
        engine().destroy(*box);
    }
    if (auto* mover = soldier.getComponent<engine::CharacterController>()) {
        mover->setEnabled(false);
        engine().destroy(*mover);
    }
    // The tally is optional: without one the soldier still dies, uncounted.
    if (EnemyCount* tally = EnemyCount::onCanvas(engine())) tally->EnemyKill();
    if (auto* clips = soldier.getComponent<ClipAnimation>()) clips->Play(Death);
    engine().destroy(entity());
    // The body stays for three seconds so the death clip can be seen.
    engine().destroy(soldier, 3.0f);
}

}  // namespace game
