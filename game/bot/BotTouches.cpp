/*
 * Pushes touch events for the bots and looks up what they need to place one: a finger's index in
 * the touch list and an entity's screen centre.
 */
#include "game/bot/BotTouches.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game::bot {

void pushTouch(engine::Input& input, int finger, engine::TouchPhase phase, glm::vec2 at) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Touch;
    e.index = finger;
    e.phase = phase;
    e.position = at;
    input.push(e);
}

int touchListIndex(const engine::Input& input, int finger) {
    const auto& list = input.touches();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].fingerId == finger) return static_cast<int>(i);
    return -1;
}

glm::vec2 screenCentreOf(const engine::Entity* e) {
    auto* rect = e ? e->getComponent<engine::RectTransform>() : nullptr;
    // LevelAutoPlay's tap and walk test for a negative x and then press nothing.
    return rect ? rect->screenRect().center() : glm::vec2(-1.0f);
}

}  // namespace game::bot
