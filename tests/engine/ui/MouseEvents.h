#pragma once

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine::testing {

// The pointer moves to `at`, then the left button goes down or up there, as the window
// reports a click.
inline void pushMouse(Input& input, glm::vec2 at, bool down) {
    InputEvent move;
    move.kind = InputEvent::Kind::MouseMove;
    move.position = at;
    input.push(move);
    InputEvent button;
    button.kind = InputEvent::Kind::MouseButton;
    button.index = 0;
    button.down = down;
    input.push(button);
}

}  // namespace engine::testing
