// The stand-alone levels' menu and their level list.

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdChoices.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/NativeAdTest.h"
#include "game/core/GameSounds.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LevelLockingCheck.h"
#include "game/frontend/LevelsSceneReward.h"
#include "game/frontend/LevelsSceneScript.h"
#include "game/frontend/MainMenuAT.h"
#include "game/scenes/GameScenes.h"

namespace game {

namespace {

using engine::Entity;
namespace ui = engine::ui;

const glm::vec4 kGold{0.92f, 0.86f, 0.62f, 1.0f};
const glm::vec4 kOrange{0.72f, 0.42f, 0.12f, 1.0f};

engine::Text* textOf(Entity& e) {
    return e.getComponent<engine::Text>();
}

}  // namespace

// Adds the ad holder only when no entity tagged "Admob" is found. The new holder gets that same
// tag, so a later call finds it and adds no second AdmobAds while it exists.
void ensureAdmobAds(engine::Scene& scene) {
    if (scene.engine().findWithTag("Admob")) return;
    Entity& holder = scene.createEntity("AdmobAds");
    holder.setTag("Admob");
    holder.addComponent<AdmobAds>();
}

// Creates the MainMenuAT component first, because the button handlers below keep a reference to
// it. The component must therefore live as long as the buttons do.
void buildStandaloneMenuScene(engine::Scene& scene) {
    // This menu leads to the levels: the world's drawing gets ready while it shows.
    scene.setWorldAhead(true);
    Entity& holder = scene.createEntity("MainMenuAT");
    auto& menu = holder.addComponent<MainMenuAT>();

    Entity& canvas = ui::canvas(scene);
    ui::fullPanel(canvas, "BackGround", {0.1f, 0.1f, 0.13f, 1.0f});
    // The top 90 units are left to the ad banner.
    ui::text(canvas, "Title", "QUICK STRIKES", {0.5f, 1.0f}, {0, -170}, {1000, 100}, 70, kGold);
    ui::text(canvas, "Subtitle", "Eleven short levels, one after another", {0.5f, 1.0f}, {0, -240},
             {1000, 40}, 28);
    // The four main buttons share this size. They are 84 high and placed 104 apart, which leaves a
    // gap of 20 between them.
    const glm::vec2 size{360, 84};
    ui::button(
        canvas, "PlayBtn", "PLAY", {0.5f, 0.55f}, {0, 0}, size, [&menu] { menu.PlayBtn(); },
        kOrange);
    ui::button(canvas, "RateUs", "RATE US", {0.5f, 0.55f}, {0, -104}, size,
               [&menu] { menu.RateUs(); });
    ui::button(canvas, "MoreFun", "MORE FUN", {0.5f, 0.55f}, {0, -208}, size,
               [&menu] { menu.MoreFun(); });
    ui::button(canvas, "Exit", "EXIT", {0.5f, 0.55f}, {0, -312}, size, [&menu] { menu.Exit(); });
    // Anchored to the bottom left corner and not to the column above: its centre lies 150 to the
    // right of the corner and 50 up, so at 260 by 60 it starts 20 units from both edges.
    ui::button(canvas, "BackBtn", "MAIN MENU", {0.0f, 0.0f}, {150, 50}, {260, 60},
               [&menu] { menu.BackBtn(); });
}

// Builds the level list around one LevelsSceneScript. The handlers call it by reference, and the
// entities made here are handed to it as pointers, so the script and the entities have to live
// equally long. The offer, the no-video notice and the loading cover are built in full, then
// switched off.
void buildLevelsScene(engine::Scene& scene) {
    scene.setWorldAhead(true);
    ensureAdmobAds(scene);
    Entity& holder = scene.createEntity("LevelsSceneScript");
    auto& list = holder.addComponent<LevelsSceneScript>();
    // The reward component works on the same list as the buttons, so it needs this pointer before
    // it is used.
    holder.addComponent<LevelsSceneReward>().list = &list;
    Entity& click = scene.createEntity("ButtonSound");
    click.addComponent<engine::AudioSource>().clip =
        scene.engine().audio().clip(sounds::kButtonClick);

    Entity& canvas = ui::canvas(scene);
    ui::fullPanel(canvas, "BackGround", {0.1f, 0.12f, 0.1f, 1.0f});
    ui::text(canvas, "Title", "CHOOSE A LEVEL", {0.5f, 1.0f}, {0, -120}, {900, 60}, 48, kGold);

    // Two rows of five, then the bonus level.
    const glm::vec2 size{150, 110};
    // The loop runs one past the numbered levels: i == kLevelCount is the bonus level. It gets its
    // own caption, size and place but otherwise goes through the same steps.
    for (int i = 0; i <= standalone::kLevelCount; ++i) {
        const bool bonus = i == standalone::kLevelCount;
        // Index 7 gives row 1, column 2, which is x 0 and y -30. The bonus is put at row 2, column
        // 2, so x 0 and y -160. The grid has room for ten numbered levels; with more, a third row
        // would share the bonus button's line.
        const int row = bonus ? 2 : i / 5, col = bonus ? 2 : i % 5;
        const glm::vec2 at{(static_cast<float>(col) - 2.0f) * 180.0f,
                           100.0f - static_cast<float>(row) * 130.0f};
        const std::string caption = bonus ? "BONUS" : std::to_string(i + 1);
        // The entity name counts from 1 while RedirectLevel() gets the index from 0, so "Level1"
        // passes 0. The handler copies i, because the loop variable is gone by the time the button
        // is pressed.
        Entity& button =
            ui::button(canvas, "Level" + std::to_string(i + 1), "", {0.5f, 0.5f}, at,
                       bonus ? glm::vec2{330, 110} : size, [&list, i] { list.RedirectLevel(i); },
                       {0.2f, 0.3f, 0.25f, 0.95f});
        // Child 0 is the lock; the caption sits above it so the number stays readable.
        Entity& lock = ui::panel(button, "Lock", {0.5f, 0.5f}, {0, 0},
                                 bonus ? glm::vec2{330, 110} : size, {0.05f, 0.05f, 0.05f, 0.7f});
        ui::text(lock, "LockText", "LOCKED", {0.5f, 0.0f}, {0, 18}, {140, 26}, 20,
                 {0.9f, 0.6f, 0.3f, 1.0f});
        ui::text(button, "Number", caption, {0.5f, 0.5f}, {0, 10}, {140, 60}, 44);
        auto& check = button.addComponent<LevelLockingCheck>();
        // This is the same zero-based index that the button passes to RedirectLevel(), and the two
        // must stay equal.
        check.CurrValue = i;
        // Buttons are added in loop order, numbered levels first and the bonus last, so a button's
        // position in the list matches its level index.
        list.levels.push_back(&button);
    }

    ui::button(canvas, "BackEvent", "BACK", {0.0f, 0.0f}, {120, 50}, {200, 60},
               [&list] { list.BackEvent(); });

    // The native ad, low on the right.
    Entity& nativePanel = ui::panel(canvas, "nativeADPanel", {1.0f, 0.0f}, {-230, 120}, {420, 200},
                                    {0.12f, 0.12f, 0.14f, 0.95f});
    // The ad's content sits in its own panel inside the outer one. The list gets both, so the
    // content can be hidden without the frame.
    Entity& nativeAd = ui::panel(nativePanel, "nativeAD", {0.5f, 0.5f}, {0, 0}, {420, 200});
    auto& native = nativePanel.addComponent<NativeAdTest>();
    native.advertiserName =
        textOf(ui::text(nativeAd, "advertiserName", "", {0.0f, 1.0f}, {150, -24}, {280, 30}, 22));
    native.sponsored = textOf(ui::text(nativeAd, "sponsored", "", {1.0f, 1.0f}, {-60, -24},
                                       {110, 24}, 16, {0.7f, 0.7f, 0.7f, 1}));
    native.body = textOf(ui::text(nativeAd, "body", "", {0.5f, 0.5f}, {40, 10}, {320, 60}, 18));
    native.socialContext = textOf(ui::text(nativeAd, "socialContext", "", {0.5f, 0.0f}, {-60, 30},
                                           {280, 24}, 16, {0.7f, 0.7f, 0.7f, 1}));
    // The status line hangs on the outer panel, so it does not vanish when only nativeAD is
    // switched off.
    native.status = textOf(ui::text(nativePanel, "status", "", {0.5f, 1.0f}, {0, 14}, {420, 24}, 16,
                                    {0.6f, 0.6f, 0.6f, 1}));
    native.iconImage =
        &ui::panel(nativeAd, "iconImage", {0.0f, 0.5f}, {50, 10}, {70, 70}, {0.5f, 0.5f, 0.6f, 1});
    // Has the same place and size as the icon above, so the two cover each other when both are
    // shown.
    native.mediaView = &ui::panel(nativeAd, "mediaView", {0.0f, 0.5f}, {50, 10}, {70, 70});
    // The handler does nothing; NativeAdTest gets the Button component itself below.
    Entity& callToAction = ui::button(
        nativeAd, "callToActionButton", "", {1.0f, 0.0f}, {-80, 30}, {140, 44}, [] {}, kOrange);
    // The caption starts empty and takes the ad's words ("Learn More", ...) when it loads.
    ui::text(callToAction, "Text", "", {0.5f, 0.5f}, {0, 0}, {140, 44}, 20)
        .getComponent<engine::RectTransform>()
        ->stretch();
    native.callToActionButton = callToAction.getComponent<engine::Button>();
    native.adChoices = &ui::panel(nativeAd, "adChoices", {1.0f, 1.0f}, {-12, -12}, {20, 20})
                            .addComponent<AdChoices>();
    // The script gets the inner content and the outer frame as separate pointers.
    list.nativeAD = &nativeAd;
    list.nativeADPanel = &nativePanel;

    // The offer for the first locked level, and its answer when no video comes.
    Entity& offer = ui::panel(canvas, "rewardedPanel", {0.5f, 0.5f}, {0, 0}, {760, 360},
                              {0.08f, 0.08f, 0.1f, 0.97f});
    ui::text(offer, "OfferText", "Watch a video to open this level", {0.5f, 1.0f}, {0, -70},
             {700, 50}, 32, kGold);
    ui::button(
        offer, "ShowRewardedLevel", "WATCH VIDEO", {0.5f, 0.5f}, {-180, -20}, {320, 80},
        [&list] { list.ShowRewardedLevel(); }, kOrange);
    ui::button(offer, "ShowSecondVideo", "OTHER VIDEO", {0.5f, 0.5f}, {180, -20}, {320, 80},
               [&list] { list.ShowSecondVideo(); });
    ui::button(offer, "GiveRewardLevel", "I WATCHED IT", {0.5f, 0.0f}, {-180, 60}, {320, 64},
               [&list] { list.GiveRewardLevel(); });
    ui::button(offer, "HideRewarded", "NO THANKS", {0.5f, 0.0f}, {180, 60}, {320, 64},
               [&list] { list.HideRewarded(); });
    // Hidden only after its buttons are in place. The script gets the pointer next, which lets it
    // show the panel later.
    offer.setActive(false);
    list.rewardedPanel = &offer;

    Entity& noAds = ui::panel(canvas, "noAdsPanel", {0.5f, 0.5f}, {0, 0}, {700, 260},
                              {0.08f, 0.08f, 0.1f, 0.97f});
    ui::text(noAds, "NoAdsText", "Sorry, no video is available right now.", {0.5f, 1.0f}, {0, -80},
             {660, 50}, 30);
    // Closes only this notice through DisableNoAds(); the offer has its own way out in
    // HideRewarded().
    ui::button(
        noAds, "DisableNoAds", "OK", {0.5f, 0.0f}, {0, 60}, {240, 70},
        [&list] { list.DisableNoAds(); }, kOrange);
    noAds.setActive(false);
    list.noAdsPanel = &noAds;

    // Made last and over the full canvas, so that it lies above the list, the ad and both dialogs
    // while it is shown.
    Entity& loading = ui::fullPanel(canvas, "Loading", {0.0f, 0.0f, 0.0f, 0.85f});
    ui::text(loading, "LoadingText", "LOADING...", {0.5f, 0.5f}, {0, 0}, {600, 80}, 48, kGold);
    loading.setActive(false);
    list.Loading = &loading;
}

}  // namespace game
