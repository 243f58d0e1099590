#include "game/bot/BotControls.h"

#include <algorithm>
#include <cmath>

#include "kit/CameraControl.h"

namespace game::bot {

namespace {
float wrapDegrees(float d) {
    return std::fmod(d + 540.0f, 360.0f) - 180.0f;
}
}  // namespace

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
