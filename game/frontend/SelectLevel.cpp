/*
 * Runs the level select on two shared values, SelectedMode and LevelNo. The scene start opens
 * buttons from the mode's stored counter and preselects the highest open level. A click on another
 * level moves LevelNo and the highlight at once and the briefing half a second later; a click on
 * the selected level draws attention to the proceed button. Leaving goes one place forward or back
 * in the scene list, so the order of that list matters.
 */
#include "game/frontend/SelectLevel.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SharedGameState.h"
#include "game/frontend/BriefingFade.h"
#include "game/frontend/FrontEndAds.h"
#include "game/frontend/LoadingBar.h"
#include "game/frontend/MissionBriefings.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;

void setActive(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

// A negative index gives null instead of wrapping in the cast, so a LevelNo of 0 (child -1)
// highlights nothing.
engine::Entity* childOf(engine::Entity* parent, int i) {
    return parent && i >= 0 ? parent->child(static_cast<size_t>(i)) : nullptr;
}

}  // namespace

GameConstantsLocal& SelectLevel::state() const {
    return missionState(*this);
}

void SelectLevel::onSceneStarted() {
    platform().setCursorLocked(false);
    time().timeScale = 1.0f;
    setActive(otherModesButtonsView, false);
    setActive(nightModeButtonsView, false);

    // CommandoNight has no level buttons and keeps whatever LevelNo it was given.
    switch (state().SelectedMode) {
        case Mode::Day:
            setActive(otherModesButtonsView, true);
            openLevels(levelButtons, lockStates, keys::kOpl, GameConstantsLocal::maxLevels);
            break;
        case Mode::ChiefRescue:
            setActive(otherModesButtonsView, true);
            openLevels(levelButtons, lockStates, keys::kUnlockedLevelsChiefRescueMode,
                       GameConstantsLocal::maxLevels);
            break;
        case Mode::Airstrike:
            setActive(otherModesButtonsView, true);
            openLevels(levelButtons, lockStates, keys::kUnlockedLevelsAirStrikeMode,
                       GameConstantsLocal::maxLevelsAirStrike);
            break;
        case Mode::Night:
            setActive(nightModeButtonsView, true);
            openLevels(levelButtonsNightMode, lockStatesNightMode, keys::kUnlockedLevelsNightMode,
                       GameConstantsLocal::maxLevelsNightMode);
            break;
        case Mode::CommandoNight:
            break;
    }
    // Comes last because it reads the LevelNo that openLevels has just set.
    SetMissionStatement();
}

// With 15 levels, a counter of 3 opens 4, a counter of 14 or more opens 15, and -5 opens 1. The
// upper bound is held at 1 or more because std::clamp is undefined when it is below the lower one.
int SelectLevel::openLevelCount(std::int32_t counter, int levelCount) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{counter} + 1, 1, std::max(levelCount, 1)));
}

void SelectLevel::openLevels(engine::Entity* buttons, engine::Entity* locks,
                             std::string_view counterKey, int levelCount) {
    const int buttonCount = buttons ? static_cast<int>(buttons->childCount()) : 0;
    // Counter N opens levels 1 to N + 1. Any stored value is used as it comes, so the sum is
    // taken in 64 bits: a counter at the int32 limit opens every level, one below zero (only
    // another tool could write it) still leaves level 1 open.
    const int open = openLevelCount(store().getInt(counterKey), levelCount);
    for (int index = 0; index < open && index < buttonCount; ++index) {
        setActive(childOf(buttons, index), true);
        setActive(childOf(locks, index), false);
    }
    // The preselected level follows the counter, not the number of buttons found. The highlight
    // goes through modeButtons(), so `buttons` must be the set of the current mode.
    state().LevelNo = open;
    setHighlight(state().LevelNo, true);
}

engine::Entity* SelectLevel::modeButtons() const {
    return state().SelectedMode == Mode::Night ? levelButtonsNightMode : levelButtons;
}

void SelectLevel::setHighlight(int level, bool on) {
    setActive(childOf(childOf(modeButtons(), level - 1), 0), on);
}

void SelectLevel::SetMissionStatement() {
    const int level = state().LevelNo;
    // The range test keeps night() from returning null, which must not be assigned to a
    // std::string. A level outside the tables, such as 21 in Airstrike, changes none of the
    // strings, so the text already held stays in use.
    if (state().SelectedMode == Mode::Night && level >= 1 && level <= 40) {
        missionStatementStringNightMode = MissionBriefings::night(level);
    } else if (const auto row = MissionBriefings::row(level)) {
        missionStatementString = row->day;
        missionStatementStringChiefRescueMode = row->chiefRescue;
        missionStatementStringAirstrikeMode = row->airstrike;
    }
    const std::string* chosen = &missionStatementString;
    switch (state().SelectedMode) {
        case Mode::Day:
            chosen = &missionStatementString;
            break;
        case Mode::Night:
            chosen = &missionStatementStringNightMode;
            break;
        case Mode::ChiefRescue:
        case Mode::CommandoNight:
            chosen = &missionStatementStringChiefRescueMode;
            break;
        case Mode::Airstrike:
            chosen = &missionStatementStringAirstrikeMode;
            break;
    }
    if (missionStatement)
        missionStatement->text = "Mission " + std::to_string(level) + "\n\n" + *chosen;
}

void SelectLevel::PlayButtonClick() {
    if (buttonClickSound) buttonClickSound->play();
}

void SelectLevel::OnClickLevelButton(int Level) {
    PlayButtonClick();
    // A click on the selected level first brings up the proceed button; once that is active, a
    // further click shows its arrow for kArrowSeconds.
    if (Level == state().LevelNo) {
        if (nextButton && !nextButton->activeSelf()) {
            nextButton->setActive(true);
            return;
        }
        setActive(childOf(nextButton, 0), true);
        startRoutine(WaitToDeactiveArrow());
        return;
    }
    // The old highlight goes off first, while LevelNo still names it.
    setHighlight(state().LevelNo, false);
    state().LevelNo = Level;
    setHighlight(state().LevelNo, true);
    setActive(nextButton, true);
    // A stale briefing change must never land over the new one.
    stopAllRoutines();
    // Clicks on level 2 and, 0.3 seconds later, on level 5 swap the text once, 0.5 seconds after
    // the second click.
    startRoutine(SetMissionStatementText());
}

engine::Routine SelectLevel::SetMissionStatementText() {
    if (missionStatement)
        if (auto* fade = missionStatement->entity().getComponent<BriefingFade>())
            fade->SetTrigger("FadeIn");
    // LevelNo is read only after this wait, so the text that appears is that of the level selected
    // by then.
    co_await engine::wait(kBriefingSwapSeconds);
    SetMissionStatement();
}

engine::Routine SelectLevel::WaitToDeactiveArrow() {
    co_await engine::wait(kArrowSeconds);
    setActive(childOf(nextButton, 0), false);
}

void SelectLevel::OnClickSelect() {
    PlayButtonClick();
    startRoutine(LoadLevelLoadingProgress(scenes().activePosition() + 1));
}

engine::Routine SelectLevel::LoadLevelLoadingProgress(int a) {
    setActive(loadingPanel, true);
    asyncOper = scenes().loadAsync(a);
    co_await LoadingBar::follow(asyncOper, loadingBar);
}

void SelectLevel::OnClickBack() {
    FrontEndAds::showVistaAd(engine());
    PlayButtonClick();
    scenes().load(scenes().activePosition() - 1);
}

}  // namespace game
