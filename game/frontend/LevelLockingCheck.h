#pragma once

#include "engine/core/Component.h"

namespace game {

// A level button's lock in the stand-alone level list: locked beyond the counter "opl", the
// first locked level still clickable (it offers a video), later ones greyed.
class LevelLockingCheck : public engine::Component {
  public:
    int CurrValue = 0;  // the button's level, from 0
    bool isCurrentLevelLocked = false;

    void onSceneStarted() override;
};

}  // namespace game
