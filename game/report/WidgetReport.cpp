/*
 * Lists the named entities that carry a text or a button and writes them to the sink as rows.
 * activeWidgets gathers the entities in two passes, texts and then buttons, and only afterwards
 * turns them into rows.
 */
#include "game/report/WidgetReport.h"

#include <string>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// A button made by the widget factory carries its caption on a child; that caption is what a
// player reads on it.
const engine::Text* shownText(const engine::Entity& e, const engine::Button* button) {
    if (const auto* own = e.getComponent<engine::Text>()) return own;
    return button ? e.getComponentInChildren<engine::Text>() : nullptr;
}

ReportRow widgetRow(const engine::Entity& e) {
    const auto* button = e.getComponent<engine::Button>();
    const auto* text = shownText(e, button);
    // A disabled text is reported as an empty string, not with its hidden words.
    const bool textShown = text && text->enabled();
    const bool clickable = button && button->enabled() && button->interactable;
    return {{{"name", e.name()},
             {"text", textShown ? text->text : std::string()},
             {"interactable", clickable}}};
}
}  // namespace

std::vector<ReportRow> activeWidgets(const engine::Engine& engine) {
    std::vector<const engine::Entity*> shown;
    std::unordered_set<const engine::Entity*> seen;
    auto note = [&](const engine::Component* c) {
        const engine::Entity* e = &c->entity();
        // The name is tested first, so unnamed entities never enter the set. An entity with both a
        // text and a button is taken in the text pass and refused in the button pass, which gives
        // it one row.
        if (!e->name().empty() && seen.insert(e).second) shown.push_back(e);
    };
    for (const engine::Text* t : engine.findObjectsOfType<engine::Text>()) note(t);
    for (const engine::Button* b : engine.findObjectsOfType<engine::Button>()) note(b);
    std::vector<ReportRow> rows;
    rows.reserve(shown.size());
    for (const engine::Entity* e : shown) rows.push_back(widgetRow(*e));
    return rows;
}

void writeWidgetReport(const engine::Engine& engine, ReportSink& sink) {
    sink.set("ui", activeWidgets(engine));
}

}  // namespace game
