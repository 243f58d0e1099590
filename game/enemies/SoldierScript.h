#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class ClipAnimation;
class GunFires;

// A soldier of a stand-alone level: he waits while the player is far, runs at him firing once
// he comes within 40 units, and stands and fires from 15 units.
class SoldierScript : public engine::Component {
  public:
    static constexpr float kRunDistance = 40.0f;
    static constexpr float kStandDistance = 15.0f;

    engine::Transform* player = nullptr;
    float speed = 4.0f;
    std::string StandIdle = "StandIdle", RunFire = "RunFire", StandFire = "StandFire",
                Death = "Death";
    bool isIdle = false, isRunFire = false, isStandFire = false;

    void onSceneStarted() override;
    void update() override;

  private:
    void play(const std::string& clip);
    void enableGun();
    ClipAnimation* clips_ = nullptr;
    GunFires* gun_ = nullptr;
};

}  // namespace game
