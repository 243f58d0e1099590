#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void Button::click() {
    // Copy: a handler may add or clear listeners while we run them.
    auto handlers = listeners_;
    for (auto& h : handlers)
        if (h) h();
}

void Button::onEnabled() {
    shownAt_ = time().realtimeSinceStartup;
    shownInFrame_ = time().frameCount;
}

bool Button::takesPressesByHand() const {
    if (ignoresPressesFor <= 0.0f) return true;
    // The frame after the one it came up in still hears presses made before its first picture
    // was on screen.
    const Time& t = time();
    return t.frameCount > shownInFrame_ + 1 &&
           t.realtimeSinceStartup - shownAt_ >= static_cast<double>(ignoresPressesFor);
}

void Button::onDestroyed() {
    engine().events().forget(this);
}

glm::vec4 Button::currentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
