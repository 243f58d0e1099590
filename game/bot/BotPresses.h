#pragma once

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class Engine;
class Input;
struct InputEvent;
}  // namespace engine

namespace game::bot {

// Where one world's bots press: into its input, the same path a player's devices feed,
// unless a route takes the press instead (a touch-only player has no keys, mouse or sticks).
class BotPresses {
  public:
    // Takes an event (returns true) to keep it from the devices' input.
    using Route = std::function<bool(const engine::InputEvent&)>;

    // The world's own, kept by its engine and made the first time it is asked for.
    static BotPresses& of(engine::Engine& engine);
    explicit BotPresses(engine::Input& input) : input_(input) {}

    void key(const char* name, bool down);
    void mouseButton(int button, bool down);
    void look(glm::vec2 look);
    // Null gives the presses back to the input.
    void route(Route route) { route_ = std::move(route); }

  private:
    void send(const engine::InputEvent& e);

    engine::Input& input_;
    Route route_;
};

}  // namespace game::bot
