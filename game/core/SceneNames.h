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
