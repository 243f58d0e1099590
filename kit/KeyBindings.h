#pragma once

#include <span>
#include <string>

namespace kit {

// Which key does what, by the input layer's key names ("w", "space", "escape", "tab").
// The player changes them on the settings screen; the mouse buttons, the wheel, the number
// keys and the gamepad keep their own fixed meaning.
struct KeyBindings {
    std::string forward = "w";
    std::string back = "s";
    std::string left = "a";
    std::string right = "d";
    std::string fire = "f";
    std::string zoom = "e";
    std::string reload = "r";
    std::string jump = "space";
    std::string crouch = "c";
    std::string prone = "z";
    std::string grenade = "g";
    // The mission's own buttons.
    std::string pause = "escape";
    std::string gunChooser = "tab";
    std::string knife = "v";
};

// One bindable action: its name in the settings file, its caption on screen, its field.
struct KeyAction {
    const char* id;
    const char* caption;
    std::string KeyBindings::*key;
};

// Every bindable action, in the order the settings screen lists them.
std::span<const KeyAction> keyActions();

}  // namespace kit
