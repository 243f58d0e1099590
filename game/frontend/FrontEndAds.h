#pragma once

namespace engine {
class Engine;
}

namespace game {

// The two ad requests the front end and the armoury make, in one place so each screen asks
// the same way. With no ad manager in the world both leave the feature idle.
struct FrontEndAds {
    // A full-screen Vista video, asked for on the way back from a screen.
    static void showVistaAd(engine::Engine& engine);
    // A rewarded video by AdMob first; the answer comes back through the receivers of the
    // screen that owns the active scene. False when no manager could be asked.
    static bool showRewardedVideo(engine::Engine& engine);
};

}  // namespace game
