/*
 * Plays a mission by choosing one task a frame and sharing the controls with AutoPlay. Living
 * characters are left to that fighter; for objects to shoot and places to walk to, this component
 * turns the view and presses the keys itself. The two use the same keys and mouse button, so only
 * one may hold them: setFighting lets go of this component's presses before it enables the
 * fighter, and the fighter lets go of its own when disabled. Without a GamePlay the fighter runs
 * alone, unless the bot is idle.
 */
#include "game/bot/MissionAutoPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/bot/AutoPlay.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotPresses.h"
#include "game/core/SharedGameState.h"
#include "game/enemies/HeliControler.h"
#include "game/mission/GamePlay.h"
#include "game/objects/Boxscript.h"
#include "game/objects/PrisnorScript.h"
#include "game/objects/SecurityBreachHadler.h"
#include "game/objects/TreasureScript.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"
#include "kit/KitLayers.h"

namespace game::bot {

namespace {

// Close enough to a captive or a pick-up for it to count (the captive counts at 8 m).
constexpr float kArrived = 1.5f;

bool shown(const engine::Entity* e) {
    return e && e->activeInHierarchy();
}

template <typename T>
engine::Entity* firstActive(engine::Engine& engine) {
    T* c = engine.findObjectOfType<T>();
    return c ? &c->entity() : nullptr;
}

}  // namespace

MissionAutoPlay& MissionAutoPlay::install(engine::Engine& engine, bool idle) {
    engine::Entity& e = engine.persistentScene().spawn(
        "MissionAutoPlay",
        [idle](engine::Entity& bot) { bot.addComponent<MissionAutoPlay>().idle = idle; });
    auto& mission = *e.getComponent<MissionAutoPlay>();
    // A fighter already in the world is reused, as two would press the same keys against each
    // other.
    mission.fighter_ = engine.findObjectOfType<AutoPlay>();
    if (!mission.fighter_) mission.fighter_ = &AutoPlay::install(engine);
    // The hook holds a reference to this component, so it must not be called after the component
    // is gone.
    mission.fighter_->chooseTarget = [&mission](const glm::vec3& from) {
        return mission.chooseTarget(from);
    };
    return mission;
}

kit::CharacterDamage* MissionAutoPlay::chooseTarget(const glm::vec3& from) const {
    const GamePlay* gp = GamePlay::find(engine());
    kit::CharacterDamage* guard = nullptr;
    kit::CharacterDamage* victim = nullptr;
    float guardDistance = 0.0f;
    // From the engine's index of characters, into a list kept between frames.
    engine().findObjectsOfType(characters_);
    for (kit::CharacterDamage* c : characters_) {
        if (c->dead()) continue;
        if (c->victom) {
            victim = c;
            continue;
        }
        const float d = glm::distance(from, c->transform().position());
        if (!guard || d < guardDistance) {
            guard = c;
            guardDistance = d;
        }
    }
    // The main target only once enough guards are down: too early fails the mission.
    const int needed = gp ? gp->minimumKillsRequired : 0;
    // With minimumKillsRequired at 5, a count of 4 still yields the nearest guard; at 5 the victim
    // is chosen even if a guard is nearer. Until then a victim with no guards left gives null.
    if (victim && missionState(*this).enemiesKilledCount >= needed) return victim;
    return guard;
}

BotPresses& MissionAutoPlay::presses() {
    if (!presses_) presses_ = &BotPresses::of(engine());
    return *presses_;
}

void MissionAutoPlay::key(const char* name, bool down) {
    presses().key(name, down);
}

void MissionAutoPlay::mouse(bool down) {
    // Only changes are sent, so callers can state the wanted button every frame.
    if (down == fireHeld_) return;
    fireHeld_ = down;
    presses().mouseButton(0, down);
}

void MissionAutoPlay::look(float x, float y) {
    // Remembered because the next turnTowards counts this push as a turn already on its way;
    // without it the view would be turned twice for one error.
    pushedLook_ = {x, y};
    presses().look(pushedLook_);
}

void MissionAutoPlay::handsOff() {
    mouse(false);
    if (walking_) key("w", false);
    walking_ = false;
}

void MissionAutoPlay::setFighting(bool on) {
    if (!fighter_) return;
    // Without this, a w or fire button held here would stay down after the fighter takes over,
    // since the fighter tracks only its own presses.
    if (on && !fighter_->enabled()) handsOff();
    fighter_->setEnabled(on);
}

void MissionAutoPlay::confirmObjective(GamePlay& gp) {
    if (!shown(gp.objectivePanel)) {
        panelSince_ = -1.0;
        return;
    }
    const double now = time().realtimeSinceStartup;
    // A negative value means no card is being timed. The clock starts on the first frame the card
    // is seen and is reset when it goes.
    if (panelSince_ < 0.0) panelSince_ = now;
    if (now - panelSince_ < confirmAfter) return;
    engine::InputEvent e;
    // The click names its handler, so no screen position has to be found for the button.
    e.kind = engine::InputEvent::Kind::ClickNamed;
    e.name = "OnClickObjectivePanelOk";
    input().push(e);
    // A card still up a while later did not take the press (a window changing size under it,
    // a slow frame): press again rather than leave the mission waiting on a still screen.
    panelSince_ = now;
}

// Checks run in order of urgency and the first match wins. point is filled for Shoot and Walk,
// thing only for Shoot; for Fight the fighter finds its own target.
MissionAutoPlay::Task MissionAutoPlay::nextTask(const GamePlay& gp, glm::vec3& point,
                                                engine::Entity*& thing) const {
    // Gunships first: they are what kills a player standing still.
    for (HeliControler* heli : engine().findObjectsOfType<HeliControler>()) {
        if (heli->isDestroyed) continue;
        if (auto* body = heli->entity().getComponentInChildren<kit::ExplosiveObject>()) {
            point = body->transform().position();
            thing = &body->entity();
            return Task::Shoot;
        }
    }
    // Only whether there is a target matters here, and that does not depend on the position passed
    // in. The fighter asks again from its own eye.
    if (chooseTarget({0, 0, 0})) return Task::Fight;
    // The objective the mission has switched on.
    for (kit::ExplosiveObject* x : engine().findObjectsOfType<kit::ExplosiveObject>()) {
        // Explosives that neither open a door nor destroy the check post are no objective and are
        // passed over, as are those already detonated.
        if (x->detonated() || !(x->openDoorOnExplosion || x->destroyCheckPost)) continue;
        point = x->transform().position();
        thing = &x->entity();
        return Task::Shoot;
    }
    // Once this status is set, none of the places below is walked to.
    if (missionState(*this).SecurityBreachingLevelClearedStatus) return Task::Nothing;
    for (engine::Entity* e :
         {firstActive<PrisnorScript>(engine()), firstActive<TreasureScript>(engine()),
          firstActive<Boxscript>(engine())}) {
        if (!e) continue;
        point = e->transform().position();
        return Task::Walk;
    }
    if (engine::Entity* room = firstActive<SecurityBreachHadler>(engine())) {
        point = room->transform().position();
        // The room is a goal only while SecurityBreaching is set; otherwise the player waits.
        return missionState(*this).SecurityBreaching ? Task::Walk : Task::Nothing;
    }
    (void)gp;
    return Task::Nothing;
}

bool MissionAutoPlay::turnTowards(kit::FPSPlayer& player, const glm::vec3& point, bool level) {
    kit::CameraControl& view = *player.CameraControlComponent;
    const glm::vec3 eye = view.transform().position();
    glm::vec3 to = point - eye;
    if (level) to.y = 0.0f;
    const float len = glm::length(to);
    // At no distance there is no direction to divide out, so the view counts as on target.
    if (len < 1e-4f) return true;
    const glm::vec3 dir = to / len;
    // The bot:: is needed: inside the class, the member of the same name hides the free function.
    const LookTurn turn = bot::turnTowards(view, dir, pushedLook_, time().deltaTime, maxTurnRate);
    look(turn.push.x, turn.push.y);
    return std::abs(turn.yawError) < aimTolerance && std::abs(turn.pitchError) < aimTolerance;
}

void MissionAutoPlay::shootAt(kit::FPSPlayer& player, const glm::vec3& point,
                              engine::Entity* thing) {
    // Walking is decided afresh each frame: w is let go here and pressed again below if the way is
    // still blocked.
    if (walking_) key("w", false);
    walking_ = false;
    const bool onTarget = turnTowards(player, point, false);
    const glm::vec3 eye = player.CameraControlComponent->transform().position();
    const glm::vec3 to = point - eye;
    engine::RaycastHit hit;
    // The first thing hit must be the target or one of its children. The 2 extra units let the ray
    // reach a collider that lies behind the target's origin.
    const bool clear =
        engine::Physics::of(engine()).raycast(
            {eye, glm::normalize(to)}, hit, glm::length(to) + 2.0f, kit::layers::kPlayerShotMask) &&
        hit.transform() && thing &&
        (hit.transform() == &thing->transform() || hit.transform()->isChildOf(thing->transform()));
    mouse(onTarget && clear);
    // Nothing in the clear: walk on towards it.
    if (!clear && onTarget) {
        key("w", true);
        walking_ = true;
    }
}

void MissionAutoPlay::walkTo(kit::FPSPlayer& player, const glm::vec3& point) {
    mouse(false);
    turnTowards(player, point, true);
    glm::vec3 flat = point - player.transform().position();
    flat.y = 0.0f;
    // Measured on the ground, so height does not count: 1 unit away and 5 above is arrived.
    const bool go = glm::length(flat) > kArrived;
    if (go != walking_) key("w", go);
    walking_ = go;
}

void MissionAutoPlay::update() {
    GamePlay* gp = GamePlay::find(engine());
    if (!gp) {
        setFighting(!idle);
        return;
    }
    // Runs before the checks below, so objective cards are confirmed even while the bot is idle or
    // the player is paused.
    confirmObjective(*gp);
    kit::FPSPlayer* player = kit::FPSPlayer::find(engine());
    if (idle || gp->isEnd || !player || player->dead() || player->paused ||
        !player->CameraControlComponent) {
        // Both calls are needed: the first makes the fighter drop its presses, the second drops
        // this component's own.
        setFighting(false);
        handsOff();
        return;
    }
    glm::vec3 point{0.0f};
    engine::Entity* thing = nullptr;
    const Task task = nextTask(*gp, point, thing);
    // Must come before the switch: a fighter being disabled releases w and zeroes the look, which
    // would undo presses made just before.
    setFighting(task == Task::Fight);
    switch (task) {
        case Task::Fight:
            break;
        case Task::Shoot:
            shootAt(*player, point, thing);
            break;
        case Task::Walk:
            walkTo(*player, point);
            break;
        case Task::Hold:
        case Task::Nothing:
            handsOff();
            // Also clears pushedLook_, so the next turn starts with nothing counted as on its way.
            look(0.0f, 0.0f);
            break;
    }
}

}  // namespace game::bot
