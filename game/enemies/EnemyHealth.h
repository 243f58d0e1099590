#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Entity;
class Image;
}  // namespace engine

namespace kit {
class CharacterDamage;
class ExplosiveObject;
}  // namespace kit

namespace game {

// The health bar over an enemy soldier or a gunship: hidden until the first hit, then it
// follows the kit's hit points, and hides again at death. It only shows them.
class EnemyHealth : public engine::Component {
  public:
    engine::Entity* enemyHealthObject = nullptr;
    engine::Image* enemyHealthBar = nullptr;
    // The bar as drawn in the world: its width follows the fill.
    engine::Entity* barMesh = nullptr;
    float enemyMaxHitPoints = 0.0f;
    kit::CharacterDamage* CD = nullptr;
    bool isHelicopter = false;
    kit::ExplosiveObject* nPCAttackHeli = nullptr;

    void onSceneStarted() override;
    void update() override;

  private:
    void showHitPoints();
    // Looked up once: searching the scene for the main camera every frame for every bar
    // costs more than everything else the bars do.
    engine::Camera* camera_ = nullptr;
};

}  // namespace game
