#pragma once

namespace engine {
class Audio;
}

namespace game::art {

// Synthesises the game's sound effects and loops into the audio service:
// "shot_<gun>" for every gun (and "shot_silenced"), "knife_swing",
// "impact_<surface>", "explosion", "rotor_loop", "forest_ambience",
// "train_horn", "reload", "empty_click", "footstep", "jingle_cleared",
// "jingle_failed". Same clips every run.
void addArtSounds(engine::Audio& audio);

}  // namespace game::art
