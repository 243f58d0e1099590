#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace game {

// A probe for tuning sight lines: every frame it checks whether `check` can be seen from the
// camera it sits on (in front, on screen, not hidden) and logs why not.
class CameraVisibleObjects : public engine::Component {
  public:
    engine::Camera* cam = nullptr;
    // Held by handle: the enemy watched is usually one the player kills.
    engine::Handle<engine::Entity> check;

    bool IsInView(engine::Entity& origin, engine::Entity& toCheck);

    void onSceneStarted() override;
    void update() override;
};

}  // namespace game
