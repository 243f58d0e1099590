#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/settings/PlayerSettings.h"

namespace engine {
class Entity;
class Text;
}  // namespace engine

namespace game {

class SettingsService;

// The settings screen, a panel over the main menu or the mission's pause panel: the feel of
// the controls, the sound mix, the picture, and a key for every action (press its button,
// then the key; Escape gives up). Every change is stored at once.
class SettingsScreen : public engine::Component {
  public:
    engine::Entity* generalPage = nullptr;
    engine::Entity* keysPage = nullptr;
    // The tabs over the pages: the one whose page is shown is lit.
    engine::Entity* generalTab = nullptr;
    engine::Entity* keysTab = nullptr;
    std::function<void()> onClose;

    // One adjustable setting of the general page.
    struct Setting {
        const char* id;
        const char* caption;
        std::function<void(PlayerSettings&, int step)> change;  // step -1 or +1
        std::function<std::string(const PlayerSettings&)> show;
    };
    static const std::vector<Setting>& settings();

    void open();
    void close();
    void showKeysPage(bool keys);
    void adjust(const Setting& setting, int step);
    void beginKeyCapture(const kit::KeyAction& action);
    void resetKeys();
    bool capturingKey() const { return capturing_ != nullptr; }

    // The value shown beside each setting and each action's key, by their ids.
    std::vector<std::pair<std::string, engine::Text*>> values;
    std::vector<std::pair<const kit::KeyAction*, engine::Text*>> keys;

    void update() override;

  private:
    SettingsService* service();
    void edit(const std::function<void(PlayerSettings&)>& change);
    void refresh();

    const kit::KeyAction* capturing_ = nullptr;
    SettingsService* service_ = nullptr;
};

// Builds the settings panel (hidden) on `canvas`; `onClose` runs when the player leaves it.
engine::Entity& buildSettingsPanel(engine::Entity& canvas, std::function<void()> onClose);

}  // namespace game
