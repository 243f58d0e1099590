/*
 * Synthesises the game's sound effects from filtered noise and sine waves instead of loading
 * recordings. addArtSounds registers every clip with the audio system, but paintedLater gives it
 * only a name, a length and a function that computes the samples on first use. The length is
 * therefore worked out twice, once up front and once by the painting, and the two must agree.
 * Painters may add up layers at any level, because normalised() scales the result to the clip's
 * peak at the end. Noise seeds are fixed, so a clip does not depend on when it is painted.
 */
#include "game/art/SoundArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace game::art {

namespace {
constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318530718f;

// Rounds down to whole samples: 0.5 seconds gives 22050.
size_t framesFor(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

class Clip {
  public:
    // Starts silent, which the makers that add overlapping notes, clicks or bird calls with +=
    // rely on.
    Clip(float seconds) : samples(framesFor(seconds), 0.0f) {}
    std::vector<float> samples;
    float t(size_t i) const { return static_cast<float>(i) / kRate; }

    // Scaled to a common loudness so no clip clips and none is lost.
    std::vector<float> normalised(float peak) && {
        // The tiny floor keeps an all-silent clip from dividing by zero. Otherwise the loudest
        // sample lands on `peak`: with a maximum of 2.8 and a peak of 0.7, everything is scaled by
        // a quarter.
        float max = 1e-6f;
        for (float s : samples) max = std::max(max, std::fabs(s));
        for (float& s : samples) s = s / max * peak;
        // Empties the clip, which is why the method can only be called on one that is about to
        // expire.
        return std::move(samples);
    }
};

// A clip of `frames` samples that `paint` works out the first time they are wanted.
engine::ClipRef paintedLater(const std::string& name, size_t frames, float peak,
                             std::function<Clip()> paint) {
    // `frames` is promised before anything is painted, so it must equal the number of samples
    // `paint` returns, including whatever makeSeamless cuts off.
    return std::make_shared<engine::AudioClip>(
        name, kRate, frames, [paint = std::move(paint), peak] { return paint().normalised(peak); });
}

// White noise through a one-pole low-pass: `cutoff` 0..1 from dull to bright.
class Noise {
  public:
    // A cutoff of 0 would hold the output at zero for good, hence the lower bound; 1 passes the
    // white noise unchanged.
    Noise(unsigned seed, float cutoff) : rng_(seed), alpha_(std::clamp(cutoff, 0.001f, 1.0f)) {}
    float next() {
        const float white = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
        // Moves part of the way towards each new random value, so low cutoffs are quieter as well
        // as duller. At 0.02 only about a tenth of the level is left, which is why the dull layers
        // below carry large multipliers.
        lp_ += alpha_ * (white - lp_);
        return lp_;
    }

  private:
    std::mt19937 rng_;
    float alpha_;
    float lp_ = 0.0f;
};

// Falls to about 37% after 1/rate seconds: a rate of 60 does so in 17 ms, a rate of 1.6 in over
// half a second.
float decay(float t, float rate) {
    return std::exp(-t * rate);
}

// A gunshot: a sharp crack, a body of low noise and a low thump, their
// balance and length set by the gun.
engine::ClipRef shot(const std::string& name, float length, float crack, float body, float thumpHz,
                     unsigned seed) {
    // Captures by copy, because the painting runs after this function has returned and its
    // arguments are gone.
    return paintedLater(name, framesFor(length), 0.9f, [=] {
        Clip c(length);
        Noise bright(seed, 0.9f), dull(seed + 1, 0.08f);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // A ramp of 1.5 ms, about 66 samples, lets the shot start from zero.
            const float attack = std::min(1.0f, t / 0.0015f);
            // Dividing by `length` stretches the low noise to fit the clip: at its end that layer
            // is down to e^-9 whatever the gun. The thump's t * (1 - t) makes its pitch slide
            // down, to half of thumpHz at 0.25 seconds, and it has faded out before the slide
            // reaches zero at 0.5.
            c.samples[i] =
                attack * (bright.next() * crack * decay(t, 60.0f) +
                          dull.next() * body * 3.0f * decay(t, 9.0f / length) +
                          std::sin(kTwoPi * thumpHz * t * (1.0f - t)) * 0.6f * decay(t, 18.0f));
        }
        return c;
    });
}

// `ring` weighs a tone at `hz` against the noise; at 0 there is no tone and `hz` has no effect.
// `dullness` is the inverse of the noise cutoff, so 0.85 gives a cutoff of 0.15.
engine::ClipRef impact(const std::string& name, float ring, float hz, float dullness,
                       unsigned seed) {
    return paintedLater(name, framesFor(0.3f), 0.7f, [=] {
        Clip c(0.3f);
        Noise n(seed, 1.0f - dullness);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Noise dies almost three times as fast as the tone, so a hard surface goes on ringing
            // after the knock.
            c.samples[i] =
                n.next() * decay(t, 40.0f) + ring * std::sin(kTwoPi * hz * t) * decay(t, 14.0f);
        }
        return c;
    });
}

