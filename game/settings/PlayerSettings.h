#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "kit/KeyBindings.h"

namespace game {

// How the player likes the game: the feel of the controls, the sound, the picture and the
// keys. Kept in a settings file so it outlives the run; the main menu's sound switch is not
// among them (it lasts until the game is closed, and multiplies the volumes below).
struct PlayerSettings {
    enum class Shadows { Auto, On, Off };

    float mouseSensitivity = 0.15f;  // degrees of look per pixel of mouse travel
    bool invertLook = false;
    float gamepadSensitivity = 1.0f;  // times the stick's normal turning speed
    float masterVolume = 1.0f;        // 0..1
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool fullscreen = false;
    bool vsync = true;
    Shadows shadows = Shadows::Auto;
    float renderScale = 1.0f;  // the 3D picture's resolution against the window's, 0.5..1
    kit::KeyBindings keys;

    // The limits the settings screen and the file keep to.
    static constexpr float kMinMouseSensitivity = 0.02f, kMaxMouseSensitivity = 1.0f;
    static constexpr float kMinGamepadSensitivity = 0.25f, kMaxGamepadSensitivity = 3.0f;
    static constexpr float kMinRenderScale = 0.5f, kMaxRenderScale = 1.0f;

    bool operator==(const PlayerSettings&) const;
};

// Command-line choices that win over the file for one run and are never written back.
struct SettingsOverrides {
    std::optional<float> mouseSensitivity;
    std::optional<bool> invertLook;
    std::optional<bool> fullscreen;
    std::optional<bool> vsync;
    std::optional<PlayerSettings::Shadows> shadows;

    PlayerSettings appliedTo(PlayerSettings stored) const;
};

const char* shadowsName(PlayerSettings::Shadows s);

// The settings file: $XDG_CONFIG_HOME/ridgeline/settings.json, else ~/.config/ridgeline/.
std::filesystem::path defaultSettingsFile();

// Reads the file. A missing file gives the defaults quietly. A file that cannot be read as
// settings is moved aside (settings.json.broken-N, never overwritten) and the defaults are
// used; `warning` then says so in one line.
PlayerSettings loadSettings(const std::filesystem::path& file, std::string& warning);
// Writes the file whole (through a temporary, so a crash leaves the old one); false and
// `error` when it cannot.
bool saveSettings(const std::filesystem::path& file, const PlayerSettings& settings,
                  std::string& error);

}  // namespace game
