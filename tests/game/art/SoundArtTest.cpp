/*
 * Registers the game's sounds in an engine::Audio, fetches clips by name and checks their length
 * and their 16-bit samples. The tests cover loudness limits, the seam of looping clips and the
 * relative length of gun shots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "game/art/Effects.h"
#include "game/art/SoundArt.h"
#include "game/core/GameSounds.h"

namespace {

TEST(SoundArt, EveryClipIsThereAudibleAndInRange) {
    engine::Audio audio(nullptr);
    game::addGameSounds(audio);
    std::vector<std::string> names = {"shot_sniper_rifle", "shot_assault_rifle",
                                      "shot_shotgun",      "shot_silenced",
                                      "knife_swing",       "explosion",
                                      "rotor_loop",        "forest_ambience",
                                      "train_horn",        "reload",
                                      "empty_click",       "footstep",
                                      "jingle_cleared",    "jingle_failed",
                                      "buttonClick",       "typeClick"};
    // Impact names come from impactSoundName, so this check follows the names the game itself asks
    // for.
    for (auto s :
         {game::art::Surface::Dirt, game::art::Surface::Concrete, game::art::Surface::Metal,
          game::art::Surface::Wood, game::art::Surface::Water, game::art::Surface::Flesh})
        names.push_back(game::art::impactSoundName(s));
    for (const auto& name : names) {
        auto clip = audio.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        // Full scale is where a sample too loud or not a number lands: none may reach it.
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits; it counts
        // as 32768 and fails the limit below.
        for (std::int16_t s : *clip->pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << name << " clips";
        // About a tenth of full scale.
        EXPECT_GT(peak, 3277) << name << " is audible";
    }
}

TEST(SoundArt, LoopsJoinWithoutAClick) {
    engine::Audio audio(nullptr);
    game::art::addArtSounds(audio);
    for (const char* name : {"rotor_loop", "forest_ambience"}) {
        auto clip = audio.clip(name);
        ASSERT_NE(clip, nullptr);
        // The step from the last sample back to the first is no bigger than steps inside the clip.
        const std::vector<std::int16_t>& samples = *clip->pcm();
        int biggest = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            biggest = std::max(biggest, std::abs(samples[i] - samples[i - 1]));
        // The seam may exceed the biggest inner step by one per cent: with a biggest step of 2000
        // it may reach 2020. Integer division drops the allowance to nothing below 100.
        EXPECT_LE(std::abs(samples.front() - samples.back()), biggest + biggest / 100) << name;
    }
}

TEST(SoundArt, HeavierGunsSoundLonger) {
    engine::Audio audio(nullptr);
    game::art::addArtSounds(audio);
    // Only the order matters: silenced is shorter than pistol, and pistol shorter than heavy
    // sniper, so clips may be retimed within that.
    EXPECT_GT(audio.clip("shot_heavy_sniper")->length(), audio.clip("shot_pistol")->length());
    EXPECT_LT(audio.clip("shot_silenced")->length(), audio.clip("shot_pistol")->length());
}

}  // namespace
