/*
 * Moves an object from one point to another over time, with the elapsed time as its only state.
 */
#include "engine/ui/PositionTween.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PositionTween::play() {
    elapsed_ = 0.0f;
    apply(0.0f);
}

void PositionTween::update() {
    if (finished()) return;
    elapsed_ += ignoreTimeScale ? time().screenDeltaTime() : time().deltaTime;
    // Negative during the delay; the clamp then holds the object at `from`.
    const float t = duration > 0.0f ? (elapsed_ - delay) / duration : 1.0f;
    apply(std::clamp(t, 0.0f, 1.0f));
}

void PositionTween::apply(float t) {
    // Ease out: fast start, gentle arrival.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // At t = 0.5, eased is 1 - 0.5 * 0.5 = 0.75.
    const glm::vec3 p = from + (to - from) * eased;
    if (auto* rt = entity().getComponent<RectTransform>())
        rt->anchoredPosition = {p.x, p.y};
    else
        transform().setLocalPosition(p);
}

}  // namespace engine
