/*
 * Adds a turn scaled by frame time on each update, multiplied on the right so the axis is the
 * entity's own.
 */
#include "game/art/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::art {

void Spinner::update() {
    const float angle = glm::radians(degreesPerSecond * time().deltaTime);
    // Normalising a zero axis would give NaN.
    if (angle == 0.0f || glm::length(axis) == 0.0f) return;
    transform().setLocalRotation(transform().localRotation() *
                                 glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace game::art
