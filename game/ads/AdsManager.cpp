/*
 * Drives ad requests, showings and rewards for the game. onCreated settles which manager lives on
 * and picks the ids, then onSceneStarted initializes AdMob, subscribes to the rewarded video and
 * sends the first requests. Show calls either play what is loaded, ask for a new load, or start a
 * routine that waits for a Vista placement. Results come back through the Handle methods, which
 * log them and, for rewarded videos, pass the answer to the receiver in the active scene. Without
 * ad clients the requests do nothing and the pointers stay as they were.
 */
#include "game/ads/AdsManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "game/ads/AdHandlerLines.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/AdRewardText.h"
#include "game/ads/RewardedVideoReceiver.h"

namespace game {

namespace {
// Start-up requests are independent: one going wrong must not stop the next.
template <typename F>
void guarded(F&& request) {
    // Whatever is thrown ends here without a log line. If RequestBanner throws, the interstitial,
    // Vista and rewarded requests after it still go out.
    try {
        request();
    } catch (const std::exception&) {
    } catch (...) {
    }
}
}  // namespace

AdClients* AdsManager::clients() {
    // Looked up on first use and then kept, so the manager shares ownership of the clients. A null
    // result is not remembered: the next call looks again, which is why callers test for null
    // every time.
    if (!clients_) clients_ = AdNetworks::clientsOf(engine());
    return clients_.get();
}

ChartboostClient* AdsManager::chartboost() {
    AdClients* c = clients();
    return c ? &c->chartboost() : nullptr;
}

VistaAdsClient* AdsManager::vista() {
    AdClients* c = clients();
    return c ? &c->vista() : nullptr;
}

void AdsManager::onCreated() {
    // One manager a run. A second one (its scene loaded again, say) would
    // subscribe to the one rewarded video object as well and pay each reward
    // twice, so it stands down and goes.
    if (instance && instance != this && !instance->isDestroyed() &&
        &instance->engine() == &engine()) {
        // Set before the destroy call so that onSceneStarted returns early if the engine still
        // calls it on this object. That keeps a duplicate from ever subscribing to the rewarded
        // video.
        standingDown_ = true;
        setEnabled(false);
        engine().destroy(*this);
        return;
    }
    // Also reached when the existing instance belongs to another engine or is already destroyed;
    // this manager then takes its place.
    instance = this;

    // The test ids are overwritten here on every creation, whatever the fields held before. The
    // live ids keep the values from their member initializers or from whoever set them.
    androidAdmobTestAppId = ads::kAndroidAdmobTestAppId;
    androidAdmobTestBanner = ads::kAndroidAdmobTestBanner;
    androidAdmobTestInterstitial = ads::kAndroidAdmobTestInterstitial;
    androidAdmobTestRewarded = ads::kAndroidAdmobTestRewarded;
    iosAdmobTestAppId = ads::kIosAdmobTestAppId;
    iosAdmobTestBanner = ads::kIosAdmobTestBanner;
    iosAdmobTestInterstitial = ads::kIosAdmobTestInterstitial;
    iosAdmobTestRewarded = ads::kIosAdmobTestRewarded;

    // The chosen id goes into standardRequest, and so into the banner and interstitial requests. A
    // value outside the enum, possible because it is a plain integer underneath, gets the
    // placeholder.
    switch (device) {
        case TestingDevice::galaxyE7:
            deviceID = ads::kTestDeviceGalaxyE7;
            break;
        case TestingDevice::J7:
            deviceID = ads::kTestDeviceJ7;
            break;
        case TestingDevice::galaxyTabA:
            deviceID = ads::kTestDeviceGalaxyTabA;
            break;
        default:
            deviceID = ads::kTestDevicePlaceholder;
            break;
    }
    // Read once. Changing gameMode later has no effect on the ids; the request methods look at
    // isTestMode.
    isTestMode = gameMode == Mode::Test;
    engine().dontDestroyOnLoad(entity());
}

// The order matters: the app id is initialized before any AdMob request, and the rewarded video is
// subscribed to before its first load so that no early event is missed. It relies on isTestMode
// and the test ids set in onCreated.
void AdsManager::onSceneStarted() {
    if (standingDown_) return;
    appId = isTestMode ? androidAdmobTestAppId : androidAdmobAppId;
    if (AdClients* c = clients()) {
        c->admob().initialize(appId);
        rewardBasedVideo = &c->admob().rewardBasedVideo();
        subscribeRewardedVideo();
    }
    guarded([this] { RequestBanner(); });
    guarded([this] { RequestInterstitial(); });
    guarded([this] { RequestVistaAd(); });
    guarded([this] { RequestRewardBasedVideo(); });
}

// A manager that stood down passes through here too. It has no subscriptions to drop, and the
// comparison keeps it from clearing the pointer to the manager that stays.
void AdsManager::onDestroyed() {
    unsubscribeRewardedVideo();
    if (instance == this) instance = nullptr;
}

// Needs rewardBasedVideo to be set, and must run once per subscription period: a second call would
// overwrite the tokens and leave the earlier handlers attached with no way to remove them.
void AdsManager::subscribeRewardedVideo() {
    auto& v = *rewardBasedVideo;
    // A braced list is evaluated left to right, so the tokens are stored in the order written.
    // unsubscribeRewardedVideo depends on these positions; a new event must be added at the same
    // place in both methods, and the count there raised.
    rewardedTokens_ = {
        v.onAdLoaded.subscribe([this] { HandleRewardBasedVideoLoaded(); }),
        v.onAdFailedToLoad.subscribe(
            [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }),
        v.onAdOpening.subscribe([this] { HandleRewardBasedVideoOpened(); }),
        v.onAdStarted.subscribe([this] { HandleRewardBasedVideoStarted(); }),
        v.onAdRewarded.subscribe(
            [this](const admob::Reward& r) { HandleRewardBasedVideoRewarded(r); }),
        v.onAdClosed.subscribe([this] { HandleRewardBasedVideoClosed(); }),
        v.onAdLeavingApplication.subscribe([this] { HandleRewardBasedVideoLeftApplication(); }),
    };
}

// The video object belongs to the AdMob client and can outlive this manager, while its handlers
// capture this, so they have to be removed before the manager goes.
void AdsManager::unsubscribeRewardedVideo() {
    // With no subscription made the token list is empty and this returns. Clearing it at the end
    // makes a second call harmless too.
    if (!rewardBasedVideo || rewardedTokens_.size() != 7) return;
    auto& v = *rewardBasedVideo;
    const auto& t = rewardedTokens_;
    v.onAdLoaded.unsubscribe(t[0]);
    v.onAdFailedToLoad.unsubscribe(t[1]);
    v.onAdOpening.unsubscribe(t[2]);
    v.onAdStarted.unsubscribe(t[3]);
    v.onAdRewarded.unsubscribe(t[4]);
    v.onAdClosed.unsubscribe(t[5]);
    v.onAdLeavingApplication.unsubscribe(t[6]);
    rewardedTokens_.clear();
}

// Banner and interstitial.

void AdsManager::RequestBanner() {
    adUnitIdBanner = isTestMode ? androidAdmobTestBanner : androidAdmobBanner;
    // The old banner is retired before its replacement is made, so two are not on screen together.
    // If there are no clients, the destroyed view stays in bannerView and ignores show and hide.
    if (bannerView) bannerView->destroy();
    AdClients* c = clients();
    if (!c) return;
    bannerView =
        c->admob().createBanner(adUnitIdBanner, admob::AdSize::SmartBanner, admob::AdPosition::Top);
    // No tokens are kept for these handlers, because the manager owns the view. They are attached
    // before loadAd so that a result reported during the call is still heard.
    auto& b = *bannerView;
    b.onAdLoaded.subscribe([this] { HandleAdLoaded(); });
    b.onAdFailedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
    b.onAdOpening.subscribe([this] { HandleAdOpened(); });
    b.onAdClosed.subscribe([this] { HandleAdClosed(); });
    b.onAdLeavingApplication.subscribe([this] { HandleAdLeftApplication(); });
    b.loadAd(standardRequest());
}

// Follows the same steps as RequestBanner: each request builds a fresh object with its own
// handlers, and an interstitial that was loaded but not shown is given up.
void AdsManager::RequestInterstitial() {
    adUnitIdInterstitial = isTestMode ? androidAdmobTestInterstitial : androidAdmobInterstitial;
    if (interstitial) interstitial->destroy();
    AdClients* c = clients();
    if (!c) return;
    interstitial = c->admob().createInterstitial(adUnitIdInterstitial);
    auto& i = *interstitial;
    i.onAdLoaded.subscribe([this] { HandleInterstitialLoaded(); });
    i.onAdFailedToLoad.subscribe(
        [this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    i.onAdOpening.subscribe([this] { HandleInterstitialOpened(); });
    i.onAdClosed.subscribe([this] { HandleInterstitialClosed(); });
    i.onAdLeavingApplication.subscribe([this] { HandleInterstitialLeftApplication(); });
    i.loadAd(standardRequest());
}

void AdsManager::RequestVistaAd() {
    // Only starts the network. No video is asked for here; the show routines poll vistaReady for
    // their placement later.
    if (AdClients* c = clients()) c->vista().initialize(androidVistaId, false);
}

void AdsManager::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdsManager::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsManager::DesroyBanner() {
    // The pointer is kept, so later show and hide calls reach a view that ignores them until
    // RequestBanner creates a new one.
    if (bannerView) bannerView->destroy();
}

// When nothing is loaded this call shows nothing; it starts a new request so that a later call can
// succeed.
void AdsManager::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    RequestInterstitial();
}

void AdsManager::ShowAlternateAd() {
    // Counter starts at 0, so the first call sets it to 1 and tries the interstitial, the second
    // sets it back to 0 and asks Vista, the third tries the interstitial again. The turn passes
    // even if the ad was not ready.
    if (counter != 0) {
        counter = 0;
        ShowVistaAd();
    } else {
        counter = 1;
        ShowInterstitial();
    }
}

// Vista Ads skippable video.

bool AdsManager::vistaReady(const std::string& placementId) {
    AdClients* c = clients();
    return c && c->vista().isReady(placementId);
}

bool AdsManager::waitingForVistaVideo() const {
    // Id 0 means no wait was ever started. The id is not reset when a routine ends, so the engine
    // is asked whether it still runs.
    return vistaVideoWait_ && engine().routines().isRunning(vistaVideoWait_);
}

bool AdsManager::waitingForVistaRewardedVideo() const {
    return vistaRewardedWait_ && engine().routines().isRunning(vistaRewardedWait_);
}

void AdsManager::ShowVistaAd() {
    // Every back button asks; one wait is enough. Several would each show the
    // video the moment the placement becomes ready, one on top of the other.
    if (waitingForVistaVideo()) return;
    vistaVideoWait_ = startRoutine(ShowAdWhenReady());
}

engine::Routine AdsManager::ShowAdWhenReady() {
    // Scaled time: a paused game (time scale 0) holds the video back until play resumes.
    while (!vistaReady(videoPlacementId)) co_await engine::wait(0.25);
    // clients() cannot be null here, since vistaReady returned true just before with no suspension
    // in between.
    auto content = clients()->vista().getPlacementContent(videoPlacementId);
    // Content that is not an ad is dropped. No result callback is passed: this video carries no
    // reward.
    if (content->isShowAd()) content->show();
}

// Rewarded video.

void AdsManager::RequestRewardBasedVideo() {
    adUnitIdRewarded = isTestMode ? androidAdmobTestRewarded : androidAdmobRewarded;
    // Unlike the banner and interstitial, this sends an empty request without the device id.
    // Before onSceneStarted has found the clients the pointer is null and just the fields are
    // updated.
    video_request = AdRequest{};
    if (rewardBasedVideo) rewardBasedVideo->loadAd(video_request, adUnitIdRewarded);
}

void AdsManager::ShowRewardedVideoOnPriority(Priority P) {
    switch (P) {
        case Priority::Admob:
            // A loaded AdMob video plays at once. Otherwise the player is handed to the Vista
            // wait, and AdMob is asked to load for the next time.
            if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
                ShowAdMobRewardedAd();
            } else {
                beginVistaRewardedWait();
                RequestRewardBasedVideo();
            }
            break;
        case Priority::Vista:
            if (vistaReady(videoPlacementId))
                beginVistaRewardedWait();
            else
                ShowAdMobRewardedAd();
            break;
    }
}

// Either shows the loaded video, or tells the receiver there is none and requests one. The player
// has to ask again once it has loaded.
void AdsManager::ShowAdMobRewardedAd() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    RewardedVideoNotAvailable();
    RequestRewardBasedVideo();
}

