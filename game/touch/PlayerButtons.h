#pragma once

#include "engine/core/Component.h"

namespace game {

// What the player's on-screen buttons act on; the player of a stand-alone level implements it.
class PlayerActions {
  public:
    virtual ~PlayerActions() = default;
    virtual void shoot() = 0;
    virtual void toggleZoom() = 0;
    virtual void changeGun() = 0;
    virtual void jump() = 0;
};

// The on-screen shoot, zoom, gun-change and jump buttons' entry points, and on the player the
// key-and-doors finish: taking the key opens the doors and completes the level 3 seconds later.
class PlayerButtons : public engine::Component {
  public:
    PlayerActions* actions = nullptr;

    void ShootBtn();
    void ZoomBtn();
    void GunChangeBtn();
    void JumpBtn();

    void onTriggerEnter(engine::Entity& other) override;

  private:
    engine::Routine OpenDoorsAndFinish();
};

}  // namespace game
