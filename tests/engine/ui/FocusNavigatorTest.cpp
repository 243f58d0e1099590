/*
 * Checks how keyboard, gamepad and pointer input move, show and hide the focus among on-screen
 * buttons, by running a real engine rather than calling the navigator's logic alone. Each test
 * builds its own Menu, whose scene gives known button positions. Input is queued on the engine and
 * followed by a frame, then the test reads which button has the focus and how often each callback
 * ran. Placing the focus directly matters to the order of calls: with no focus showing, the first
 * key only reveals it, while after focusOn the next key already moves it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::Engine;
using engine::Entity;
using engine::InputEvent;
namespace ui = engine::ui;

constexpr float kFrame = 1.0f / 60.0f;

// A menu of five buttons in two rows, a sixth covered by a picture, a way back in the
// corner (built first, so the focus must skip it), and a dialog that opens over all of it:
//
//   Back
//            A      B      C
//            D      E     [F]   <- F lies under an opaque picture
struct Menu {
    Engine engine;
    std::map<std::string, int> clicks;
    // Set by the scene builder, so it is null until the scene has been loaded.
    Entity* dialog = nullptr;

    Menu() {
        engine.scenes().add("Menu", 0, [this](engine::Scene& s) {
            Entity& canvas = ui::canvas(s);
            ui::markCancel(add(canvas, "Back", {-500, 250}));
            // Only the first entry spells out its pair type. The braced entries after it take
            // theirs from it, so the list would have no type to deduce without it.
            for (auto [name, at] : {std::pair{"A", glm::vec2{-200, 100}},
                                    {"B", {0, 100}},
                                    {"C", {200, 100}},
                                    {"D", {-200, -100}},
                                    {"E", {0, -100}},
                                    {"F", {200, -100}}})
                add(canvas, name, at);
            // Larger than F by 10 units on each side, yet clear of C and E: its left edge is at
            // 110 and E ends at 80.
            ui::panel(canvas, "Cover", {0.5f, 0.5f}, {200, -100}, {180, 100}, {0, 0, 0, 1});
            dialog = &ui::fullPanel(canvas, "Dialog", {0, 0, 0, 0.6f});
            add(*dialog, "Yes", {-120, 0});
            ui::markCancel(add(*dialog, "No", {120, 0}));
            dialog->setActive(false);
        });
        engine.loadSceneNow("Menu");
        engine.frame(kFrame);
    }
    // One string serves as entity name, label and key in clicks, so lookups and counts agree. The
    // callback keeps its own copy of the name because it outlives this call, and it holds `this`,
    // so a Menu must stay where it was built.
    Entity& add(Entity& parent, const std::string& name, glm::vec2 at) {
        return ui::button(parent, name, name, {0.5f, 0.5f}, at, {160, 80},
                          [this, name] { ++clicks[name]; });
    }
    // One tap of a key: down this frame, up the next.
    void tap(const std::string& key) {
        engine.input().push({InputEvent::Kind::Key, key, true});
        engine.frame(kFrame);
        engine.input().push({InputEvent::Kind::Key, key, false});
        engine.frame(kFrame);
    }
    // The name must belong to an entity in the loaded scene, since the result of the lookup is
    // used directly.
    engine::Button* button(const char* name) {
        return engine.find(name)->getComponent<engine::Button>();
    }
    // An empty string stands for no focus showing.
    std::string focused() {
        const engine::Button* b = engine.events().focus().focused();
        return b ? b->entity().name() : "";
    }
    void focusOn(const char* name) { engine.events().focus().setFocus(button(name), engine.log()); }
};

struct Move {
    const char* from;
    const char* key;
    const char* to;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in Move's namespace.
// A failing row then reads like "A right -> B".
void PrintTo(const Move& m, std::ostream* os) {
    *os << m.from << " " << m.key << " -> " << m.to;
}

class FocusMoves : public testing::TestWithParam<Move> {};

TEST_P(FocusMoves, GoToTheNearestReachableButtonThatWay) {
    Menu menu;
    menu.focusOn(GetParam().from);
    menu.tap(GetParam().key);
    EXPECT_EQ(menu.focused(), GetParam().to);
}

// The nearest button need not be in line: from C, down leads to E, 200 to the left, and from A,
// left leads to Back, 150 higher. So a way back is passed over as first focus but can still be
// reached by direction.
INSTANTIATE_TEST_SUITE_P(
    Grid, FocusMoves,
    testing::Values(Move{"A", "right", "B"}, Move{"B", "pad right", "C"}, Move{"A", "down", "D"},
                    Move{"D", "pad up", "A"}, Move{"E", "left", "D"}, Move{"B", "down", "E"},
                    // F is under a picture: a click could not reach it, so neither can the focus.
                    Move{"C", "down", "E"}, Move{"E", "right", "C"},
                    // Nothing further that way: the focus stays.
                    Move{"C", "right", "C"}, Move{"A", "left", "Back"}),
    [](const auto& info) {
        // Test names may not contain spaces, so "pad right" from B to C becomes B_pad_right_C. The
        // three parts together must stay unique among the rows.
        std::string name =
            std::string(info.param.from) + "_" + info.param.key + "_" + info.param.to;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(FocusNavigator, TheFirstKeyShowsTheFocusOnTheScreensFirstButtonWithoutPressing) {
    Menu menu;
    EXPECT_EQ(menu.focused(), "");
    menu.tap("return");
    EXPECT_EQ(menu.focused(), "A") << "the way back, built first, is skipped";
    // Has to come before any clicks["..."] lookup, because operator[] inserts a zero entry and the
    // map would no longer be empty.
    EXPECT_TRUE(menu.clicks.empty());
    menu.tap("return");
    EXPECT_EQ(menu.clicks["A"], 1);
    menu.tap("right");
    menu.tap("pad a");
    EXPECT_EQ(menu.clicks["B"], 1);
}

TEST(FocusNavigator, AMarkedButtonTakesTheFirstFocus) {
    Menu menu;
    ui::markFirstFocus(*menu.engine.find("E"));
    // This key only reveals the focus. Without the mark it would appear on A.
    menu.tap("down");
    EXPECT_EQ(menu.focused(), "E");
}

TEST(FocusNavigator, ButtonsThatCannotBeClickedAreSkipped) {
    Menu menu;
    menu.button("B")->interactable = false;
    menu.engine.find("D")->setActive(false);
    menu.focusOn("A");
    menu.tap("right");
    EXPECT_EQ(menu.focused(), "C");
    menu.tap("left");
    menu.tap("down");
    EXPECT_EQ(menu.focused(), "E") << "D is hidden";
}

TEST(FocusNavigator, EscapePressesTheTopmostWayBack) {
    Menu menu;
    // No focus is showing yet, but unlike return this key acts at once.
    menu.tap("escape");
    EXPECT_EQ(menu.clicks["Back"], 1);
    // A dialog over the screen: its own way back wins, and the focus moves into it.
    menu.focusOn("A");
    menu.dialog->setActive(true);
    menu.engine.frame(kFrame);
    EXPECT_EQ(menu.focused(), "Yes");
    menu.tap("pad b");
    EXPECT_EQ(menu.clicks["No"], 1);
    EXPECT_EQ(menu.clicks["Back"], 1);
    EXPECT_EQ(menu.clicks["A"], 0);
}

TEST(FocusNavigator, ThePointerHidesTheFocusAndAKeyBringsItBack) {
    Menu menu;
    menu.focusOn("C");
    // A bare press with no pointer movement before it is enough to hide the focus.
    InputEvent button;
    button.kind = InputEvent::Kind::MouseButton;
    button.down = true;
    menu.engine.input().push(button);
    menu.engine.frame(kFrame);
    EXPECT_EQ(menu.focused(), "");
    menu.tap("down");
    // The focus restarts at the screen's first button; it neither returns to C nor moves down from
    // it.
    EXPECT_EQ(menu.focused(), "A");
}

TEST(FocusNavigator, AScrollingListHandsTheFocusOn) {
    Menu menu;
    int asked = 0;
    // The step points the way the key goes, with y negative for down. Down from A would normally
    // reach D, so landing on C shows that the hook's answer was used.
    menu.button("A")->focusBeyond = [&](glm::vec2 step) -> engine::Button* {
        ++asked;
        return step.y < 0.0f ? menu.button("C") : nullptr;
    };
    menu.focusOn("A");
    menu.tap("down");
    EXPECT_EQ(menu.focused(), "C");
    menu.focusOn("A");
    menu.tap("right");
    EXPECT_EQ(menu.focused(), "B") << "null lets the focus move as usual";
    // One call per move, counting the one that returned null.
    EXPECT_EQ(asked, 2);
}

TEST(FocusNavigator, ANewScreenFocusesItsFirstButtonOnlyAfterKeys) {
    Menu menu;
    menu.engine.loadSceneNow("Menu");
    menu.engine.frame(kFrame);
    EXPECT_EQ(menu.focused(), "") << "a pointer player sees no focus";
    // Marks the player as using keys, so the reload below shows the focus without another key.
    menu.tap("down");
    menu.engine.loadSceneNow("Menu");
    menu.engine.frame(kFrame);
    EXPECT_EQ(menu.focused(), "A");
}

}  // namespace
