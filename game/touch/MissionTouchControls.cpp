#include "game/touch/MissionTouchControls.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/touch/MissionLookPad.h"
#include "game/touch/TouchHoldButton.h"
#include "game/touch/TouchMovePad.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"

namespace game {

namespace {
namespace ui = engine::ui;

TouchHoldButton& holdButton(engine::Entity& parent, const std::string& name,
                            const std::string& caption, glm::vec2 at, glm::vec2 size,
                            glm::vec4 color) {
    engine::Entity& e = ui::panel(parent, name, {1.0f, 0.0f}, at, size, color);
    e.getComponent<engine::Image>()->raycastTarget = false;  // the HUD's own buttons stay clickable
    ui::text(e, name + "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, 24, {1, 1, 1, 0.85f});
    return e.addComponent<TouchHoldButton>();
}
}  // namespace

MissionTouchControls& MissionTouchControls::build(engine::Entity& canvas, engine::Entity& parent,
                                                  kit::FPSPlayer& player) {
    engine::Entity& root = ui::panel(parent, "TouchControls", {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.getComponent<engine::RectTransform>()->stretch();
    root.getComponent<engine::Image>()->raycastTarget = false;
    // On the canvas, not the hidden root, so it wakes the controls when a touch comes.
    auto& c = canvas.addComponent<MissionTouchControls>();
    c.controls = &root;
    c.player = &player;

    // Over the right of the screen, below the top banner and the HUD's top row.
    engine::Entity& look =
        ui::panel(root, "TouchLookPad", {1.0f, 0.5f}, {-320, -40}, {640, 480}, {1, 1, 1, 0});
    look.getComponent<engine::Image>()->raycastTarget = false;
    c.lookPad = &look.addComponent<MissionLookPad>();
    engine::Entity& stick =
        ui::panel(root, "TouchMovePad", {0.0f, 0.0f}, {170, 170}, {240, 240}, {1, 1, 1, 0.12f});
    stick.getComponent<engine::Image>()->raycastTarget = false;
    ui::text(stick, "TouchMoveLabel", "MOVE", {0.5f, 0.5f}, {0, 0}, {200, 40}, 24, {1, 1, 1, 0.6f});
    c.movePad = &stick.addComponent<TouchMovePad>();

    // Above the HUD's gun and knife buttons and its rounds count (the bottom 185 units of the
    // right corner).
    const glm::vec4 grey{0.15f, 0.15f, 0.15f, 0.55f};
    c.fire =
        &holdButton(root, "TouchFire", "FIRE", {-110, 275}, {160, 160}, {0.6f, 0.12f, 0.1f, 0.7f});
    c.scope = &holdButton(root, "TouchScope", "SCOPE", {-280, 310}, {130, 70}, grey);
    c.reload = &holdButton(root, "TouchReload", "RELOAD", {-280, 225}, {130, 70}, grey);
    c.nextGun = &holdButton(root, "TouchNextGun", "GUN", {-420, 310}, {130, 70}, grey);
    c.crouch = &holdButton(root, "TouchCrouch", "CROUCH", {-420, 225}, {130, 70}, grey);
    c.jump = &holdButton(root, "TouchJump", "JUMP", {-280, 395}, {130, 70}, grey);
    for (TouchHoldButton* b : {c.fire, c.scope, c.reload, c.nextGun, c.crouch, c.jump})
        c.lookPad->buttons.push_back(&b->entity());
    return c;
}

void MissionTouchControls::onSceneStarted() {
    if (!player) return;
    inputControl = player->entity().getComponentInChildren<kit::InputControl>(true);
    view = player->entity().getComponentInChildren<kit::CameraControl>(true);
    if (inputControl) inputControl->afterRead = [this](kit::InputControl& in) { feed(in); };
    controls->setActive(false);
}

void MissionTouchControls::onDestroyed() {
    if (inputControl) inputControl->afterRead = nullptr;
}

void MissionTouchControls::update() {
    if (inUse_) return;
    if (!input().mouseActsAsTouch && input().touchCount() == 0) return;
    inUse_ = true;
    controls->setActive(true);
    if (player) player->holdCursor = false;
}

void MissionTouchControls::feed(kit::InputControl& in) {
    if (!inUse_ || !controls->activeInHierarchy()) return;
    // With the mouse standing in for a finger, its left button is that finger, not the trigger.
    if (input().mouseActsAsTouch) {
        in.firePress = in.fireHold = false;
    }
    in.firePress = in.firePress || fire->takePress();
    in.fireHold = in.fireHold || fire->held();
    // The scope button toggles, as a finger cannot hold it while aiming and firing.
    if (scope->takePress()) {
        scoped_ = !scoped_;
        if (scoped_) in.zoomPress = true;
    }
    in.zoomHold = in.zoomHold || scoped_;
    in.reloadPress = in.reloadPress || reload->takePress();
    in.jumpPress = in.jumpPress || jump->takePress();
    in.jumpHold = in.jumpHold || jump->held();
    in.crouchPress = in.crouchPress || crouch->takePress();
    if (nextGun->takePress()) in.weaponStep = 1;
    in.moveX = std::clamp(in.moveX + movePad->move.x, -1.0f, 1.0f);
    in.moveY = std::clamp(in.moveY + movePad->move.y, -1.0f, 1.0f);
    // Degrees into look rates: the view turns lookSpeed degrees a second at rate 1.
    const glm::vec2 turn = lookPad->frameTurn();
    const float dt = time().deltaTime;
    if (view && dt > 0.0f && (turn.x != 0.0f || turn.y != 0.0f)) {
        in.lookX += turn.x / (view->lookSpeed * dt);
        in.lookY += turn.y / (view->lookSpeed * dt);
    }
}

}  // namespace game
