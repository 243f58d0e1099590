/*
 * Recomputes the mark's opacity from its age each update, so InitializeDecal only has to reset the
 * start time and opacity to reuse it.
 */
#include "kit/DecalFader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

void DecalFader::onCreated() {
    if (!myTransform) myTransform = &transform();
    if (!parentObjTransform) parentObjTransform = transform().parent();
}

void DecalFader::InitializeDecal() {
    start_ = time().time;
    alpha_ = 1.0f;
    if (auto* r = entity().getComponent<engine::MeshRenderer>(); r && r->material)
        r->material->color.a = 1.0f;
}

void DecalFader::update() {
    const float age = static_cast<float>(time().time - start_);
    if (age < visibleTime) return;
    // With visibleTime 12 and fadeTime 3, an age of 13.5 gives 1 - 1.5 / 3 = 0.5. A fadeTime of 0
    // skips the division and hides the mark at once.
    alpha_ = fadeTime > 0.0f ? std::max(0.0f, 1.0f - (age - visibleTime) / fadeTime) : 0.0f;
    if (auto* r = entity().getComponent<engine::MeshRenderer>(); r && r->material)
        r->material->color.a = alpha_;
    if (alpha_ <= 0.0f && parentObjTransform) parentObjTransform->entity().setActive(false);
}

}  // namespace kit