void AdsManager::ShowVistaRewardedAd() {
    beginVistaRewardedWait();
}

void AdsManager::beginVistaRewardedWait() {
    // One wait at a time: two taps must not end in two videos at once. A tap
    // while one waits still hears "not available" at once, as the first did.
    if (waitingForVistaRewardedVideo()) {
        if (!vistaReady(rewardedPlacementId)) RewardedVideoNotAvailable();
        return;
    }
    vistaRewardedWait_ = startRoutine(WaitForVistaRewardedAd());
}

// Each frame without a ready placement tells the receiver of the scene active at that moment, so a
// scene change during the wait redirects the answer.
engine::Routine AdsManager::WaitForVistaRewardedAd() {
    // Frames, not seconds: the mission asks from its revive panel at time scale 0.
    while (!vistaReady(rewardedPlacementId)) {
        RewardedVideoNotAvailable();
        co_await engine::nextFrame();
    }
    auto content = clients()->vista().getPlacementContent(rewardedPlacementId);
    if (content->isShowAd())
        content->show([this](vista::ShowResult r) { HandleShowResultVista(r); });
}

// Only Finished pays the reward. Skipped tells the receiver to ask for a full viewing, and Failed
// is logged without an answer to the receiver.
void AdsManager::HandleShowResultVista(vista::ShowResult result) {
    switch (result) {
        case vista::ShowResult::Failed:
            log().error(adHandlerLine(AdHandler::VistaShowFailed, AdLogger::Manager));
            break;
        case vista::ShowResult::Skipped:
            log().info(adHandlerLine(AdHandler::VistaShowSkipped, AdLogger::Manager));
            UserSkippedRewardedVideoAd();
            break;
        case vista::ShowResult::Finished:
            log().info(adHandlerLine(AdHandler::VistaShowFinished, AdLogger::Manager));
            GiveRewardedVideoRewardOnSuccessfullyComplete();
            break;
    }
}

