#pragma once

#include <array>

namespace game::ads {

// Every ad identifier the game uses, in one place. Live ids are the game's
// own accounts; test ids are the networks' published sample ids. Nothing is
// ever sent anywhere: the backends behind the clients are simulated.

// AdMob, the platform we ship on.
inline constexpr const char* kAndroidAdmobAppId = "ca-app-pub-7351840926157302~4820615937";
inline constexpr const char* kAndroidAdmobBanner = "ca-app-pub-7351840926157302/1937260584";
inline constexpr const char* kAndroidAdmobInterstitial = "ca-app-pub-7351840926157302/6058214739";
inline constexpr const char* kAndroidAdmobRewarded = "ca-app-pub-7351840926157302/8215903476";
inline constexpr const char* kAndroidAdmobTestAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kAndroidAdmobTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kAndroidAdmobTestInterstitial =
    "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kAndroidAdmobTestRewarded = "ca-app-pub-3940256099942544/5224354917";

// AdMob, the other mobile platform (kept, never read on ours).
inline constexpr const char* kIosAdmobAppId = "ca-app-pub-7351840926157302~9604127385";
inline constexpr const char* kIosAdmobBanner = "ca-app-pub-7351840926157302/3076481295";
inline constexpr const char* kIosAdmobInterstitial = "ca-app-pub-7351840926157302/5148637029";
inline constexpr const char* kIosAdmobRewarded = "ca-app-pub-7351840926157302/7290516843";
inline constexpr const char* kIosAdmobTestAppId = "ca-app-pub-3940256099942544~1458002511";
inline constexpr const char* kIosAdmobTestBanner = "ca-app-pub-3940256099942544/2934735716";
inline constexpr const char* kIosAdmobTestInterstitial = "ca-app-pub-3940256099942544/4411468910";
inline constexpr const char* kIosAdmobTestRewarded = "ca-app-pub-3940256099942544/1712485313";

// Test devices: the three phones the game is tried on, and the placeholder.
inline constexpr const char* kTestDeviceGalaxyE7 = "4F1C9A2B7D3E8F6051A2C4B9E7D3F810";
inline constexpr const char* kTestDeviceJ7 = "9B27E4D1C8A3F5062E7B1D9C4A8F3E57";
inline constexpr const char* kTestDeviceGalaxyTabA = "C3D8A1F7B2E9460D5C1A8E3F7B9D2A64";
inline constexpr const char* kTestDevicePlaceholder = "0123456789ABCDEF0123456789ABCDEF";
// Always added to banner and interstitial requests, in live mode too.
inline constexpr const char* kSimulatorDevice = "SIMULATOR";

// Vista Ads game ids and placements.
inline constexpr const char* kAndroidVistaId = "3418761";
inline constexpr const char* kIosVistaId = "3418760";
inline constexpr const char* kVistaRewardedPlacement = "rewardedVideo";
inline constexpr const char* kVistaVideoPlacement = "video";
// The placement the older interface shows when none is named.
inline constexpr const char* kVistaDefaultPlacement = "video";
// What the Vista Ads dashboard serves for this game: the client keeps these cached.
inline constexpr std::array<const char*, 2> kVistaPlacements = {kVistaVideoPlacement,
                                                                kVistaRewardedPlacement};

// Chartboost.
inline constexpr const char* kChartboostDefaultLocation = "Default";

// Audience Network placements.
inline constexpr const char* kAudienceRewardedPlacement = "418523947715502_418524841048746";
inline constexpr const char* kAudienceNativePlacement = "418523947715502_418525377715359";

// The AdMob reward a finished rewarded video reports.
inline constexpr const char* kAdmobRewardType = "coins";
inline constexpr double kAdmobRewardAmount = 10.0;

}  // namespace game::ads
