/*
 * Moves a soldier between idling, running and standing fire by his distance to the player. Each
 * update() first acts on the flags left by the previous frame, then turns him and sets the flags
 * for the next one, so a change of range shows one frame later. Without a player nothing runs.
 */
#include "game/enemies/SoldierScript.h"

#include "engine/core/Engine.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/GunFires.h"
#include "game/enemies/MoveTowards.h"

namespace game {

void SoldierScript::onSceneStarted() {
    if (engine::Entity* p = engine().findWithTag("Player")) player = &p->transform();
    clips_ = entity().getComponent<ClipAnimation>();
    gun_ = entity().getComponent<GunFires>();
    play(StandIdle);
    // The gun stays off until a firing state calls enableGun().
    if (gun_) gun_->setEnabled(false);
}

void SoldierScript::play(const std::string& clip) {
    if (clips_) clips_->Play(clip);
}

void SoldierScript::enableGun() {
    if (gun_ && !gun_->isDestroyed()) gun_->setEnabled(true);
}

void SoldierScript::update() {
    if (!player) return;
    if (isIdle) play(StandIdle);
    if (isStandFire) {
        play(StandFire);
        enableGun();
    }
    if (isRunFire) {
        play(RunFire);
        glm::vec3 target = player->position();
        target.y = transform().position().y;  // he runs on the ground, not up to the eyes
        transform().setPosition(
            moveTowards(transform().position(), target, speed * time().deltaTime));
        enableGun();
    }
    faceFlat(transform(), player->position());
    const float d = glm::distance(transform().position(), player->position());
    if (d >= kRunDistance) isIdle = true;
    // At exactly 40 both tests hold; this one runs second, so he runs instead of idling.
    if (d <= kRunDistance) {
        isStandFire = false;
        isIdle = false;
        isRunFire = true;
    }
    // Must follow the run test: at distance 10 that block has just chosen running, and this one
    // replaces it with standing fire.
    if (d <= kStandDistance) {
        isRunFire = false;
        isStandFire = true;
    }
}

}  // namespace game