// The manager outlives scenes, so the receiver is looked up for each answer instead of being
// stored. The search is filtered by scene, and the first match wins. Null means the active scene
// has no receiver, and the callers then drop the answer.
RewardedVideoReceiver* AdsManager::receiverOfActiveScene() const {
    engine::Scene* active = &engine().activeScene();
    for (RewardedVideoReceiver* r : engine().findObjectsOfType<RewardedVideoReceiver>())
        if (&r->scene() == active) return r;
    return nullptr;
}

void AdsManager::GiveRewardedVideoRewardOnSuccessfullyComplete() {
    if (auto* r = receiverOfActiveScene()) r->GiveRewardedVideoReward();
}

void AdsManager::RewardedVideoNotAvailable() {
    if (auto* r = receiverOfActiveScene()) r->VideoNotAvailable();
}

void AdsManager::UserSkippedRewardedVideoAd() {
    if (auto* r = receiverOfActiveScene()) r->WatchFullVideo();
}

// Event handlers.

void AdsManager::HandleAdLoaded() {
    log().info(adHandlerLine(AdHandler::AdLoaded, AdLogger::Manager));
}
void AdsManager::HandleAdFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::AdFailedToLoad, AdLogger::Manager, message));
}
void AdsManager::HandleAdOpened() {
    log().info(adHandlerLine(AdHandler::AdOpened, AdLogger::Manager));
}
void AdsManager::HandleAdClosed() {
    log().info(adHandlerLine(AdHandler::AdClosed, AdLogger::Manager));
}
void AdsManager::HandleAdLeftApplication() {
    log().info(adHandlerLine(AdHandler::AdLeftApplication, AdLogger::Manager));
}

