#pragma once

namespace engine {
class Audio;
}

namespace game {

// Names of the clips the game makes at start.
namespace sounds {
inline constexpr const char* kButtonClick = "buttonClick";
inline constexpr const char* kTypeClick = "typeClick";
}  // namespace sounds

// Synthesises the game's clips into the audio service.
void addGameSounds(engine::Audio& audio);

}  // namespace game
