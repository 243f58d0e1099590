#include "game/touch/TouchLogic.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// As far as the world goes: the physics library cannot sweep an infinite ray.
constexpr float kUnlimited = 1.0e5f;

// The phase's row in the message tables; Canceled has none.
int phaseRow(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return 0;
        case engine::TouchPhase::Moved:
            return 1;
        case engine::TouchPhase::Stationary:
            return 2;
        case engine::TouchPhase::Ended:
            return 3;
        case engine::TouchPhase::Canceled:
            break;
    }
    return -1;
}
}  // namespace

void TouchLogic::fixedUpdate() {
    if (input().touchCount() < 1) return;
    // A handler may change the list (a scene switch drops it), so its size is read each time.
    for (int i = 0; i < input().touchCount(); ++i) dispatch(i);
}

void TouchLogic::dispatch(int i) {
    const engine::Touch* touch = input().touch(i);
    if (!touch) return;
    currTouch = i;
    log().info(std::to_string(i));
    const int row = phaseRow(touch->phase);

    // On the picture: began, ended, moved, stayed, in that order of tests.
    auto* picture = entity().getComponent<engine::Image>();
    auto* rect = entity().getComponent<engine::RectTransform>();
    if (picture && rect && rect->screenRect().contains(touch->position) && row >= 0)
        entity().sendMessage(touchMessages::kOnPicture[row]);

    engine::Camera* camera = engine::Camera::main(engine());
    if (camera) ray = camera->screenPointToRay(touch->position);
    if (row < 0) return;
    entity().sendMessage(touchMessages::kAnywhere[row]);
    if (!camera) return;
    if (engine::Physics::of(engine()).raycast(ray, rayHitInfo, kUnlimited))
        if (engine::Entity* hit = rayHitInfo.entity())
            hit->sendMessage(touchMessages::kInScene[row]);
}

}  // namespace game
