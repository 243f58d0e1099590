#include "game/ads/RewardedVideoAdTest.h"

#include "engine/core/Engine.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/RewardLevelReceiver.h"
#include "game/ads/RewardedVideoReceiver.h"
#include "game/core/SharedGameState.h"

namespace game {

namespace {
template <typename T>
T* firstInActiveScene(engine::Engine& e) {
    for (T* c : e.findObjectsOfType<T>())
        if (&c->scene() == &e.activeScene()) return c;
    return nullptr;
}
}  // namespace

AdClients* RewardedVideoAdTest::clients() {
    if (!clients_) clients_ = AdNetworks::clientsOf(engine());
    return clients_.get();
}

void RewardedVideoAdTest::onCreated() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        standingDown_ = true;
        setEnabled(false);
        engine().destroy(entity());
    }
    engine().dontDestroyOnLoad(entity());
}

// Nothing else asks for the first video, so the surviving instance loads it itself.
void RewardedVideoAdTest::onSceneStarted() {
    if (!standingDown_ && !rewardedVideoAd) LoadRewardedVideo();
}

void RewardedVideoAdTest::update() {
    released_.clear();
    // The receiver is part of the screen the scene shows: found in the scene's first frame
    // (again only while that scene has shown none yet), not searched for every frame.
    const bool newScene = receiversFoundIn_ != engine().sceneSwitches();
    if (newScene) {
        receiversFoundIn_ = engine().sceneSwitches();
        levelsScene_ = levelsSceneActive();
        missionScene_ = missionSceneActive();
    }
    if (!levelsScene_ && !missionScene_) return;
    RewardLevelReceiver*& kept = levelsScene_ ? ls : gor;
    if (newScene || !kept) kept = firstInActiveScene<RewardLevelReceiver>(engine());
}

void RewardedVideoAdTest::onDestroyed() {
    if (rewardedVideoAd) rewardedVideoAd->dispose();
    for (auto& ad : earlierAds_) ad->dispose();
    log().info("RewardedVideoAdTest was destroyed!");
    if (instance == this) instance = nullptr;
}

bool RewardedVideoAdTest::levelsSceneActive() const {
    return scenes().activeName() == levelsSceneName;
}

bool RewardedVideoAdTest::missionSceneActive() const {
    return scenes().activeName() == missionSceneName || levelSceneActive();
}

// A stand-alone level scene: its level-over panel is the one that asks with 3.
bool RewardedVideoAdTest::levelSceneActive() const {
    return standalone::buildIndex(scenes().activePosition()) > standalone::kLevelsSceneIndex;
}

void RewardedVideoAdTest::LoadRewardedVideo() {
    AdClients* c = clients();
    if (!c) return;
    if (rewardedVideoAd) {
        // The one on screen still has to report its impression and close.
        if (rewardedVideoAd->slot()->isShowing())
            earlierAds_.push_back(std::move(rewardedVideoAd));
        else
            rewardedVideoAd->dispose();
    }
    rewardedVideoAd = c->audience().createRewardedVideoAd(rewardedVideoId);
    rewardedVideoAd->registerForAdEvents(&entity());
    wire(*rewardedVideoAd);
    rewardedVideoAd->loadAd();
}

void RewardedVideoAdTest::wire(audience::RewardedVideoAd& ad) {
    ad.onLoaded = [this] {
        log().info("RewardedVideo ad loaded.");
        didClose = false;
        isLoaded = true;
    };
    ad.onFailedToLoad = [this](const std::string& error) {
        log().info("RewardedVideo ad failed to load with error: " + error);
    };
    ad.onImpression = [this] {
        isADLoaded = true;
        payImpression();
        log().info("RewardedVideo ad logged impression.");
    };
    ad.onClicked = [this] { log().info("RewardedVideo ad clicked."); };
    ad.onServerValidated = [this] { log().info("Rewarded video ad validated by server"); };
    ad.onServerRejected = [this] {
        log().info("Rewarded video ad not validated, or no response from server");
    };
    ad.onClosed = [this, a = &ad] {
        log().info("Rewarded video ad did close.");
        didClose = true;
        closed(a);
    };
    ad.onActivityDestroyed = [this] {
        if (didClose) return;
        log().info("Rewarded video activity destroyed without being closed first.");
        log().info("Game should resume. User should not get a reward.");
    };
}

// Only the ad that closed goes; a newer one already asked for stays.
void RewardedVideoAdTest::closed(audience::RewardedVideoAd* ad) {
    ad->dispose();
    for (auto it = earlierAds_.begin(); it != earlierAds_.end(); ++it) {
        if (it->get() != ad) continue;
        released_.push_back(std::move(*it));
        earlierAds_.erase(it);
        return;
    }
}

void RewardedVideoAdTest::payImpression() {
    std::int32_t& rewardValue = sharedState(*this).constants.rewardValue;
    if (rewardValue == 2 && levelsSceneActive() && ls) {
        ls->GiveRewardLevel();
        rewardValue = 0;
    }
    if (rewardValue == 3 && levelSceneActive()) {
        // The level-over panel takes the watched video from `isADLoaded` when its button is
        // pressed; nothing is left owing.
        rewardValue = 0;
        return;
    }
    if (rewardValue == 3 && missionSceneActive()) {
        auto* mission = firstInActiveScene<RewardedVideoReceiver>(engine());
        if (!mission) return;
        mission->GiveRewardedVideoReward();
        rewardValue = 0;
    }
}

void RewardedVideoAdTest::ShowRewardedVideo() {
    if (!isLoaded || !rewardedVideoAd) return;
    rewardedVideoAd->show();
    isLoaded = false;
    time().timeScale = 1.0f;
}

void RewardedVideoAdTest::NextScene() {
    scenes().load("NativeAdScene");
}

}  // namespace game
