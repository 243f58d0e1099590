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

bool SettingsService::change(const PlayerSettings& settings) {
    // What the player sets on the screen wins over the command line from now on.
    if (settings.mouseSensitivity != stored_.mouseSensitivity) overrides.mouseSensitivity.reset();
    if (settings.invertLook != stored_.invertLook) overrides.invertLook.reset();
    if (settings.fullscreen != stored_.fullscreen) overrides.fullscreen.reset();
    if (settings.vsync != stored_.vsync) overrides.vsync.reset();
    if (settings.shadows != stored_.shadows) overrides.shadows.reset();
    stored_ = settings;
    current_ = overrides.appliedTo(stored_);
    ++revision_;
    applyMix();
    std::string error;
    if (file.empty() || saveSettings(file, stored_, error)) return true;
    log().warning("settings: " + error);
    return false;
}

void SettingsService::applyMix() {
    audio().setMix(current_.masterVolume, current_.musicVolume, current_.effectsVolume);
}

}  // namespace game