engine::ClipRef explosion() {
    return paintedLater("explosion", framesFor(2.5f), 0.9f, [] {
        Clip c(2.5f);
        Noise rumble(91u, 0.02f), blast(92u, 0.3f);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Three layers fade at different speeds: the blast goes first, then the 45 Hz tone,
            // and the rumble is left as the tail.
            c.samples[i] =
                std::min(1.0f, t / 0.005f) *
                (blast.next() * 2.0f * decay(t, 6.0f) + rumble.next() * 8.0f * decay(t, 1.6f) +
                 std::sin(kTwoPi * 45.0f * t) * 0.5f * decay(t, 4.0f));
        }
        return c;
    });
}

// How many samples a loop of `seconds` keeps once its seam is faded over `fadeSeconds`.
size_t seamlessFrames(float seconds, float fadeSeconds) {
    // Must follow the same rule as makeSeamless, including the case where the fade is too long and
    // the clip keeps its full length.
    const size_t n = framesFor(seconds), fade = framesFor(fadeSeconds);
    return fade * 2 >= n ? n : n - fade;
}

// Loops must join without a click: the noise is faded across the seam.
void makeSeamless(Clip& c, float fadeSeconds) {
    const size_t fade = framesFor(fadeSeconds);
    const size_t n = c.samples.size();
    // Past this point the first `fade` samples and the last `fade` samples do not overlap, so the
    // loop below never reads a sample it has already overwritten.
    if (fade * 2 >= n) return;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the weight is 0 and the sample is the one that followed the last sample kept,
        // so the wrap carries straight on. The weight then rises until the clip's own beginning
        // has taken over.
        c.samples[i] = c.samples[i] * w + c.samples[n - fade + i] * (1.0f - w);
    }
    c.samples.resize(n - fade);
}

engine::ClipRef rotorLoop() {
    // Blades pass 18 times a second: whole cycles in the loop keep the beat even.
    constexpr float kBladeHz = 18.0f, kSeconds = 1.0f + 0.1f, kFade = 0.1f;
    // Painted 1.1 seconds long, the clip loses 0.1 to the fade and loops at 1.0. That holds 18
    // whole beats and 36 cycles of the tone, so the faded ends are in step with each other.
    // Changing the beat or the length must keep this so.
    return paintedLater("rotor_loop", seamlessFrames(kSeconds, kFade), 0.7f, [] {
        Clip c(kSeconds);
        Noise wash(93u, 0.05f);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Runs from 0 to 1 within each blade pass, so `chop` jumps to 1 at every beat and
            // falls away to e^-9 before the next.
            const float phase = std::fmod(t * kBladeHz, 1.0f);
            const float chop = std::exp(-phase * 9.0f);
            c.samples[i] =
                wash.next() * 6.0f * (0.35f + chop) + std::sin(kTwoPi * 36.0f * t) * 0.3f * chop;
        }
        makeSeamless(c, kFade);
        return c;
    });
}

