/*
 * Turns the player's settings into JSON and back, and keeps the file usable when something goes
 * wrong. Loading parses the file and passes it to fromJson(), whose helpers throw a Fault on a
 * value of the wrong kind or range. One bad value rejects the whole file, so a half-read mix is
 * never returned. Saving goes through toJson(), which must use the same key names as fromJson().
 * Key bindings are read, written and compared by walking kit::keyActions(), so a new action needs
 * no change here, while a new plain field must be added to fromJson(), toJson() and operator==.
 */
#include "game/settings/PlayerSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace game {

using json = nlohmann::json;

namespace {

// The position is the enum value: Auto 0, On 1, Off 2. Reading and writing both rely on it, so
// keep the order equal to PlayerSettings::Shadows.
constexpr const char* kShadowNames[] = {"auto", "on", "off"};

// A settings value the file does not hold as it should.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, so a file with only some of the settings still loads. Both
// limits are allowed values.
float number(const json& j, const char* key, float fallback, float lo, float hi) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw Fault(std::string("\"") + key + "\" is not a number");
    const float x = v.get<float>();
    // Written as a negated "inside" test so that a NaN, which fails every comparison, is rejected
    // too.
    if (!(x >= lo && x <= hi))
        throw Fault(std::string("\"") + key + "\" is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    return x;
}

// Only a JSON true or false counts; 0, 1 or "true" in quotes is a Fault.
bool flag(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_boolean()) throw Fault(std::string("\"") + key + "\" is not true or false");
    return v.get<bool>();
}

PlayerSettings::Shadows shadows(const json& j, PlayerSettings::Shadows fallback) {
    if (!j.contains("shadows")) return fallback;
    const json& v = j.at("shadows");
    for (int i = 0; i < 3; ++i)
        if (v.is_string() && v.get<std::string>() == kShadowNames[i])
            return static_cast<PlayerSettings::Shadows>(i);
    throw Fault("\"shadows\" is not auto, on or off");
}

// Starts from the default bindings and replaces those the file names. Ids that match no action are
// not looked at.
kit::KeyBindings keys(const json& j) {
    kit::KeyBindings k;
    if (!j.contains("keys")) return k;
    const json& o = j.at("keys");
    if (!o.is_object()) throw Fault("\"keys\" is not an object");
    for (const kit::KeyAction& a : kit::keyActions()) {
        if (!o.contains(a.id)) continue;
        const json& v = o.at(a.id);
        if (!v.is_string() || v.get<std::string>().empty())
            throw Fault(std::string("the key of \"") + a.id + "\" is not a key name");
        k.*a.key = v.get<std::string>();
    }
    return k;
}

// d stays untouched as the source of the fallbacks while s is filled.
PlayerSettings fromJson(const json& j) {
    if (!j.is_object()) throw Fault("it is not a JSON object");
    PlayerSettings d;
    PlayerSettings s;
    using P = PlayerSettings;
    s.mouseSensitivity = number(j, "mouseSensitivity", d.mouseSensitivity, P::kMinMouseSensitivity,
                                P::kMaxMouseSensitivity);
    s.invertLook = flag(j, "invertLook", d.invertLook);
    s.gamepadSensitivity = number(j, "gamepadSensitivity", d.gamepadSensitivity,
                                  P::kMinGamepadSensitivity, P::kMaxGamepadSensitivity);
    s.masterVolume = number(j, "masterVolume", d.masterVolume, 0.0f, 1.0f);
    s.musicVolume = number(j, "musicVolume", d.musicVolume, 0.0f, 1.0f);
    s.effectsVolume = number(j, "effectsVolume", d.effectsVolume, 0.0f, 1.0f);
    s.fullscreen = flag(j, "fullscreen", d.fullscreen);
    s.vsync = flag(j, "vsync", d.vsync);
    s.shadows = shadows(j, d.shadows);
    s.renderScale = number(j, "renderScale", d.renderScale, P::kMinRenderScale, P::kMaxRenderScale);
    s.keys = keys(j);
    return s;
}

