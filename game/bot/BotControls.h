#pragma once

#include <glm/glm.hpp>

namespace kit {
class CameraControl;
}

namespace game::bot {

// One frame of turning the view towards a direction.
struct LookTurn {
    glm::vec2 push{0.0f};   // the look axes to push this frame
    float yawError = 0.0f;  // degrees still to turn after this frame's push
    float pitchError = 0.0f;
};

// The look rates that close the gap to `direction` this frame, within `maxRate`.
// `lastPush` turns the view only in this frame's late update, so it is counted
// as already on its way.
LookTurn turnTowards(const kit::CameraControl& view, const glm::vec3& direction, glm::vec2 lastPush,
                     float dt, float maxRate);

}  // namespace game::bot
