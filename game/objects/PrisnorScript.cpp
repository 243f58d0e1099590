/*
 * Measures the player's distance on each update and acts on three nested ranges: facing him within
 * 25 units, cheering within 10, marking the breach cleared within 8. At 7 units all three happen
 * in the same update.
 */
#include "game/objects/PrisnorScript.h"

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "game/core/SharedGameState.h"
#include "game/objects/StateAnimator.h"

namespace game {

namespace {
constexpr float kFaceDistance = 25.0f;
constexpr float kCheerDistance = 10.0f;
constexpr float kSavedDistance = 8.0f;
}  // namespace

void PrisnorScript::update() {
    if (!player) return;
    const glm::vec3 target = player->transform().position();
    const glm::vec3 self = transform().position();
    distance = glm::distance(target, self);
    if (distance <= kFaceDistance) {
        // Turn about the vertical only, so the prisoner stays upright on a slope.
        const glm::vec3 level{target.x, self.y, target.z};
        // With the player straight above or below, `level` coincides with the prisoner's own
        // position and would give lookAt no direction.
        if (glm::distance(level, self) > 1e-4f) transform().lookAt(level);
    }
    if (distance <= kCheerDistance)
        if (auto* anim = entity().getComponent<StateAnimator>()) anim->Play("CheerJump");
    if (distance <= kSavedDistance) missionState(*this).markSecurityBreachCleared();
}

}  // namespace game
