#pragma once

namespace engine {
class Audio;
}

namespace game {

// The clips of the mission screen, made in code the first time a mission is built.
namespace missionSounds {
inline constexpr const char* kMissionComplete = "missionComplete";
inline constexpr const char* kMissionFailed = "missionFailed";
inline constexpr const char* kTrainHorn = "trainHorn";
inline constexpr const char* kForest = "forest";
inline constexpr const char* kSecurityAlarm = "securityAlarm";
inline constexpr const char* kEnemyShot = "enemyShot";
inline constexpr const char* kRotor = "rotor";
inline constexpr const char* kBlast = "blast";

void addTo(engine::Audio& audio);
}  // namespace missionSounds

}  // namespace game
