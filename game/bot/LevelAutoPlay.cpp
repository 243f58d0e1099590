/*
 * Plays a level with three fingers: one drags the look pad, one taps buttons, one holds the
 * walking stick. Each frame update lifts a finished tap, refreshes the pad and player pointers,
 * handles the outcome and the pop-up, then picks a goal, aims at it and walks or shoots. Touches
 * last over many frames, so the flags for fingers that are down decide whether the next event is a
 * Began, a Moved or an Ended.
 */
#include "game/bot/LevelAutoPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/bot/BotTouches.h"
#include "game/enemies/Monster.h"
#include "game/enemies/SoldierScript.h"
#include "game/mission/EnemyCount.h"
#include "game/mission/GameStates.h"
#include "game/mission/LevelLayers.h"
#include "game/mission/LevelPlayer.h"
#include "game/report/LevelReport.h"
#include "game/touch/Camera_Rotation.h"
#include "game/touch/TouchLogic.h"

namespace game::bot {

namespace {
// Wraps an angle difference into -180 to 180 so the view turns the short way: 350 gives fmod(890,
// 360) - 180 = -10. fmod keeps the sign of its input, so d must not be below -540.
float wrapDegrees(float d) {
    return std::fmod(d + 540.0f, 360.0f) - 180.0f;
}
bool shown(const engine::Entity* e) {
    return e && e->activeInHierarchy();
}
// Walking that gets nowhere for this long is cover in the way: the stick leans to one side for
// a while. Leaning that gets nowhere either is a corner: lean the other way.
constexpr float kStuckTime = 0.6f;
constexpr float kLeanTime = 1.0f;
constexpr float kCornerTime = 1.5f;
}  // namespace

LevelAutoPlay& LevelAutoPlay::install(engine::Engine& engine) {
    engine::Entity& e = engine.persistentScene().spawn(
        "LevelAutoPlay", [](engine::Entity& bot) { bot.addComponent<LevelAutoPlay>(); });
    return *e.getComponent<LevelAutoPlay>();
}

glm::vec2 LevelAutoPlay::centreOf(const char* entityName) const {
    return screenCentreOf(engine().find(entityName));
}

bool LevelAutoPlay::onButton(glm::vec2 at) const {
    engine::Graphic* g = engine().events().hitTest(at.x, at.y);
    // The graphic hit may be a part inside a button, so the parents are searched too.
    return g && g->entity().getComponentInParent<engine::Button>();
}

void LevelAutoPlay::tap(const char* button) {
    // One tap at a time: a request made while the finger is down is dropped, not queued.
    if (tapPending_ > 0) return;
    const glm::vec2 at = centreOf(button);
    if (at.x < 0.0f) return;
    pushTouch(input(), kTap, engine::TouchPhase::Began, at);
    // update counts this down before it does anything else, so the finger lifts two updates after
    // it went down.
    tapPending_ = 2;
    tapAt_ = at;
}

void LevelAutoPlay::endTouches() {
    if (lookDown_) pushTouch(input(), kLook, engine::TouchPhase::Ended, lookAt_);
    lookDown_ = false;
    walk(false);
}

void LevelAutoPlay::walk(bool on) {
    const glm::vec2 pad = centreOf("MovePad");
    if (pad.x < 0.0f) return;
    if (!on || !player_) {
        if (walking_) pushTouch(input(), kWalk, engine::TouchPhase::Ended, pad);
        walking_ = false;
        stuckFor_ = leanFor_ = 0.0f;
        return;
    }
    const float dt = std::max(time().deltaTime, 1e-4f);
    const glm::vec3 at = player_->transform().position();
    // Less than half a unit per second counts as stuck: at a dt of 0.02, under 0.01 units in the
    // frame. The test needs walking_, since lastPosition_ is not kept up while the stick is
    // released.
    stuckFor_ = walking_ && glm::distance(at, lastPosition_) < 0.5f * dt ? stuckFor_ + dt : 0.0f;
    lastPosition_ = at;
    if (stuckFor_ > kStuckTime) {
        // Leaning has now failed for 1.5 s beyond the first 0.6 s. Setting the clock back to 0.6
        // rather than 0 keeps the lean going and gives the new side its own 1.5 s.
        if (leanFor_ > 0.0f && stuckFor_ > kStuckTime + kCornerTime) {
            side_ = -side_;
            stuckFor_ = kStuckTime;
        }
        // Refilled while stuck, so once the player moves again the lean lasts about another second
        // and carries him past the edge of the cover.
        leanFor_ = std::max(leanFor_, kLeanTime);
    }
    leanFor_ = std::max(0.0f, leanFor_ - dt);
    // The top of the stick walks straight ahead; leaning, half ahead and half aside.
    const glm::vec2 way =
        leanFor_ > 0.0f ? glm::normalize(glm::vec2(side_, 1.0f)) : glm::vec2(0.0f, 1.0f);
    // The push is 100 pixels on a screen 720 high and scales with the height, so 150 at 1080.
    const glm::vec2 to = pad + way * 100.0f * static_cast<float>(screen().height) / 720.0f;
    if (!walking_)
        pushTouch(input(), kWalk, engine::TouchPhase::Began, to);
    else if (to != stickAt_)
        pushTouch(input(), kWalk, engine::TouchPhase::Moved, to);
    stickAt_ = to;
    walking_ = true;
}

// The nearest soldier comes first. With none found and the kills still short there is no goal, and
// update lets go of the stick. After that the first shown entry in the list wins, whatever its
// distance.
bool LevelAutoPlay::findGoal(Goal& goal) const {
    const EnemyCount* tally = EnemyCount::onCanvas(engine());
    if (!tally || !player_) return false;
    const glm::vec3 me = player_->transform().position();
    float best = 1e9f;
    for (SoldierScript* s : engine().findObjectsOfType<SoldierScript>()) {
        const glm::vec3 at = s->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
        const float d = glm::distance(at, me);
        if (d < best) {
            best = d;
            goal = {at, &s->entity(), true};
        }
    }
    if (goal.thing) return true;
    if (tally->KilledEnemies < tally->TotalEnemies) return false;
    struct Option {
        engine::Entity* e;
        float height;
        bool shoot;
    };
    for (const Option& o :
         {Option{tally->Monster, 1.3f, true}, Option{tally->Checkpost, 1.2f, true},
          Option{tally->PlayerKey, 0.0f, false}, Option{tally->Prison, 0.0f, false},
          Option{tally->treasure, 0.0f, false}, Option{tally->KingCrown, 0.0f, false},
          Option{tally->Compass, 0.0f, false}, Option{tally->Boxc, 0.0f, false}}) {
        if (!shown(o.e)) continue;
        if (o.e == tally->Monster && !o.e->getComponent<Monster>()) continue;
        if (o.e == tally->Boxc && tally->treasure) continue;  // the sixth level's crate is scenery
        goal = {o.e->transform().position() + glm::vec3(0.0f, o.height, 0.0f), o.e, o.shoot};
        return true;
    }
    return false;
}

bool LevelAutoPlay::clearShot(const glm::vec3& from, const Goal& goal) const {
    engine::RaycastHit hit;
    // Nothing on the line means a clear shot. A hit counts as clear only if it is the goal itself
    // or one of its children, because the ray may end on the goal's own collider.
    if (!engine::Physics::of(engine()).linecast(from, goal.point, &hit, levelLayers::kSightMask))
        return true;
    const engine::Entity* e = hit.entity();
    return e && (e == goal.thing || e->transform().isChildOf(goal.thing->transform()));
}

bool LevelAutoPlay::aimAt(const glm::vec3& point, bool level) {
    if (!pad_ || !player_ || !player_->look) return false;
    const glm::vec3 eye = player_->look->position();
    if (glm::length(point - eye) < 1e-3f) return true;
    glm::vec3 d = point - eye;
    // Dropping the height makes the wanted pitch 0, so the view stays horizontal while walking to
    // something on the ground.
    if (level) d.y = 0.0f;
    if (glm::length(d) < 1e-3f) return true;
    d = glm::normalize(d);
    // The pad's angles: yaw grows turning right (from straight down -z), pitch grows looking down.
    const float wantYaw = glm::degrees(std::atan2(d.x, -d.z));
    const float wantPitch = -glm::degrees(std::asin(glm::clamp(d.y, -1.0f, 1.0f)));
    const float yawError = wrapDegrees(wantYaw - pad_->yaw);
    const float pitchError = wantPitch - pad_->pitch;
    // Near targets are wide: the sights need only be on the body.
    const float distance = glm::length(point - eye);
    // The angle that 0.3 units fill at this distance: about 5.7 degrees at 3 units and 0.57 at 30.
    // Beyond roughly 49 units aimTolerance is the larger and takes over.
    const float tolerance = std::max(aimTolerance, glm::degrees(std::atan(0.3f / distance)));
    const bool onTarget = std::abs(yawError) < tolerance && std::abs(pitchError) < tolerance;

    // High on the pad, clear of where the end panels put their buttons.
    const glm::vec2 centre =
        centreOf("LookPad") + glm::vec2(0.0f, 0.2f * static_cast<float>(screen().height));
    // The finger is placed anew when it is not down, when the pad follows another place in the
    // touch list, or after 40 frames of dragging, which may have carried it far from the middle.
    if (!lookDown_ || pad_->touch2Watch != touchListIndex(input(), kLook) || lookFrames_ > 40) {
        // With a button over the spot no finger goes down, and the false result also keeps update
        // from firing.
        if (onButton(centre)) return false;
        // (Re)place the finger in the middle of the pad; a began the dispatch missed is retried.
        if (lookDown_) pushTouch(input(), kLook, engine::TouchPhase::Ended, lookAt_);
        lookAt_ = centre;
        pushTouch(input(), kLook, engine::TouchPhase::Began, lookAt_);
        lookDown_ = true;
        lookFrames_ = 0;
        return onTarget;
    }
    ++lookFrames_;
    // Taken as degrees turned per pixel dragged. If that is 0.1, an error of 10 degrees asks for
    // 100 pixels; the limit cuts it to 40, so 4 degrees are turned and the rest is left to later
    // frames.
    const float perPixel =
        time().fixedDeltaTime * pad_->rotateSpeed * static_cast<float>(pad_->invertPitch);
    glm::vec2 drag{yawError / perPixel, -pitchError / perPixel};
    const float n = glm::length(drag);
    // Both axes shrink by the same factor, which keeps the drag pointing straight at the goal.
    if (n > maxDragPixels) drag *= maxDragPixels / n;
    if (n > 0.01f) {
        lookAt_ += drag;
        pushTouch(input(), kLook, engine::TouchPhase::Moved, lookAt_);
    }
    return onTarget;
}

void LevelAutoPlay::update() {
    // Stands ahead of the early returns, so a tap is lifted even if the level ends or its canvas
    // goes away meanwhile.
    if (tapPending_ > 0 && --tapPending_ == 0)
        pushTouch(input(), kTap, engine::TouchPhase::Ended, tapAt_);
    GameStates* states = GameStates::onCanvas(engine());
    if (!states) {
        pad_ = nullptr;
        player_ = nullptr;
        return;
    }
    // The pointers belong to the scene and are looked up again when it changes. Clearing the flags
    // makes the next aim or walk start with a new Began.
    if (sceneToken_ != scenes().activePosition() || !player_) {
        sceneToken_ = scenes().activePosition();
        pad_ = engine().findObjectOfType<Camera_Rotation>();
        player_ = engine().findObjectOfType<LevelPlayer>();
        lookDown_ = walking_ = false;
        popUpSince_ = -1.0;
    }
    if (std::string(levelOutcome(*states)) != "running") {
        endTouches();
        return;
    }
    if (engine::Entity* popUp = engine().find("PopUp"); shown(popUp)) {
        if (popUpSince_ < 0.0) popUpSince_ = time().unscaledTime;
        // The wait runs on unscaled time, so slowed game time does not stretch it. tap ignores
        // repeats while its finger is down, so calling it every frame is fine.
        if (time().unscaledTime - popUpSince_ > 1.0) tap("OKBtn");
        return;
    }
    Goal goal;
    if (!findGoal(goal) || !player_) {
        walk(false);
        return;
    }
    const glm::vec3 eye =
        player_->look ? player_->look->position() : player_->transform().position();
    const float distance = glm::distance(eye, goal.point);
    if (goal.shoot) {
        const bool clear = clearShot(eye, goal);
        const bool onTarget = aimAt(goal.point, false);
        // Closing in goes on while aiming; the shot needs the view on target, a clear line and the
        // range together.
        walk(!clear || distance > engageDistance);
        if (onTarget && clear && distance <= engageDistance) tap("ShootBtn");
    } else {
        // The result is not needed: the player walks while he turns, and the course is corrected
        // every frame.
        aimAt(goal.point, true);
        walk(true);
    }
}

}  // namespace game::bot
