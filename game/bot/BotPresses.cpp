/*
 * Builds input events from a bot's key, mouse button and look requests and offers each to the
 * route first. The engine's input gets an event only when no route is set or the route returns
 * false.
 */
#include "game/bot/BotPresses.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game::bot {

BotPresses& BotPresses::of(engine::Engine& engine) {
    if (BotPresses* presses = engine.services().find<BotPresses>()) return *presses;
    return engine.services().keep(std::make_unique<BotPresses>(engine.input()));
}

void BotPresses::send(const engine::InputEvent& e) {
    if (route_ && route_(e)) return;
    input_.push(e);
}

void BotPresses::key(const char* name, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    send(e);
}

void BotPresses::mouseButton(int button, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::MouseButton;
    e.index = button;
    e.down = down;
    send(e);
}

void BotPresses::look(glm::vec2 look) {
    // Look goes out as two separate axis events, so a route is asked about x and y one at a time.
    for (auto [name, value] : {std::pair{"look x", look.x}, std::pair{"look y", look.y}}) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Axis;
        e.name = name;
        e.value = value;
        send(e);
    }
}

}  // namespace game::bot
