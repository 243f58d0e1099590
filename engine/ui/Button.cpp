#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace engine {

void Button::click() {
    // Copy: a handler may add or clear listeners while we run them.
    auto handlers = listeners_;
    for (auto& h : handlers)
        if (h) h();
}

void Button::onDestroyed() {
    engine().events().forget(this);
}

glm::vec4 Button::currentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
