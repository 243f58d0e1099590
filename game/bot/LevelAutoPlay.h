#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace game {
class Camera_Rotation;
class LevelPlayer;
}  // namespace game

namespace game::bot {

// The bot's play of a stand-alone level, with the fingers a phone player has: it taps OK on
// the start pop-up, drags on the look pad to aim, taps FIRE when the sights are on, holds the
// walking stick to close in, and once the kills are in walks to, or shoots, the objective.
class LevelAutoPlay : public engine::Component {
  public:
    float aimTolerance = 0.35f;   // degrees
    float maxDragPixels = 40.0f;  // per frame
    // Inside the soldiers' 40 units, where they come out to fight: the level's bullets seldom land
    // from further off.
    float engageDistance = 30.0f;

    static LevelAutoPlay& install(engine::Engine& engine);

    void update() override;

  private:
    enum Finger { kLook = 0, kTap = 1, kWalk = 2 };
    struct Goal {
        glm::vec3 point{0.0f};
        engine::Entity* thing = nullptr;
        bool shoot = false;  // shoot it, or walk into it
    };

    bool findGoal(Goal& goal) const;
    bool clearShot(const glm::vec3& from, const Goal& goal) const;
    // Drags the look pad towards `point`; true once the view is on it.
    bool aimAt(const glm::vec3& point, bool level);
    void walk(bool on);
    void tap(const char* button);
    bool onButton(glm::vec2 at) const;
    void endTouches();
    glm::vec2 centreOf(const char* entityName) const;

    Camera_Rotation* pad_ = nullptr;
    LevelPlayer* player_ = nullptr;
    int sceneToken_ = -1;
    bool lookDown_ = false;
    glm::vec2 lookAt_{0.0f};
    int lookFrames_ = 0;
    bool walking_ = false;
    glm::vec2 stickAt_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    float stuckFor_ = 0.0f;
    float leanFor_ = 0.0f;
    float side_ = 1.0f;
    int tapPending_ = 0;
    glm::vec2 tapAt_{0.0f};
    double popUpSince_ = -1.0;
};

}  // namespace game::bot
