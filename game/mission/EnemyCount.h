#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

class GameStates;

// The kill tally of a stand-alone level. Once the kill target is reached it switches on the
// scene's objective object (chosen by the scene's name), or completes a level that has none.
class EnemyCount : public engine::Component {
  public:
    std::int32_t TotalEnemies = 0;
    std::int32_t KilledEnemies = 0;
    engine::Text* TotalEnemiesText = nullptr;
    engine::Text* KilledEnemiesText = nullptr;
    engine::Entity* PlayerKey = nullptr;
    engine::Entity* Prison = nullptr;
    engine::Entity* Checkpost = nullptr;
    engine::Entity* treasure = nullptr;
    engine::Entity* Monster = nullptr;
    engine::Entity* KingCrown = nullptr;
    engine::Entity* Compass = nullptr;
    engine::Entity* Boxc = nullptr;

    void EnemyKill() { ++KilledEnemies; }

    // The tally on the object named "Canvas", if the scene has one.
    static EnemyCount* onCanvas(engine::Engine& engine);

    void onSceneStarted() override;
    void update() override;
    void onTriggerEnter(engine::Entity& other) override;

  private:
    // The scene's objective object by its name, or null when kills alone finish it.
    engine::Entity* objectiveOfScene() const;
    GameStates* states_ = nullptr;
};

}  // namespace game
