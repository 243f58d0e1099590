#pragma once

#include <string>
#include <string_view>

namespace game {

// The ad event handlers of the mediation manager and of the legacy AdMob component.
enum class AdHandler {
    AdLoaded,
    AdFailedToLoad,
    AdOpened,
    AdClosing,
    AdClosed,
    AdLeftApplication,
    InterstitialLoaded,
    InterstitialFailedToLoad,
    InterstitialOpened,
    InterstitialClosing,
    InterstitialClosed,
    InterstitialLeftApplication,
    RewardBasedVideoLoaded,
    RewardBasedVideoFailedToLoad,
    RewardBasedVideoOpened,
    RewardBasedVideoStarted,
    RewardBasedVideoRewarded,
    RewardBasedVideoClosed,
    RewardBasedVideoLeftApplication,
    OnAdFailedToLoad,
    VistaShowFailed,
    VistaShowSkipped,
    VistaShowFinished,
    InterstitialNotReady,
};

// Which component writes the line: a few of their lines differ by a full stop.
enum class AdLogger { Manager, LegacyAdmob };

// The fixed debug line a handler writes, with `detail` (an error message, a reward's amount
// and type) appended where the line takes one. Bug reports and tests match these texts, so
// they live in this one table.
std::string adHandlerLine(AdHandler handler, AdLogger logger, std::string_view detail = {});

}  // namespace game
