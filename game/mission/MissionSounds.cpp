/*
 * Makes the mission's clips from synthesised tones and noise bursts and registers them under the
 * names the header declares.
 */
#include "game/mission/MissionSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

namespace game::missionSounds {

void addTo(engine::Audio& audio) {
    namespace synth = engine::synth;
    // The first clip stands for the whole set: once it is found, nothing is made again, so it has
    // to stay among the clips added below.
    if (audio.clip(kMissionComplete)) return;
    audio.addClip(synth::tone(kMissionComplete, 520.0f, 1040.0f, 0.9f, 0.6f));
    audio.addClip(synth::tone(kMissionFailed, 330.0f, 140.0f, 1.1f, 0.6f));
    audio.addClip(synth::tone(kTrainHorn, 233.0f, 220.0f, 1.6f, 0.45f));
    audio.addClip(synth::noiseBurst(kForest, 4.0f, 0.25f, 0.12f, 41u));
    audio.addClip(synth::tone(kSecurityAlarm, 880.0f, 660.0f, 0.5f, 0.4f));
    audio.addClip(synth::noiseBurst(kEnemyShot, 0.18f, 0.7f, 0.7f, 17u));
    audio.addClip(synth::noiseBurst(kRotor, 0.5f, 0.15f, 0.35f, 23u));
    audio.addClip(synth::noiseBurst(kBlast, 1.4f, 0.3f, 0.9f, 31u));
}

}  // namespace game::missionSounds
