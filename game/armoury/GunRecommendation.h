#pragma once

namespace game {

// What the armoury recommends for a level: a gun, where the gun list scrolls to show it, and
// the upgrade level each property needs (0 = none).
struct GunRecommendation {
    int gun = 0;
    float scroll = 0;
    float scope = 0, range = 0, stability = 0, magzine = 0, damage = 0;

    // By the chosen level, whatever the mode: 21 to 40 repeat 1 to 20; anything else
    // recommends gun 0 with no requirement.
    static GunRecommendation forLevel(int levelNo);
};

}  // namespace game
