/*
 * Builds widget entities for scene code and returns each one for further changes. fullPanel() and
 * button() start from panel() and add to it, and button() makes its caption with text(). Children
 * copy their parent's layer, so the layer set in canvas() carries down the tree as it is built.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Entity& canvas(Scene& scene, const std::string& name, int sortingOrder) {
    Entity& e = scene.createEntity(name);
    e.setLayer(5);
    e.addComponent<Canvas>().sortingOrder = sortingOrder;
    return e;
}

Entity& panel(Entity& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, glm::vec4 color, const std::string& picture) {
    Entity& e = parent.scene().createEntity(name, &parent);
    e.setLayer(parent.layer());
    e.addComponent<RectTransform>().place(anchor, position, size);
    auto& img = e.addComponent<Image>();
    img.color = color;
    img.picture = picture;
    return e;
}

Entity& fullPanel(Entity& parent, const std::string& name, glm::vec4 color) {
    // The anchor and zero size given here do not last: stretch() replaces them.
    Entity& e = panel(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0}, color);
    e.getComponent<RectTransform>()->stretch();
    return e;
}

Entity& text(Entity& parent, const std::string& name, const std::string& content, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, int fontSize, glm::vec4 color) {
    Entity& e = parent.scene().createEntity(name, &parent);
    e.setLayer(parent.layer());
    e.addComponent<RectTransform>().place(anchor, position, size);
    auto& t = e.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    return e;
}

Entity& button(Entity& parent, const std::string& name, const std::string& caption,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick,
               glm::vec4 color, const std::string& picture) {
    Entity& e = panel(parent, name, anchor, position, size, color, picture);
    auto& b = e.addComponent<Button>();
    // panel() has already added this Image.
    b.targetImage = e.getComponent<Image>();
    // An empty function is not added, so a button can be built first and given its listeners
    // later.
    if (onClick) b.addListener(std::move(onClick));
    if (!caption.empty()) {
        // The font is 45% of the button's height, cut to a whole number: a height of 30 gives 13.
        Entity& label =
            text(e, "Text", caption, {0.5f, 0.5f}, {0, 0}, size, static_cast<int>(size.y * 0.45f));
        // The caption's rectangle now follows later changes to the button's size; its font size
        // does not.
        label.getComponent<RectTransform>()->stretch();
    }
    return e;
}

Entity& markCancel(Entity& button) {
    // An entity without a Button comes back unchanged.
    if (auto* b = button.getComponent<Button>()) b->cancel = true;
    return button;
}

Entity& markFirstFocus(Entity& button) {
    // If several are marked, FocusNavigator::firstOf takes the first reachable one, topmost canvas
    // first.
    if (auto* b = button.getComponent<Button>()) b->focusFirst = true;
    return button;
}

}  // namespace engine::ui
