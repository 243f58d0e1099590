/*
 * Keeps two copies of the player's settings, stored_ for the file and current_ for this run, and
 * derives current_ from stored_ plus the overrides. install() loads the file, fills both copies
 * and sets the sound mix. An edit made on the shown values passes through changeAsShown(), which
 * separates touched settings from untouched ones, and ends in change(), which updates both copies,
 * raises the revision, applies the mix and writes the file.
 */
#include "game/settings/SettingsService.h"

#include "engine/core/Engine.h"

namespace game {

SettingsService* SettingsService::find(const engine::Engine& engine) {
    return engine.findObjectOfType<SettingsService>();
}

SettingsService& SettingsService::install(engine::Engine& engine, const std::filesystem::path& file,
                                          const SettingsOverrides& overrides,
                                          std::string& warning) {
    const PlayerSettings loaded = loadSettings(file, warning);
    SettingsService* service = nullptr;
    engine.persistentScene().spawn("PlayerSettings", [&](engine::Entity& e) {
        service = &e.addComponent<SettingsService>();
        service->file = file;
        service->overrides = overrides;
        service->stored_ = loaded;
        service->current_ = overrides.appliedTo(loaded);
    });
    service->applyMix();
    return *service;
}

void SettingsService::onCreated() {
    current_ = overrides.appliedTo(stored_);
}

namespace {
// One setting the command line may choose for a run: untouched, it goes back to what is stored;
// touched, the command line's choice is dropped.
template <typename T>
void takeIfTouched(const T& shown, const T& before, const T& stored, T& next,
                   std::optional<T>& override) {
    if (shown == before)
        next = stored;
    else
        override.reset();
}
}  // namespace

bool SettingsService::changeAsShown(const std::function<void(PlayerSettings&)>& edit) {
    // The edit works on a copy of current_, so comparing the two tells what it touched. Settings
    // not listed below pass into next as edited.
    PlayerSettings shown = current_;
    edit(shown);
    PlayerSettings next = shown;
    // With 1 stored and 2 from the command line, choosing 1 gives a value equal to the stored one,
    // so change() alone would keep the override; it has to be dropped here.
    takeIfTouched(shown.mouseSensitivity, current_.mouseSensitivity, stored_.mouseSensitivity,
                  next.mouseSensitivity, overrides.mouseSensitivity);
    takeIfTouched(shown.invertLook, current_.invertLook, stored_.invertLook, next.invertLook,
                  overrides.invertLook);
    takeIfTouched(shown.fullscreen, current_.fullscreen, stored_.fullscreen, next.fullscreen,
                  overrides.fullscreen);
    takeIfTouched(shown.vsync, current_.vsync, stored_.vsync, next.vsync, overrides.vsync);
    takeIfTouched(shown.shadows, current_.shadows, stored_.shadows, next.shadows,
                  overrides.shadows);
    return change(next);
}

bool SettingsService::change(const PlayerSettings& settings) {
    // What the player sets on the screen wins over the command line from now on.
    if (settings.mouseSensitivity != stored_.mouseSensitivity) overrides.mouseSensitivity.reset();
    if (settings.invertLook != stored_.invertLook) overrides.invertLook.reset();
    if (settings.fullscreen != stored_.fullscreen) overrides.fullscreen.reset();
    if (settings.vsync != stored_.vsync) overrides.vsync.reset();
    if (settings.shadows != stored_.shadows) overrides.shadows.reset();
    // The comparisons above need the old stored_, so it is replaced only after them.
    stored_ = settings;
    current_ = overrides.appliedTo(stored_);
    ++revision_;
    applyMix();
    std::string error;
    // An empty path skips the write and counts as success. After a failed write the new settings
    // still hold for this run.
    if (file.empty() || saveSettings(file, stored_, error)) return true;
    log().warning("settings: " + error);
    return false;
}

void SettingsService::applyMix() {
    audio().setMix(current_.masterVolume, current_.musicVolume, current_.effectsVolume);
}

}  // namespace game
