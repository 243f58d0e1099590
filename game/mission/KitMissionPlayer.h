#pragma once

#include "game/mission/MissionKit.h"

namespace engine {
class Engine;
}

namespace kit {
class FPSPlayer;
}

namespace game {

// The mission's view of the shooter kit's player controller, its inventory, input and
// camera, and of the characters' damage receivers.
class KitMissionPlayer : public MissionKit {
  public:
    KitMissionPlayer(engine::Engine& engine, kit::FPSPlayer& player)
        : engine_(engine), player_(player) {}

    kit::FPSPlayer& controller() const { return player_; }

    float hitPoints() const override;
    void setHitPoints(float hitPoints) override;
    void setPaused(bool paused) override;
    bool isPaused() const override;
    engine::Camera* playerCamera() const override;
    void setSilentShots(int entry, bool silent) override;
    void selectWeapon(int entry) override;
    std::string currentWeaponObjectName() const override;
    int currentWeaponEntry() const override;
    void stopPlayerControls() override;
    void circleThirdPersonCamera() override;
    CharacterCount countActiveCharacters() const override;

  private:
    engine::Engine& engine_;
    kit::FPSPlayer& player_;
};

}  // namespace game
