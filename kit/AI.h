#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Entity;
class Transform;
class CharacterController;
}  // namespace engine

namespace kit {

class NPCAttackInterface;
class FPSWalker;

// A character's brain: it walks its patrol, looks for the player (range, field
// of view and a ray against `searchMask`), listens for shots, hunts the player
// once it has noticed him, and attacks through its gun when he is in range and
// in sight.
//
// Ranges: the player is noticed by sight within `attackRange`, by the sound of
// a shot within `listenRange`; the gun fires within `shootRange`.
class AI : public engine::Component {
  public:
    enum class State { Patrol, Hunt, Attack, Stopped };

    engine::Transform* target = nullptr;  // what it attacks now
    engine::Transform* playerTransform = nullptr;
    engine::Entity* playerObj = nullptr;
    AI* TargetAIComponent = nullptr;  // the brain of a character it attacks, when not the player
    glm::vec3 lastVisibleTargetPosition{0.0f};
    float targetEyeHeight = 0.5f;  // lift of the aim above the last seen position
    float eyeHeight = 1.6f;
    engine::LayerMask searchMask = 0;  // set at scene start when left 0
    float fieldOfView = 120.0f;        // degrees
    float listenRange = 25.0f;
    float attackRange = 35.0f;
    float shootRange = 25.0f;
    bool playerAttacked = false;  // the player hurt it: it turns on him whatever it faces
    bool huntPlayer = false;      // it knows of the player and goes after him
    float walkSpeed = 1.5f;
    float runSpeed = 3.5f;
    float turnSpeed = 360.0f;     // degrees per second
    float attackInterval = 1.2f;  // seconds between the bursts it starts
    float keepDistance = 6.0f;    // how near it closes in on a player it sees
    float sightInterval = 0.1f;   // seconds between looks; brains look in turn, not all at once
    std::vector<engine::Transform*> patrolPoints;
    NPCAttackInterface* attackComponent = nullptr;  // found on the character when left null

    State state() const { return state_; }
    bool canSeeTarget() const { return seesTarget_; }
    // Freezes the character: no moving, no new attacks, until re-enabled.
    void StopCharacter();
    // The player shot at it: it turns on him at once.
    void noticeAttack();
    // A loud shot at `position`: heard within `listenRange`.
    void hearShot(const glm::vec3& position);

    void onSceneStarted() override;
    void onEnabled() override;
    void update() override;

  private:
    bool lookForPlayer();
    void faceTowards(const glm::vec3& point, float dt);
    void moveTowards(const glm::vec3& point, float speed, float dt);
    void patrol(float dt);

    engine::CharacterController* controller_ = nullptr;
    std::vector<engine::RaycastHit> sightHits_;
    FPSWalker* walker_ = nullptr;
    State state_ = State::Patrol;
    bool seesTarget_ = false;
    size_t patrolIndex_ = 0;
    float verticalSpeed_ = 0.0f;
    double nextAttack_ = 0.0;
    double nextLook_ = 0.0;
};

}  // namespace kit
