#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

class Scene;
class Entity;

// Shorthands for scene builders that lay out widgets. Positions and sizes are
// in the canvas's reference units; `anchor` is a point of the parent (0..1).
namespace ui {

Entity& canvas(Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
Entity& panel(Entity& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, glm::vec4 color = {0, 0, 0, 0}, const std::string& picture = "");
// A panel that fills its parent.
Entity& fullPanel(Entity& parent, const std::string& name, glm::vec4 color);
Entity& text(Entity& parent, const std::string& name, const std::string& content, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, int fontSize = 28, glm::vec4 color = {1, 1, 1, 1});
// An image with a button and a centred caption (empty caption: none).
Entity& button(Entity& parent, const std::string& name, const std::string& caption,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick,
               glm::vec4 color = {0.2f, 0.25f, 0.3f, 0.95f}, const std::string& picture = "");

// Marks a button as the screen's way back (Escape, the gamepad's B); returns it.
Entity& markCancel(Entity& button);
// Marks a button as where the keyboard's focus starts on its screen; returns it.
Entity& markFirstFocus(Entity& button);

}  // namespace ui
}  // namespace engine