void AdsManager::HandleInterstitialLoaded() {
    log().info(adHandlerLine(AdHandler::InterstitialLoaded, AdLogger::Manager));
}
void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::InterstitialFailedToLoad, AdLogger::Manager, message));
}
void AdsManager::HandleInterstitialOpened() {
    log().info(adHandlerLine(AdHandler::InterstitialOpened, AdLogger::Manager));
}
void AdsManager::HandleInterstitialClosed() {
    log().info(adHandlerLine(AdHandler::InterstitialClosed, AdLogger::Manager));
}
void AdsManager::HandleInterstitialLeftApplication() {
    log().info(adHandlerLine(AdHandler::InterstitialLeftApplication, AdLogger::Manager));
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoLoaded, AdLogger::Manager));
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoFailedToLoad, AdLogger::Manager, message));
    // A failed load leads straight to a new request, so a video is sought again without waiting
    // for the player to ask.
    RequestRewardBasedVideo();
}
void AdsManager::HandleRewardBasedVideoOpened() {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoOpened, AdLogger::Manager));
    // Arms the reward for this showing; HandleRewardBasedVideoRewarded sets it again once it has
    // paid.
    check = false;
}
void AdsManager::HandleRewardBasedVideoStarted() {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoStarted, AdLogger::Manager));
}
void AdsManager::HandleRewardBasedVideoRewarded(const admob::Reward& reward) {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoRewarded, AdLogger::Manager,
                             rewardAmountText(reward.amount) + " " + reward.type));
    // One payment per opening: opened sets check to false, the first reward event pays and sets it
    // to true, and a second one returns here. The reported amount is only logged; what the player
    // gets is up to the receiver.
    if (check) return;
    check = true;
    GiveRewardedVideoRewardOnSuccessfullyComplete();
    RequestRewardBasedVideo();
}
void AdsManager::HandleRewardBasedVideoClosed() {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoClosed, AdLogger::Manager));
    // Asks again even after a rewarded event has done so, because a video closed early brings no
    // reward event. loadAd folds the repeated request into the earlier one.
    RequestRewardBasedVideo();
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
    log().info(adHandlerLine(AdHandler::RewardBasedVideoLeftApplication, AdLogger::Manager));
}
void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::OnAdFailedToLoad, AdLogger::Manager, message));
    RequestRewardBasedVideo();
}

}  // namespace game
