#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/settings/PlayerSettings.h"

namespace engine {
class Engine;
}

namespace game {

// The player's settings in the world: read from the settings file at start, changed by the
// settings screen (each change is written to the file at once), and read by what they tune
// (the window, the sound mix, the keys). Lives on an entity that survives scene loads.
class SettingsService : public engine::Component {
  public:
    std::filesystem::path file;
    SettingsOverrides overrides;

    // What the file holds (and the screen edits).
    const PlayerSettings& stored() const { return stored_; }
    // What this run uses: the stored settings with the command line's choices on top.
    const PlayerSettings& current() const { return current_; }
    // Counts the changes, so what applies the settings notices one.
    std::uint64_t revision() const { return revision_; }

    // Sets what the file holds; false (and a line in the log) when the file cannot be written.
    bool change(const PlayerSettings& settings);
    // The settings screen's change: `edit` works on what this run uses, as the screen shows it.
    // A setting it touched is stored and wins over the command line from now on; one it did not
    // touch keeps its stored value, and a command line choice for it stays this run's alone.
    bool changeAsShown(const std::function<void(PlayerSettings&)>& edit);

    void onCreated() override;

    // The world's service, or null.
    static SettingsService* find(const engine::Engine& engine);
    // Reads `file` and puts the service into the world. A broken file's one-line warning
    // goes into `warning` (the defaults are used).
    static SettingsService& install(engine::Engine& engine, const std::filesystem::path& file,
                                    const SettingsOverrides& overrides, std::string& warning);

  private:
    void applyMix();

    PlayerSettings stored_;
    PlayerSettings current_;
    std::uint64_t revision_ = 0;
};

}  // namespace game
