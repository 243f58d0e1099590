#pragma once

#include "engine/core/Component.h"

namespace game {

// Hands a sequence from one camera rig to the next: the first three children of `Cameras`.
class CameraSwitching : public engine::Component {
  public:
    engine::Entity* Cameras = nullptr;

    void EnableSecondCam();
    void EnableThirsCam();

    void onSceneStarted() override;

  private:
    void setRig(size_t i, bool on);
};

}  // namespace game
