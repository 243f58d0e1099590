#include "game/bot/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotPresses.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"
#include "kit/KitLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game::bot {

namespace {

constexpr float kStuckTime = 0.6f;
// Side-stepping that gets nowhere for this long is a corner: step the other way.
constexpr float kCornerTime = 1.5f;
// Firing this long at one target without a hit means it is too far for this gun.
constexpr float kMissingTime = 3.0f;
constexpr float kPointBlank = 6.0f;

// Where the bot aims on a character: the hit zone a shot from `eye` would reach first (the
// chest, else another zone in the clear; his own gun or gear can cover a zone). Null when
// nothing of his is in the clear; `aim` is then the chest, to turn to while closing in.
const kit::HitZone* zoneInTheClear(engine::Physics& physics, const glm::vec3& eye,
                                   const kit::CharacterDamage& target, glm::vec3& aim) {
    std::vector<kit::HitZone*> zones = target.entity().getComponentsInChildren<kit::HitZone>();
    // Body zones first, the surest (highest multiplier) first; the head last.
    std::stable_sort(zones.begin(), zones.end(), [](const kit::HitZone* a, const kit::HitZone* b) {
        if (a->isHead() != b->isHead()) return !a->isHead();
        return a->damageMultiplier > b->damageMultiplier;
    });
    aim = zones.empty() ? target.transform().position() + glm::vec3(0.0f, 1.2f, 0.0f)
                        : zones.front()->transform().position();
    for (const kit::HitZone* z : zones) {
        const glm::vec3 to = z->transform().position() - eye;
        const float length = glm::length(to);
        engine::RaycastHit hit;
        if (length > 1e-3f &&
            physics.raycast({eye, to / length}, hit, length + 1.0f, kit::layers::kPlayerShotMask) &&
            hit.transform() == &z->transform()) {
            aim = z->transform().position();
            return z;
        }
    }
    return nullptr;
}

}  // namespace

AutoPlay& AutoPlay::install(engine::Engine& engine) {
    engine::Entity& e = engine.persistentScene().spawn(
        "AutoPlay", [](engine::Entity& bot) { bot.addComponent<AutoPlay>(); });
    return *e.getComponent<AutoPlay>();
}

BotPresses& AutoPlay::presses() {
    if (!presses_) presses_ = &BotPresses::of(engine());
    return *presses_;
}

void AutoPlay::press(const char* key, bool down) {
    presses().key(key, down);
}

void AutoPlay::fire(bool down) {
    if (down == fireHeld_) return;
    fireHeld_ = down;
    presses().mouseButton(0, down);
}

void AutoPlay::look(float x, float y) {
    presses().look({x, y});
}

void AutoPlay::releaseAll() {
    fire(false);
    pushedLook_ = glm::vec2(0.0f);
    look(0.0f, 0.0f);
    if (walking_) press("w", false);
    if (strafing_) press(strafeKey(), false);
    walking_ = strafing_ = false;
}

kit::CharacterDamage* AutoPlay::pickTarget(const glm::vec3& from) const {
    if (chooseTarget) return chooseTarget(from);
    kit::CharacterDamage* best = nullptr;
    float bestDistance = 0.0f;
    // From the engine's index of characters, into a list kept between frames.
    engine().findObjectsOfType(characters_);
    for (kit::CharacterDamage* c : characters_) {
        if (c->dead()) continue;
        const float d = glm::distance(from, c->transform().position());
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void AutoPlay::update() {
    kit::FPSPlayer* player = kit::FPSPlayer::find(engine());
    if (!player || player->dead() || player->paused || !player->CameraControlComponent) {
        releaseAll();
        return;
    }
    fight(*player);
}

void AutoPlay::fight(kit::FPSPlayer& player) {
    kit::CameraControl& view = *player.CameraControlComponent;
    const glm::vec3 eye = view.transform().position();
    kit::CharacterDamage* target = pickTarget(eye);
    if (!target) {
        releaseAll();
        return;
    }
    glm::vec3 aim{0.0f};
    // Is the target in the open? The nearest thing on the line to a zone must be that zone.
    const bool clear = zoneInTheClear(engine::Physics::of(engine()), eye, *target, aim) != nullptr;
    const glm::vec3 to = aim - eye;
    const float distance = glm::length(to);
    const glm::vec3 dir = to / std::max(distance, 1e-4f);

    // Turn within what a thumb or a mouse would do.
    const float dt = std::max(time().deltaTime, 1e-4f);
    const LookTurn turn = turnTowards(view, dir, pushedLook_, time().deltaTime, maxTurnRate);
    const float yawError = turn.yawError;
    const float pitchError = turn.pitchError;
    pushedLook_ = turn.push;
    look(pushedLook_.x, pushedLook_.y);

    const bool onTarget = std::abs(yawError) < aimTolerance && std::abs(pitchError) < aimTolerance;
    const bool firing = clear && onTarget && distance < engageDistance * 2.0f;
    fire(firing);

    // Shots that keep missing from far off: go nearer until they land.
    if (target != lastTarget_ || target->hitPoints < lastTargetHitPoints_)
        missingFor_ = 0.0f;
    else if (firing)
        missingFor_ += dt;
    lastTarget_ = target;
    lastTargetHitPoints_ = target->hitPoints;
    const bool missing = missingFor_ > kMissingTime && distance > kPointBlank;

    // Close in while out of reach or out of sight; side-step when stuck against cover.
    const bool closeIn = !clear || distance > engageDistance || missing;
    const glm::vec3 at = player.transform().position();
    stuckFor_ = closeIn && glm::distance(at, lastPosition_) < 0.5f * dt ? stuckFor_ + dt : 0.0f;
    lastPosition_ = at;
    if (closeIn != walking_) {
        press("w", closeIn);
        walking_ = closeIn;
    }
    const bool sideStep = closeIn && stuckFor_ > kStuckTime;
    if (sideStep && strafing_ && stuckFor_ > kStuckTime + kCornerTime) {
        // The way along the wall is shut: keep the new side until that one is shut too.
        press(strafeKey(), false);
        strafeLeft_ = !strafeLeft_;
        press(strafeKey(), true);
        stuckFor_ = kStuckTime;
    }
    if (sideStep != strafing_) {
        press(strafeKey(), sideStep);
        strafing_ = sideStep;
    }
}

}  // namespace game::bot
