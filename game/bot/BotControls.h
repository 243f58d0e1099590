#pragma once

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class Input;
struct InputEvent;
}  // namespace engine
namespace kit {
class CameraControl;
}

namespace game::bot {

// What the bots press, through the same input a player's devices feed.
void pushKey(engine::Input& input, const char* name, bool down);
void pushMouseButton(engine::Input& input, int button, bool down);
void pushLook(engine::Input& input, glm::vec2 look);

// Where the presses go instead, when set: a route that takes an event (returns true) keeps it
// from the devices' input, as a touch-only player has no keys, mouse or sticks.
using PressRoute = std::function<bool(const engine::InputEvent&)>;
void routePresses(PressRoute route);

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
