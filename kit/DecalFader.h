#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kit {

// A bullet mark's life: it shows for `visibleTime`, fades over `fadeTime` and
// then switches its pooled holder off. `parentObjTransform` is the holder that
// is attached to the hit surface, `myTransform` the mark itself.
class DecalFader : public engine::Component {
  public:
    engine::Transform* parentObjTransform = nullptr;
    engine::Transform* myTransform = nullptr;
    float visibleTime = 12.0f;
    float fadeTime = 3.0f;

    // Starts the mark's life over (each time the pool hands it out).
    void InitializeDecal();
    float alpha() const { return alpha_; }

    void onCreated() override;
    void update() override;

  private:
    double start_ = 0.0;
    float alpha_ = 1.0f;
};

}  // namespace kit
