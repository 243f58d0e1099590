/*
 * Turns an ad event, plus the component that reports it, into a fixed log line by using the
 * event's enum value as an index into a constant table. A compile-time check ties row order to
 * enum order, so the lookup needs no search. Each row holds one wording per component, and the
 * caller's detail is appended to whichever is picked.
 */
#include "game/ads/AdHandlerLines.h"

#include <array>

namespace game {

namespace {
// The lookup goes by position and never reads `handler`; that field is there for the order check
// below.
struct Line {
    AdHandler handler;
    const char* manager;      // null: the manager has no such handler
    const char* legacyAdmob;  // null: the legacy component has no such handler
};

// A line that takes a detail ends with the text it goes after.
constexpr std::array kLines{
    Line{AdHandler::AdLoaded, "HandleAdLoaded event received", "HandleAdLoaded event received."},
    Line{AdHandler::AdFailedToLoad, "HandleFailedToReceiveAd event received with message: ",
         "HandleFailedToReceiveAd event received with message: "},
    Line{AdHandler::AdOpened, "HandleAdOpened event received", "HandleAdOpened event received"},
    Line{AdHandler::AdClosing, nullptr, "HandleAdClosing event received"},
    Line{AdHandler::AdClosed, "HandleAdClosed event received", "HandleAdClosed event received"},
    Line{AdHandler::AdLeftApplication, "HandleAdLeftApplication event received",
         "HandleAdLeftApplication event received"},
    Line{AdHandler::InterstitialLoaded, "HandleInterstitialLoaded event received",
         "HandleInterstitialLoaded event received."},
    Line{AdHandler::InterstitialFailedToLoad,
         "HandleInterstitialFailedToLoad event received with message: ",
         "HandleInterstitialFailedToLoad event received with message: "},
    Line{AdHandler::InterstitialOpened, "HandleInterstitialOpened event received",
         "HandleInterstitialOpened event received"},
    Line{AdHandler::InterstitialClosing, nullptr, "HandleInterstitialClosing event received"},
    Line{AdHandler::InterstitialClosed, "HandleInterstitialClosed event received",
         "HandleInterstitialClosed event received"},
    Line{AdHandler::InterstitialLeftApplication, "HandleInterstitialLeftApplication event received",
         "HandleInterstitialLeftApplication event received"},
    Line{AdHandler::RewardBasedVideoLoaded, "HandleRewardBasedVideoLoaded event received", nullptr},
    Line{AdHandler::RewardBasedVideoFailedToLoad,
         "HandleRewardBasedVideoFailedToLoad event received with message: ", nullptr},
    Line{AdHandler::RewardBasedVideoOpened, "HandleRewardBasedVideoOpened event received", nullptr},
    Line{AdHandler::RewardBasedVideoStarted, "HandleRewardBasedVideoStarted event received",
         nullptr},
    Line{AdHandler::RewardBasedVideoRewarded, "HandleRewardBasedVideoRewarded event received for ",
         nullptr},
    Line{AdHandler::RewardBasedVideoClosed, "HandleRewardBasedVideoClosed event received", nullptr},
    Line{AdHandler::RewardBasedVideoLeftApplication,
         "HandleRewardBasedVideoLeftApplication event received", nullptr},
    Line{AdHandler::OnAdFailedToLoad, "Rewarded video ad failed to load: ", nullptr},
    Line{AdHandler::VistaShowFailed, "The ad failed to be shown.", nullptr},
    Line{AdHandler::VistaShowSkipped, "The ad was skipped before reaching the end.", nullptr},
    Line{AdHandler::VistaShowFinished, "The ad was successfully shown.", nullptr},
    Line{AdHandler::InterstitialNotReady, nullptr, "Interstitial is not ready yet."},
};

// Compares each row's enum value with its index: AdOpened has the value 2, so it must sit in row
// 2. Swapping two rows, or adding an enumerator in the middle without its row, stops the build.
// The loop visits rows, not enumerators, so a new last enumerator needs its row added in the same
// change.
constexpr bool tableFollowsTheEnum() {
    for (std::size_t i = 0; i < kLines.size(); ++i)
        if (static_cast<std::size_t>(kLines[i].handler) != i) return false;
    return true;
}
static_assert(tableFollowsTheEnum(), "one row per handler, in the enum's order");
}  // namespace

std::string adHandlerLine(AdHandler handler, AdLogger logger, std::string_view detail) {
    const Line& row = kLines[static_cast<std::size_t>(handler)];
    // For AdLoaded the manager's text has no full stop and the legacy one ends with one.
    const char* text = logger == AdLogger::Manager ? row.manager : row.legacyAdmob;
    // Building a std::string from a null pointer is undefined, so a missing wording becomes empty
    // text: AdClosing for the manager yields just the detail.
    std::string line = text ? text : "";
    // Added to any row without a check, so pass a detail only where the text leaves room for it:
    // OnAdFailedToLoad with "timeout" gives "Rewarded video ad failed to load: timeout".
    line += detail;
    return line;
}

}  // namespace game
