#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Entity;
class Image;
class Text;
struct AsyncLoad;
}  // namespace engine

namespace game {

class GameConstantsLocal;

// The level select screen: the level buttons of the chosen mode opened one by one from the
// stored counters, the next level preselected, the briefing of the selected level, and the
// load of the armoury behind the loading bar.
class SelectLevel : public engine::Component {
  public:
    engine::AudioSource* buttonClickSound = nullptr;
    // Child i is the button of level i + 1; child 0 of each button is its highlight.
    engine::Entity* levelButtons = nullptr;
    engine::Entity* lockStates = nullptr;
    engine::Entity* nextButton = nullptr;  // child 0 is the pointing arrow
    engine::Entity* otherModesButtonsView = nullptr;
    engine::Entity* nightModeButtonsView = nullptr;
    engine::Entity* levelButtonsNightMode = nullptr;
    engine::Entity* lockStatesNightMode = nullptr;
    engine::Text* missionStatement = nullptr;  // carries a BriefingFade for its "FadeIn"
    std::string missionStatementString;
    std::string missionStatementStringNightMode;
    std::string missionStatementStringChiefRescueMode;
    std::string missionStatementStringAirstrikeMode;
    engine::Entity* loadingPanel = nullptr;
    engine::Image* loadingBar = nullptr;
    std::shared_ptr<engine::AsyncLoad> asyncOper;

    // How long the arrow points at the proceed button, and when the briefing swaps text.
    static constexpr double kArrowSeconds = 4.0;
    static constexpr double kBriefingSwapSeconds = 0.5;

    void onSceneStarted() override;

    void OnClickLevelButton(int Level);
    void OnClickSelect();
    void OnClickBack();
    void PlayButtonClick();
    void SetMissionStatement();

  private:
    GameConstantsLocal& state() const;
    engine::Routine SetMissionStatementText();
    engine::Routine WaitToDeactiveArrow();
    engine::Routine LoadLevelLoadingProgress(int a);
    // How many levels a stored unlocked-level counter opens, 1 to levelCount whatever it holds.
    static int openLevelCount(std::int32_t counter, int levelCount);
    void openLevels(engine::Entity* buttons, engine::Entity* locks, std::string_view counterKey,
                    int levelCount);
    engine::Entity* modeButtons() const;
    void setHighlight(int level, bool on);
};

}  // namespace game
