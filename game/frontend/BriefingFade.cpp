#include "game/frontend/BriefingFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace game {

void BriefingFade::SetTrigger(std::string_view trigger) {
    if (trigger == "FadeIn") elapsed_ = 0.0f;
}

void BriefingFade::update() {
    if (!playing()) return;
    elapsed_ += time().deltaTime;
    // Down to nothing at the halfway mark, where the text changes, then back to full.
    const float t = std::min(elapsed_ / kSeconds, 1.0f);
    applyAlpha(std::abs(1.0f - 2.0f * t));
}

void BriefingFade::applyAlpha(float alpha) {
    if (auto* g = entity().getComponent<engine::Graphic>())
        g->color = {g->color->r, g->color->g, g->color->b, alpha};
}

}  // namespace game
