#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

namespace art {
class SoldierPose;
}

// A character's animation component as the stand-alone levels' scripts see it: clips are played
// by name. A drawn soldier figure takes the pose that the clip stands for; a figure without
// poses (the monster) only remembers the clip, which is what the scripts and the report read.
class ClipAnimation : public engine::Component {
  public:
    art::SoldierPose* pose = nullptr;

    void Play(const std::string& clip);
    const std::string& current() const { return current_; }

  private:
    std::string current_;
};

}  // namespace game
