/*
 * Swells and shrinks the text's local scale along a cosine, and restores full size and phase zero
 * while Start is off.
 */
#include "game/mission/TextPulse.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

void TextPulse::update() {
    if (!Start) {
        phase_ = 0.0f;
        transform().setLocalScale(glm::vec3(1.0f));
        return;
    }
    phase_ += time().screenDeltaTime() * beatsPerSecond;
    // Goes from 0 to 1 and back over each whole phase: phase 0.5 gives beat 1, so an amplitude of
    // 0.18 peaks at scale 1.18.
    const float beat = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f);
    transform().setLocalScale(glm::vec3(1.0f + amplitude * beat));
}

}  // namespace game