engine::ClipRef forest() {
    // Wind in the leaves with birds calling now and then.
    constexpr float kSeconds = 8.5f, kFade = 0.5f;
    return paintedLater("forest_ambience", seamlessFrames(kSeconds, kFade), 0.5f, [] {
        Clip c(kSeconds);
        Noise wind(94u, 0.03f), leaves(95u, 0.5f);
        std::mt19937 rng(96u);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Swings between 0.2 and 1.0, so the wind never stops altogether.
            const float gust =
                0.6f + 0.4f * std::sin(kTwoPi * 0.13f * t) * std::sin(kTwoPi * 0.07f * t + 1.0f);
            c.samples[i] = wind.next() * 4.0f * gust + leaves.next() * 0.06f * gust;
        }
        // The latest call starts at 7.2 and its fourth chirp ends 0.51 seconds later, at 7.71.
        // That is before the 8.0 seconds the loop keeps, so no chirp falls in the tail that is cut
        // off.
        std::uniform_real_distribution<float> when(0.2f, 7.2f), pitch(2200.0f, 4200.0f);
        for (int bird = 0; bird < 9; ++bird) {
            const float start = when(rng), hz = pitch(rng);
            const int chirps = 2 + bird % 3;
            for (int k = 0; k < chirps; ++k) {
                const float s0 = start + static_cast<float>(k) * 0.14f;
                for (size_t i = static_cast<size_t>(s0 * kRate);
                     i < static_cast<size_t>((s0 + 0.09f) * kRate) && i < c.samples.size(); ++i) {
                    const float u = c.t(i) - s0;
                    // Half a sine over the chirp's 0.09 seconds, squared below, so each chirp
                    // begins and ends at zero.
                    const float env = std::sin(3.14159f * u / 0.09f);
                    const float f =
                        hz * (1.0f + 0.25f * std::sin(kTwoPi * 30.0f * u)) + 2000.0f * u;
                    c.samples[i] += 0.25f * env * env * std::sin(kTwoPi * f * u);
                }
            }
        }
        // Comes last, so that the birds near the start are faded together with the wind.
        makeSeamless(c, kFade);
        return c;
    });
}

engine::ClipRef trainHorn() {
    // Two reedy tones a minor third apart.
    return paintedLater("train_horn", framesFor(2.2f), 0.8f, [] {
        Clip c(2.2f);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Swells over the first 0.08 seconds and dies away over the last 0.3, from 1.9 on.
            const float env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (2.2f - t) / 0.3f);
            float s = 0.0f;
            // Each tone gets five harmonics at strength 1/h, close to a sawtooth, which gives the
            // reedy sound.
            for (float hz : {277.0f, 330.0f})
                for (int h = 1; h <= 5; ++h)
                    s += std::sin(kTwoPi * hz * static_cast<float>(h) * t) / static_cast<float>(h);
            c.samples[i] = s * env;
        }
        return c;
    });
}

engine::ClipRef jingle(const std::string& name, const std::vector<float>& notes,
                       float noteSeconds) {
    // The extra 0.6 seconds let the last note ring: four notes of 0.14 make 1.16 seconds.
    const float seconds = noteSeconds * static_cast<float>(notes.size()) + 0.6f;
    // Copies the notes too, since the caller's list is a temporary that is gone by the time of
    // painting.
    return paintedLater(name, framesFor(seconds), 0.7f, [=] {
        Clip c(seconds);
        for (size_t n = 0; n < notes.size(); ++n) {
            const float start = noteSeconds * static_cast<float>(n);
            const bool last = n + 1 == notes.size();
            const float len = last ? noteSeconds + 0.6f : noteSeconds;
            for (size_t i = static_cast<size_t>(start * kRate);
                 i < c.samples.size() && c.t(i) < start + len; ++i) {
                const float u = c.t(i) - start;
                // The last note fades more slowly than the others, to fill its longer time.
                const float env = std::min(1.0f, u / 0.01f) * decay(u, last ? 2.5f : 6.0f);
                const float hz = notes[n];
                c.samples[i] +=
                    env * (std::sin(kTwoPi * hz * u) + 0.3f * std::sin(kTwoPi * hz * 2.0f * u) +
                           0.15f * std::sin(kTwoPi * hz * 3.0f * u));
            }
        }
        return c;
    });
}

