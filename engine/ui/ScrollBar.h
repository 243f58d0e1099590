#pragma once

#include <algorithm>
#include <functional>

#include "engine/ui/Watched.h"

namespace engine {

// A bar with a handle; `value` 0..1 places the handle, `size` is its length.
class ScrollBar : public Component {
  public:
    Watched<float> size{this, 0.2f};
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        if (v == value_) return;
        value_ = v;
        noteShownChange();
        if (onValueChanged) onValueChanged(v);
    }

  private:
    float value_ = 0.0f;
};

}  // namespace engine
