/*
 * Trades a rewarded video for a win on a failed level. ShowRewardedLevel starts the video if
 * isLoaded is set, and GiveRewardLevel swaps the failed panel for the completed one if isADLoaded
 * is set; otherwise each opens the no-ads panel.
 */
#include "game/mission/GameOverRewarded.h"

#include "engine/core/Engine.h"
#include "game/ads/RewardedVideoAdTest.h"
#include "game/core/SharedGameState.h"

namespace game {

void GameOverRewarded::show(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

RewardedVideoAdTest* GameOverRewarded::client() const {
    return videos ? videos : RewardedVideoAdTest::instance;
}

void GameOverRewarded::HideRewarded() {
    show(rewardedPanel, false);
}

void GameOverRewarded::DisableNoAds() {
    show(noAdsPanel, false);
}

void GameOverRewarded::ShowRewardedLevel() {
    RewardedVideoAdTest* c = client();
    if (!c || !c->isLoaded) {
        show(noAdsPanel, true);
        return;
    }
    sharedState(*this).constants.rewardValue = 3;
    c->ShowRewardedVideo();
    c->LoadRewardedVideo();
    c->isLoaded = false;
}

void GameOverRewarded::GiveRewardLevel() {
    RewardedVideoAdTest* c = client();
    if (!c || !c->isADLoaded) {
        show(noAdsPanel, true);
        return;
    }
    show(levelFail, false);
    show(levelComplete, true);
    engine().reportOutcome(engine::Outcome::Won);
    // The flag is used up with the reward, so a repeated call finds it cleared and opens the
    // no-ads panel instead.
    c->isADLoaded = false;
}

}  // namespace game
