#pragma once

#include "game/ads/RewardLevelReceiver.h"
#include "game/frontend/LevelsSceneScript.h"

namespace game {

// How the second video path reaches the level list: it pays receivers of this kind.
class LevelsSceneReward : public RewardLevelReceiver {
  public:
    LevelsSceneScript* list = nullptr;

    void GiveRewardLevel() override {
        if (list) list->GiveRewardLevel();
    }
};

}  // namespace game
