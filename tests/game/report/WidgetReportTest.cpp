/*
 * Builds one small scene and checks the rows that activeWidgets reports for it. Screen registers
 * the scene, loads it and runs one frame before the test reads anything. The test then flattens
 * every row to name|text|interactable through field and compares the whole list, so the order of
 * rows counts as much as their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/report/WidgetReport.h"

namespace {

// A value that is neither a string nor a bool is passed over and ends as "<missing>", which stays
// distinct from a field that is present but empty, as in "lockedButton||false".
std::string field(const game::ReportRow& row, const std::string& name) {
    for (const auto& [key, value] : row.fields) {
        if (key != name) continue;
        if (const auto* s = std::get_if<std::string>(&value)) return *s;
        if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    }
    return "<missing>";
}

// A screen with a label, a button with its own text, one with its caption on a child (listed
// as the button's text and as the child's), a hidden panel's text, an unnamed
// text, a button switched off for clicks and one whose component is disabled.
struct Screen {
    engine::Engine engine;
    Screen() {
        engine.scenes().add("S", 0, [](engine::Scene& s) {
            s.createEntity("title").addComponent<engine::Text>().text = "MISSION COMPLETE";
            auto& restart = s.createEntity("OnClickRestart");
            restart.addComponent<engine::Button>();
            restart.addComponent<engine::Text>().text = "RESTART";
            auto& play = s.createEntity("PlayButton");
            play.addComponent<engine::Button>();
            auto& caption = s.createEntity("Text");
            caption.transform().setParent(&play.transform());
            caption.addComponent<engine::Text>().text = "PLAY";
            auto& panel = s.createEntity("panel");
            auto& hidden = s.createEntity("hiddenText");
            // Only the parent is switched off below, so this text has to drop out of the list
            // through its panel.
            hidden.transform().setParent(&panel.transform());
            hidden.addComponent<engine::Text>().text = "secret";
            panel.setActive(false);
            s.createEntity("").addComponent<engine::Text>().text = "nameless";
            // This button stays listed with "false", while the one with its component disabled
            // gets no row.
            s.createEntity("lockedButton").addComponent<engine::Button>().interactable = false;
            s.createEntity("offButton").addComponent<engine::Button>().setEnabled(false);
        });
        engine.loadSceneNow("S");
        engine.frame(1.0f / 60.0f);
    }
};

TEST(WidgetReport, ListsWhatIsOnShowWithItsTextAndWhetherItTakesAClick) {
    Screen s;
    const auto rows = game::activeWidgets(s.engine);
    std::vector<std::string> seen;
    for (const auto& r : rows)
        seen.push_back(field(r, "name") + "|" + field(r, "text") + "|" + field(r, "interactable"));
    // OnClickRestart has both a Text and a Button yet gives one row, and the caption comes before
    // PlayButton though it was created after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"title|MISSION COMPLETE|false",
                                              "OnClickRestart|RESTART|true", "Text|PLAY|false",
                                              "PlayButton|PLAY|true", "lockedButton||false"}));
}

}  // namespace