engine::ClipRef clicks(const std::string& name, const std::vector<float>& at, float hz,
                       unsigned seed) {
    // Needs at least one time in `at`, with the latest last, because the clip ends 0.08 seconds
    // after it. Times of 0, 0.35 and 0.55 give 0.63 seconds.
    const float seconds = at.back() + 0.08f;
    return paintedLater(name, framesFor(seconds), 0.6f, [=] {
        Clip c(seconds);
        // Shared by all the clicks, so each one gets different noise.
        Noise n(seed, 0.7f);
        for (float start : at)
            for (size_t i = static_cast<size_t>(start * kRate);
                 i < c.samples.size() && c.t(i) < start + 0.05f; ++i) {
                const float u = c.t(i) - start;
                c.samples[i] += (n.next() + 0.6f * std::sin(kTwoPi * hz * u)) * decay(u, 90.0f);
            }
        return c;
    });
}

struct ShotSound {
    const char* gun;
    float length, crack, body, thumpHz;
};
// The name after "shot_" is the gun's. Because every shot is scaled to the same peak, crack and
// body set the balance of the layers, not how loud the gun is; weight comes from a longer clip and
// a lower thump, as from pistol to heavy_sniper.
const ShotSound kShots[] = {
    {"pistol", 0.35f, 0.8f, 0.5f, 140.0f},           {"smg", 0.3f, 0.7f, 0.45f, 160.0f},
    {"assault_rifle", 0.5f, 1.0f, 0.7f, 110.0f},     {"carbine", 0.45f, 0.95f, 0.6f, 120.0f},
    {"bullpup_rifle", 0.45f, 0.9f, 0.65f, 115.0f},   {"battle_rifle", 0.6f, 1.0f, 0.85f, 95.0f},
    {"marksman_rifle", 0.7f, 1.0f, 0.9f, 90.0f},     {"sniper_rifle", 1.0f, 1.0f, 1.0f, 75.0f},
    {"heavy_sniper", 1.3f, 1.0f, 1.2f, 60.0f},       {"shotgun", 0.8f, 0.6f, 1.2f, 70.0f},
    {"light_machine_gun", 0.5f, 0.9f, 0.8f, 100.0f}, {"rocket_launcher", 1.2f, 0.3f, 1.4f, 50.0f},
};
}  // namespace

void addArtSounds(engine::Audio& audio) {
    // Counts up through the table, so inserting or moving a row changes the noise of the guns
    // after it and of the silenced shot.
    unsigned seed = 200u;
    for (const ShotSound& s : kShots)
        audio.addClip(
            shot(std::string("shot_") + s.gun, s.length, s.crack, s.body, s.thumpHz, seed++));
    audio.addClip(shot("shot_silenced", 0.2f, 0.15f, 0.25f, 220.0f, seed++));
    audio.addClip(paintedLater("knife_swing", framesFor(0.25f), 0.5f, [] {
        Clip c(0.25f);
        Noise n(300u, 0.35f);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const float t = c.t(i);
            // Half a sine over the whole clip: the swish swells to the middle and is back near
            // zero at the end.
            c.samples[i] = n.next() * std::sin(3.14159f * t / 0.25f);
        }
        return c;
    }));
    audio.addClip(impact("impact_dirt", 0.0f, 0.0f, 0.85f, 310u));
    audio.addClip(impact("impact_concrete", 0.1f, 900.0f, 0.4f, 311u));
    audio.addClip(impact("impact_metal", 0.8f, 2300.0f, 0.1f, 312u));
    audio.addClip(impact("impact_wood", 0.35f, 420.0f, 0.6f, 313u));
    audio.addClip(impact("impact_water", 0.0f, 0.0f, 0.55f, 314u));
    audio.addClip(impact("impact_flesh", 0.2f, 120.0f, 0.9f, 315u));
    audio.addClip(explosion());
    audio.addClip(rotorLoop());
    audio.addClip(forest());
    audio.addClip(trainHorn());
    audio.addClip(clicks("reload", {0.0f, 0.35f, 0.55f}, 1200.0f, 320u));
    audio.addClip(clicks("empty_click", {0.0f}, 2500.0f, 321u));
    audio.addClip(impact("footstep", 0.0f, 0.0f, 0.93f, 322u));
    // C major arpeggio up for a cleared mission; a falling minor line for a failed one.
    audio.addClip(jingle("jingle_cleared", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.14f));
    audio.addClip(jingle("jingle_failed", {392.0f, 349.23f, 311.13f, 261.63f}, 0.22f));
}

}  // namespace game::art
