/*
 * Ties each bindable key's settings name and caption to its KeyBindings field, so callers can walk
 * the keys in a loop.
 */
#include "kit/KeyBindings.h"

#include <array>

namespace kit {

std::span<const KeyAction> keyActions() {
    // Static, so the returned span never dangles. The count must match the rows: a larger one
    // leaves null names and fields at the end.
    static const std::array<KeyAction, 14> actions{{
        {"forward", "MOVE FORWARD", &KeyBindings::forward},
        {"back", "MOVE BACK", &KeyBindings::back},
        {"left", "STEP LEFT", &KeyBindings::left},
        {"right", "STEP RIGHT", &KeyBindings::right},
        {"fire", "FIRE", &KeyBindings::fire},
        {"zoom", "ZOOM", &KeyBindings::zoom},
        {"reload", "RELOAD", &KeyBindings::reload},
        {"jump", "JUMP", &KeyBindings::jump},
        {"crouch", "CROUCH", &KeyBindings::crouch},
        {"prone", "LIE PRONE", &KeyBindings::prone},
        {"grenade", "GRENADE", &KeyBindings::grenade},
        {"pause", "PAUSE", &KeyBindings::pause},
        {"gunChooser", "CHOOSE GUN", &KeyBindings::gunChooser},
        {"knife", "KNIFE", &KeyBindings::knife},
    }};
    return actions;
}

}  // namespace kit
