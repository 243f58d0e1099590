#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"
#include "game/touch/PlayerButtons.h"

namespace engine {
class AudioSource;
class Camera;
class CharacterController;
}  // namespace engine

namespace game {

class TouchMovePad;

// One of the guns a stand-alone level's player carries.
struct LevelGun {
    std::string name;
    float interval = 0.3f;  // seconds between shots
    float zoomFieldOfView = 30.0f;
};

// The player of a stand-alone level: walks with the keys or the touch stick, looks through
// the look pad (which turns `look`, the node carrying the camera), and fires physical bullets
// from the gun in view. The on-screen buttons act through PlayerActions.
class LevelPlayer : public engine::Component, public PlayerActions {
  public:
    static constexpr float kBulletSpeed = 150.0f;
    static constexpr float kBulletLife = 2.0f;

    engine::CharacterController* controller = nullptr;
    engine::Transform* look = nullptr;
    engine::Camera* camera = nullptr;
    engine::Entity* gunView = nullptr;  // the first-person gun; gone once the level ends
    engine::Transform* muzzle = nullptr;
    engine::AudioSource* shotSound = nullptr;
    TouchMovePad* movePad = nullptr;
    ObjectTemplate bullet;  // carries a BulletScript and a rigid body
    std::vector<LevelGun> guns;
    float walkSpeed = 5.0f;
    float jumpSpeed = 5.0f;
    float fieldOfView = 60.0f;

    size_t currentGun() const { return current_; }
    bool zoomed() const { return zoomed_; }
    int shotsFired() const { return shots_; }

    void shoot() override;
    void toggleZoom() override;
    void changeGun() override;
    void jump() override;

    void update() override;

  private:
    bool canAct() const;
    glm::vec2 wantedMove() const;
    size_t current_ = 0;
    bool zoomed_ = false;
    double lastShot_ = -1e9;
    float fallSpeed_ = 0.0f;
    bool jumpWanted_ = false;
    int shots_ = 0;
};

}  // namespace game