json toJson(const PlayerSettings& s) {
    json keys = json::object();
    for (const kit::KeyAction& a : kit::keyActions()) keys[a.id] = s.keys.*a.key;
    return {{"mouseSensitivity", s.mouseSensitivity},
            {"invertLook", s.invertLook},
            {"gamepadSensitivity", s.gamepadSensitivity},
            {"masterVolume", s.masterVolume},
            {"musicVolume", s.musicVolume},
            {"effectsVolume", s.effectsVolume},
            {"fullscreen", s.fullscreen},
            {"vsync", s.vsync},
            {"shadows", shadowsName(s.shadows)},
            {"renderScale", s.renderScale},
            {"keys", keys}};
}

// The first free name beside the file for a copy that must not be lost.
std::filesystem::path asideName(const std::filesystem::path& file) {
    // With settings.json.broken-1 already there, the second round returns settings.json.broken-2.
    // If the check itself fails, exists() returns false and the loop ends with that name.
    for (int n = 1;; ++n) {
        std::filesystem::path p = file;
        // Appends to the file name; "/" would make a path below it instead.
        p += ".broken-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

}  // namespace

bool PlayerSettings::operator==(const PlayerSettings& o) const {
    for (const kit::KeyAction& a : kit::keyActions())
        if (keys.*a.key != o.keys.*a.key) return false;
    return mouseSensitivity == o.mouseSensitivity && invertLook == o.invertLook &&
           gamepadSensitivity == o.gamepadSensitivity && masterVolume == o.masterVolume &&
           musicVolume == o.musicVolume && effectsVolume == o.effectsVolume &&
           fullscreen == o.fullscreen && vsync == o.vsync && shadows == o.shadows &&
           renderScale == o.renderScale;
}

// Each test asks whether a choice was made, not what it is, so an override of false still replaces
// a stored true.
PlayerSettings SettingsOverrides::appliedTo(PlayerSettings s) const {
    if (mouseSensitivity) s.mouseSensitivity = *mouseSensitivity;
    if (invertLook) s.invertLook = *invertLook;
    if (fullscreen) s.fullscreen = *fullscreen;
    if (vsync) s.vsync = *vsync;
    if (shadows) s.shadows = *shadows;
    return s;
}

const char* shadowsName(PlayerSettings::Shadows s) {
    return kShadowNames[static_cast<int>(s)];
}

// A variable that is set but empty counts as unset. With neither variable the path is
// ./.config/ridgeline/settings.json.
std::filesystem::path defaultSettingsFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return base / "ridgeline" / "settings.json";
}

PlayerSettings loadSettings(const std::filesystem::path& file, std::string& warning) {
    // Cleared first, so that a non-empty warning after the call always belongs to this load.
    warning.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::string why;
    try {
        std::ifstream in(file);
        if (!in) throw Fault("it cannot be read");
        // The stream is local to the try block, so it is closed before the file is renamed below.
        return fromJson(json::parse(in));
    } catch (const json::exception& e) {
        why = e.what();
    } catch (const Fault& e) {
        why = e.what();
    }
    const std::filesystem::path aside = asideName(file);
    // A failed rename does not throw; ec then selects the "left as it is" wording, and the
    // defaults are returned either way.
    std::filesystem::rename(file, aside, ec);
    warning = "the settings file " + file.string() + " is broken (" + why + "); " +
              (ec ? "it is left as it is" : "kept as " + aside.string()) + ", defaults used";
    return {};
}

bool saveSettings(const std::filesystem::path& file, const PlayerSettings& settings,
                  std::string& error) {
    std::error_code ec;
    // The result is not checked here: if the directory is missing, opening the temporary fails and
    // that is reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // The temporary lies in the same directory as the target, so the rename does not have to cross
    // file systems.
    temp += ".new";
    {
        // The inner block closes the file before the rename. A failed open also leaves the stream
        // in a failed state, so the one test below covers opening and writing.
        std::ofstream out(temp, std::ios::trunc);
        if (!(out << toJson(settings).dump(2) << '\n')) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace game
