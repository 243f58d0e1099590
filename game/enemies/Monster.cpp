/*
 * Runs a monster that chases the player, bites in close range and dies when its health bar is
 * empty. Each update measures the distance, acts on the flags left by the previous frame, then
 * sets them for the next one. The x scale of the bar is the health itself: hlthdec lowers it and
 * update reads it to start Die, which strips the living body, shows the ragdoll and later reports
 * the level complete.
 */
#include "game/enemies/Monster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/MoveTowards.h"
#include "game/enemies/PlayerHealth.h"
#include "game/mission/GameStates.h"

namespace game {

void Monster::hlthdec() {
    if (!health) return;
    glm::vec3 s = health->transform().localScale();
    s.x -= 0.1f;
    // Ten tenths must empty a full bar, whatever the float rounding leaves over.
    if (s.x < 1e-4f) s.x = std::min(s.x, 0.0f);
    health->transform().setLocalScale(s);
}

void Monster::onSceneStarted() {
    temptime = time().time;
    if (!palyerx)
        if (engine::Entity* player = engine().findWithTag("Player")) palyerx = &player->transform();
    clips_ = entity().getComponent<ClipAnimation>();
}

void Monster::play(const std::string& clip) {
    if (clips_ && !clips_->isDestroyed()) clips_->Play(clip);
}

void Monster::update() {
    if (!palyerx) return;
    distance = glm::distance(palyerx->position(), transform().position());
    if (ismove) {
        faceFlat(transform(), palyerx->position());
        // The chase stays at the monster's own height, while distance also counts the height
        // difference.
        glm::vec3 target = palyerx->position();
        target.y = transform().position().y;
        transform().setPosition(
            moveTowards(transform().position(), target, speed * time().deltaTime));
        play(runing);
    }
    if (isstop) {
        play(attack1);
        // The clock is not reset during a chase, so a monster that has run for longer than delay
        // bites in its first biting frame.
        if (time().time > temptime + delay) {
            temptime = time().time;
            if (onBite)
                onBite();
            else if (auto* victim = palyerx->entity().getComponent<PlayerHealth>())
                victim->healthdecMonster();
        }
    }
    // Between 2 and 15 units this resumes the chase. Beyond 15 neither test applies and the flags
    // stay as they are, so a monster once awake keeps running.
    if (distance <= kWakeDistance) {
        ismove = true;
        isstop = false;
    }
    // Must come second: at 1.5 units both tests hold, and biting has to override the chase.
    if (distance <= kBiteDistance) {
        ismove = false;
        isstop = true;
    }
    if (health && health->transform().localScale().x <= 0.0f) {
        log().info("Health");
        startRoutine(Die());
        // Stops update, so Die is started once; MonsterWound also ignores hits on a disabled
        // monster.
        setEnabled(false);
    }
}

engine::Routine Monster::Die() {
    if (health)
        for (auto* r : health->getComponentsInChildren<engine::MeshRenderer>(true))
            r->visible = false;
    auto drop = [this](engine::Component* c) {
        if (!c) return;
        // Switched off first, so the part is inactive even while its destruction is pending.
        c->setEnabled(false);
        engine().destroy(*c);
    };
    drop(entity().getComponent<engine::BoxCollider>());
    drop(entity().getComponent<engine::RigidBody>());
    drop(entity().getComponent<ClipAnimation>());
    drop(entity().getComponent<engine::MeshRenderer>());
    if (engine::Entity* mesh = entity().findChild("mesh")) engine().destroy(*mesh);
    ismove = isstop = false;
    if (engine::Entity* hips = entity().findChild("hips")) hips->setActive(false);
    if (engine::Entity* ragDoll = entity().findChild("RagDoll")) ragDoll->setActive(true);
    co_await engine::wait(3.0);
    if (GameStates* states = GameStates::onCanvas(engine())) states->LevelComplete();
}

}  // namespace game
