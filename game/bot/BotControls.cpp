#include "game/bot/BotControls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "kit/CameraControl.h"

namespace game::bot {

namespace {
PressRoute& route() {
    static PressRoute r;
    return r;
}

void send(engine::Input& input, const engine::InputEvent& e) {
    if (route() && route()(e)) return;
    input.push(e);
}

float wrapDegrees(float d) {
    return std::fmod(d + 540.0f, 360.0f) - 180.0f;
}
}  // namespace

void pushKey(engine::Input& input, const char* name, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    send(input, e);
}

void routePresses(PressRoute r) {
    route() = std::move(r);
}

void pushMouseButton(engine::Input& input, int button, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::MouseButton;
    e.index = button;
    e.down = down;
    send(input, e);
}

void pushLook(engine::Input& input, glm::vec2 look) {
    for (auto [name, value] : {std::pair{"look x", look.x}, std::pair{"look y", look.y}}) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Axis;
        e.name = name;
        e.value = value;
        send(input, e);
    }
}

LookTurn turnTowards(const kit::CameraControl& view, const glm::vec3& dir, glm::vec2 lastPush,
                     float dt, float maxRate) {
    dt = std::max(dt, 1e-4f);
    const float wantYaw = glm::degrees(std::atan2(-dir.x, -dir.z));
    const float wantPitch = glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f)));
    // The camera turns by look rates in degrees per second; look x turns right,
    // which lowers the yaw.
    const float perUnit = view.lookSpeed * dt;
    LookTurn t;
    t.yawError = wrapDegrees(wantYaw - (view.yaw() - lastPush.x * perUnit));
    t.pitchError = wantPitch - (view.pitch() + lastPush.y * perUnit);
    t.push = {std::clamp(-t.yawError / perUnit, -maxRate, maxRate),
              std::clamp(t.pitchError / perUnit, -maxRate, maxRate)};
    return t;
}

}  // namespace game::bot
