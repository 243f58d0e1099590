#pragma once

#include "engine/core/Component.h"

namespace kit {
class CameraControl;
class FPSPlayer;
class InputControl;
}  // namespace kit

namespace game {

class MissionLookPad;
class TouchHoldButton;
class TouchMovePad;

// The missions' touch controls: a look pad over the right of the screen, a walking stick
// bottom left, and fire, scope, reload, jump, crouch and next-gun buttons bottom right, clear
// of the HUD's own. They come up once the screen is touched (or the mouse acts as a finger)
// and feed the player's controls beside the devices.
class MissionTouchControls : public engine::Component {
  public:
    engine::Entity* controls = nullptr;  // the root of the widgets, hidden until touch is in use
    kit::FPSPlayer* player = nullptr;
    kit::InputControl* inputControl = nullptr;
    kit::CameraControl* view = nullptr;
    MissionLookPad* lookPad = nullptr;
    TouchMovePad* movePad = nullptr;
    TouchHoldButton *fire = nullptr, *scope = nullptr, *reload = nullptr, *jump = nullptr,
                    *crouch = nullptr, *nextGun = nullptr;

    bool inUse() const { return inUse_; }
    bool scoped() const { return scoped_; }

    // Lays the controls out under `parent` (a full-screen widget of `canvas`) and wires them to
    // the player.
    static MissionTouchControls& build(engine::Entity& canvas, engine::Entity& parent,
                                       kit::FPSPlayer& player);

    void onSceneStarted() override;
    void update() override;
    void onDestroyed() override;

  private:
    void feed(kit::InputControl& in);
    bool inUse_ = false;
    bool scoped_ = false;
};

}  // namespace game
