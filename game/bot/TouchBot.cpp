/*
 * Turns the bots' key, mouse and look presses into finger touches on the mission's touch controls.
 * The routed callback only records what is wanted; update() compares that each frame with what the
 * fingers already do and pushes the missing touches. Each finger keeps its own down flag, so a
 * touch begins once and ends once while the controls stay the same.
 */
#include "game/bot/TouchBot.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/bot/BotPresses.h"
#include "game/bot/BotTouches.h"
#include "game/touch/MissionLookPad.h"
#include "game/touch/MissionTouchControls.h"
#include "kit/CameraControl.h"

namespace game::bot {

TouchBot& TouchBot::install(engine::Engine& engine) {
    engine::Entity& e = engine.persistentScene().spawn(
        "TouchBot", [](engine::Entity& bot) { bot.addComponent<TouchBot>(); });
    auto& bot = *e.getComponent<TouchBot>();
    // The callback holds a reference to the bot, so the route must not outlive it; onDestroyed()
    // clears it.
    BotPresses::of(engine).route([&bot](const engine::InputEvent& ev) { return bot.take(ev); });
    return bot;
}

void TouchBot::onDestroyed() {
    BotPresses::of(engine()).route(nullptr);
}

bool TouchBot::take(const engine::InputEvent& e) {
    switch (e.kind) {
        case engine::InputEvent::Kind::Key:
            if (e.down)
                keys_.insert(e.name);
            else
                keys_.erase(e.name);
            return true;
        case engine::InputEvent::Kind::MouseButton:
            if (e.index == 0) fireWanted_ = e.down;
            if (e.index == 1) scopeWanted_ = e.down;
            return true;
        case engine::InputEvent::Kind::Axis:
            if (e.name == "look x") look_.x = e.value;
            if (e.name == "look y") look_.y = e.value;
            return true;
        default:
            return false;
    }
}

glm::vec2 TouchBot::centreOf(const char* name) const {
    return screenCentreOf(controls_ && controls_->controls ? controls_->controls->findChild(name)
                                                           : nullptr);
}

void TouchBot::holdButton(int finger, const char* name, bool want, bool& down) {
    if (want == down) return;
    const glm::vec2 at = centreOf(name);
    // A negative x means the control has no place on screen. The down flag stays as it was, so the
    // next update tries again.
    if (at.x < 0.0f) return;
    pushTouch(input(), finger, want ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
    down = want;
}

void TouchBot::steerStick() {
    const auto key = [this](const char* k) { return keys_.count(k) ? 1.0f : 0.0f; };
    const glm::vec2 want{key("d") - key("a"), key("w") - key("s")};
    const glm::vec2 centre = centreOf("TouchMovePad");
    if (centre.x < 0.0f) return;
    // The push scales with screen height: 100 pixels at 720 high, 150 at 1080. W and D together
    // push that far on both axes.
    const float reach = 100.0f * static_cast<float>(screen().height) / 720.0f;
    if (want == glm::vec2(0.0f)) {
        // Opposite keys cancel out, so holding A and D alone also lifts the finger.
        if (walkDown_) pushTouch(input(), kWalk, engine::TouchPhase::Ended, centre);
        walkDown_ = false;
    } else if (!walkDown_) {
        pushTouch(input(), kWalk, engine::TouchPhase::Began, centre + want * reach);
        walkDown_ = true;
    } else if (want != stick_) {
        pushTouch(input(), kWalk, engine::TouchPhase::Moved, centre + want * reach);
    }
    stick_ = want;
}

void TouchBot::turnView() {
    if (!controls_->lookPad || !controls_->view) return;
    // High on the pad, above the buttons that share its corner.
    glm::vec2 home = centreOf("TouchLookPad");
    if (home.x < 0.0f) return;
    home.y += 0.25f * static_cast<float>(screen().height);
    const bool followed = controls_->lookPad->finger() == kLook;
    // The finger drifts as it turns the view, so beyond 150 pixels from home it is lifted and set
    // down afresh. That frame turns nothing.
    if (!lookDown_ || !followed || glm::length(lookAt_ - home) > 150.0f) {
        // (Re)place the finger on the pad; a start the dispatch missed is tried again.
        if (lookDown_) pushTouch(input(), kLook, engine::TouchPhase::Ended, lookAt_);
        lookAt_ = home;
        pushTouch(input(), kLook, engine::TouchPhase::Began, lookAt_);
        lookDown_ = true;
        return;
    }
    if (look_ == glm::vec2(0.0f)) return;
    // The same turn the look rates would give: lookSpeed degrees a second at rate 1.
    const float degrees = controls_->view->lookSpeed * time().deltaTime;
    // Degrees become pixels of drag: 1.5 degrees at 0.1 degrees per pixel moves the finger 15
    // pixels.
    lookAt_ += look_ * degrees / controls_->lookPad->degreesPerPixel;
    pushTouch(input(), kLook, engine::TouchPhase::Moved, lookAt_);
}

void TouchBot::update() {
    if (sceneToken_ != scenes().activePosition() || !controls_) {
        sceneToken_ = scenes().activePosition();
        controls_ = engine().findObjectOfType<MissionTouchControls>();
        // New controls know nothing of the old fingers, so every touch must begin again. The
        // wanted keys and buttons are kept and carry over.
        lookDown_ = walkDown_ = fireDown_ = scopeDown_ = false;
    }
    if (!controls_) return;
    if (!controls_->inUse()) {
        // The first touch brings the controls up.
        pushTouch(input(), kLook, engine::TouchPhase::Began, {10.0f, 10.0f});
        pushTouch(input(), kLook, engine::TouchPhase::Ended, {10.0f, 10.0f});
        return;
    }
    steerStick();
    turnView();
    holdButton(kFire, "TouchFire", fireWanted_, fireDown_);
    // The scope button toggles: tap it whenever the view is not as the bot wants it.
    if (scopeDown_) {
        // The tap spans two updates, down in one and up in the next, and scoped() is not compared
        // again until the finger is up.
        holdButton(kScope, "TouchScope", false, scopeDown_);
    } else if (scopeWanted_ != controls_->scoped()) {
        holdButton(kScope, "TouchScope", true, scopeDown_);
    }
}

}  // namespace game::bot
