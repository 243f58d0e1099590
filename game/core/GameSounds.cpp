/*
 * Synthesises a short tone and a noise burst, registers both with the audio service, then adds the
 * art sounds.
 */
#include "game/core/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "game/art/SoundArt.h"

namespace game {

void addGameSounds(engine::Audio& audio) {
    audio.addClip(engine::synth::tone(sounds::kButtonClick, 1400.0f, 900.0f, 0.06f, 0.5f));
    audio.addClip(engine::synth::noiseBurst(sounds::kTypeClick, 0.035f, 0.8f, 0.5f, 7u));
    art::addArtSounds(audio);
}

}  // namespace game
