#pragma once

namespace game::scenes {

// The main flow's list positions; screens load each other by these.
inline constexpr int kSplash = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kModeSelect = 2;
inline constexpr int kLevelSelect = 3;
inline constexpr int kArmoury = 4;
inline constexpr int kMission = 5;

inline constexpr const char* kSplashName = "Splash";
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr const char* kModeSelectName = "ModeSelect";
inline constexpr const char* kLevelSelectName = "LevelSelect";
inline constexpr const char* kArmouryName = "Armoury";
inline constexpr const char* kMissionName = "Mission";

}  // namespace game::scenes

namespace game::standalone {

// The stand-alone levels keep their own build numbering inside the one scene list: build index
// b sits at list position kBuildBase + b, clear of the main flow's 0..5. The level list is
// build index 0, so the level scenes "1".."10" are build indexes 1..10 (a cleared scene's index
// is the level-list counter it unlocks); the campaign's menu sits just before the list.
inline constexpr int kBuildBase = 100;
inline constexpr int kLevelsSceneIndex = 0;
inline constexpr int kLevel15Index = 15;
inline constexpr int kLevelCount = 10;

inline constexpr const char* kLevelsSceneName = "LevelsScene";
inline constexpr const char* kMenuName = "MainMenuAT";
inline constexpr const char* kLevel15Name = "Level15";

constexpr int position(int buildIndex) {
    return kBuildBase + buildIndex;
}
inline constexpr int kMenuPosition = kBuildBase - 1;
// The build index of a list position, or -1 outside the stand-alone levels.
constexpr int buildIndex(int listPosition) {
    return listPosition >= kBuildBase && listPosition <= kBuildBase + kLevel15Index
               ? listPosition - kBuildBase
               : -1;
}

}  // namespace game::standalone
