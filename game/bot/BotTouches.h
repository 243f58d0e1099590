#pragma once

#include <glm/glm.hpp>

namespace engine {
class Entity;
class Input;
enum class TouchPhase;
}  // namespace engine

// What the bots do with their fingers, as the platform would report a real player's.
namespace game::bot {

void pushTouch(engine::Input& input, int finger, engine::TouchPhase phase, glm::vec2 at);

// Where `finger` stands in the list of touches, -1 when it is not down. The pads follow a touch
// by this place, not by its finger.
int touchListIndex(const engine::Input& input, int finger);

// The middle of `e`'s rectangle on the screen, (-1, -1) when it has none to press.
glm::vec2 screenCentreOf(const engine::Entity* e);

}  // namespace game::bot
