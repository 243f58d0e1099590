/*
 * Simulates ad loading and showing on a clock advanced by tick. Each tick settles the loads that
 * are due, then advances the overlays, then brings the banner strip in line with the banner slots.
 * Slots are held weakly, so one that its owner lets go drops out of the lists instead of being
 * kept alive here. Widgets are spawned in the host's scene and destroyed through its engine;
 * without a host, loads and showings still run on time but nothing is drawn.
 */
#include "game/ads/SandboxAdBackend.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {

namespace {
// The words the overlay is built from, in one place.
constexpr const char* kAdvertisement = "ADVERTISEMENT";
// The sandbox stands in for every network, so it names none of them on screen.
constexpr const char* kSample = "Sample ";
constexpr const char* kSampleCreative = "Stand-in for a real ad: no ad network is reached";
constexpr const char* kClose = "CLOSE";
constexpr const char* kSkip = "SKIP";

std::string countdownText(const AdSlot& slot, float secondsLeft) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end; a frame that
    // overshoots to -0.1 still reads 0.
    const int s = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    const char* what = slot.format() == AdFormat::RewardedVideo ? "Reward in " : "Video ends in ";
    return what + std::to_string(s) + " s";
}

void noHits(engine::Entity& e) {
    for (auto* g : e.getComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
}
}  // namespace

SandboxAdBackend::~SandboxAdBackend() = default;

// A null host drops the overlays and the strip but keeps pending loads and known banner slots, so
// refreshBanner can build a new strip once another host is attached.
void SandboxAdBackend::attach(engine::Entity* host) {
    host_ = host;
    if (!host_) {
        // The widgets went with the host.
        for (auto& o : overlays_) o->root = nullptr;
        overlays_.clear();
        bannerStrip_ = nullptr;
    }
}

bool SandboxAdBackend::drawFill(AdNetwork network) {
    const float rate = settings_.networks[static_cast<size_t>(network)].fillRate;
    // Rates of 1 and above or 0 and below are settled without drawing, which leaves the random
    // sequence untouched. In between, a rate of 0.25 fills on a draw of 0.1 and fails on 0.6; with
    // no host there is no random source, so the load fails.
    if (rate >= 1.0f) return true;
    if (rate <= 0.0f || !host_) return false;
    return host_->engine().random().value() < rate;
}

void SandboxAdBackend::load(const std::shared_ptr<AdSlot>& slot) {
    // The latency is fixed when the load is queued, while the fill rate is read when it falls due,
    // so changing the settings in between affects only the latter.
    loads_.push_back(
        {slot, settings_.networks[static_cast<size_t>(slot->network())].latencySeconds});
}

void SandboxAdBackend::play(const std::shared_ptr<AdSlot>& slot) {
    auto o = std::make_unique<Overlay>();
    o->slot = slot;
    // A native ad is laid out by the game itself: it only needs its impression.
    if (slot->format() != AdFormat::NativeAd && host_) buildOverlay(*o, *slot);
    overlays_.push_back(std::move(o));
}

void SandboxAdBackend::tick(float dt) {
    finishLoads(dt);
    playOverlays(dt);
    refreshBanner();
}

void SandboxAdBackend::finishLoads(float dt) {
    std::vector<std::shared_ptr<AdSlot>> due;
    // Due slots are collected before any handler runs, because a handler that loads again would
    // grow loads_ while it is being walked. The strong references in `due` also keep each slot
    // alive until its turn.
    std::erase_if(loads_, [&](Load& l) {
        l.left -= dt;
        if (l.left > 0.0f) return false;
        if (auto s = l.slot.lock()) due.push_back(std::move(s));
        return true;
    });
    // Handlers may ask for more loads; those start their own wait.
    for (auto& s : due) {
        if (drawFill(s->network()))
            s->finishLoad();
        else
            s->failLoad(kNoFillMessage);
    }
}

void SandboxAdBackend::playOverlays(float dt) {
    // Walked by index with the size read afresh, since a slot's handler may show another ad and
    // grow overlays_. Each Overlay has its own allocation, so `o` stays valid when the vector
    // moves its pointers.
    for (size_t i = 0; i < overlays_.size(); ++i) {
        Overlay& o = *overlays_[i];
        auto slot = o.slot.lock();
        // Such a slot hears nothing more; only its widgets and entry are cleared away.
        if (!slot || slot->detached() || !slot->isShowing()) {
            o.ended = true;
            continue;
        }
        if (!o.opened) {
            // The showing is heard from the next frame on, never inside the call that asked.
            o.opened = true;
            slot->open();
            if (slot->format() == AdFormat::Video || slot->format() == AdFormat::RewardedVideo)
                slot->start();
            continue;
        }
        // The opening tick ends before this line, so its time does not count towards the showing.
        o.shownFor += dt;
        const bool video =
            slot->format() == AdFormat::Video || slot->format() == AdFormat::RewardedVideo;
        if (video && !o.finished) {
            // With videoSeconds at 5 and ticks of 0.5, the tenth counted tick leaves 0 and
            // completes the video. The `continue` below puts a self-dismissing close on a later
            // tick, after the completion.
            const float left = settings_.videoSeconds - o.shownFor;
            if (o.countdown) o.countdown->text = countdownText(*slot, left);
            if (left <= 0.0f) {
                o.finished = true;
                if (o.skipButton) o.skipButton->setActive(false);
                if (o.closeButton) o.closeButton->setActive(true);
                slot->complete();
                if (o.countdown) o.countdown->text = "";
            }
            continue;
        }
        if (!settings_.dismissByItself) continue;
        const bool due = video ? o.finished : o.shownFor >= settings_.interstitialSeconds;
        // A native ad is not closed by time; its entry lasts until its slot is gone, detached or
        // no longer showing.
        if (due && slot->format() != AdFormat::NativeAd) {
            o.ended = true;
            slot->close();
        }
    }
    // Removal waits until the walk is over, so the indices above hold. Overlays ended by a button
    // press are also taken down here, not inside the press.
    for (auto& o : overlays_)
        if (o->ended) endOverlay(*o);
    std::erase_if(overlays_, [](const auto& o) { return o->ended; });
}

void SandboxAdBackend::endOverlay(Overlay& o) {
    removeEntity(o.root);
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void SandboxAdBackend::removeEntity(engine::Entity*& e) {
    if (e && host_) host_->engine().destroy(*e);
    e = nullptr;
}

void SandboxAdBackend::buildOverlay(Overlay& o, AdSlot& slot) {
    using namespace engine;
    const bool video = slot.format() == AdFormat::Video || slot.format() == AdFormat::RewardedVideo;
    std::weak_ptr<AdSlot> weak = o.slot;
    // The button handlers may keep this raw pointer: the Overlay does not move when its unique_ptr
    // goes into overlays_, and endOverlay destroys the widgets before the Overlay is freed.
    Overlay* self = &o;
    o.root = &host_->scene().spawn(
        "AdOverlay",
        [&](Entity& root) {
            root.setLayer(5);
            root.addComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
            // The panel takes every press, so nothing of the game under it can be touched.
            ui::fullPanel(root, "AdOverlayPanel", {0.04f, 0.05f, 0.07f, 0.97f});
            ui::text(root, "AdLabel", kAdvertisement, {0.5f, 1.0f}, {0, -60}, {900, 70}, 44,
                     {1.0f, 0.85f, 0.3f, 1.0f});
            ui::text(root, "AdSource", std::string(kSample) + formatName(slot.format()),
                     {0.5f, 0.5f}, {0, 80}, {1000, 60}, 36);
            ui::text(root, "AdCreative", kSampleCreative, {0.5f, 0.5f}, {0, 0}, {1000, 50}, 28,
                     {0.8f, 0.8f, 0.8f, 1.0f});
            Entity& count = ui::text(root, "AdCountdown",
                                     video ? countdownText(slot, settings_.videoSeconds) : "",
                                     {0.5f, 0.5f}, {0, -90}, {600, 50}, 30);
            o.countdown = count.getComponent<Text>();
            // The slot is captured weakly because the button can outlast it; a press then still
            // marks the overlay for removal.
            auto closeIt = [weak, self] {
                self->ended = true;
                if (auto s = weak.lock()) s->close();
            };
            o.closeButton =
                &ui::markCancel(ui::button(root, "AdCloseButton", kClose, {1.0f, 1.0f}, {-110, -60},
                                           {180, 70}, closeIt, {0.75f, 0.2f, 0.15f, 1.0f}));
            if (video) {
                // A video starts with only the skip button active; playOverlays swaps the two when
                // it finishes.
                o.closeButton->setActive(false);
                // Skipping leaves before the end: the video is not finished.
                o.skipButton = &ui::button(root, "AdSkipButton", kSkip, {1.0f, 0.0f}, {-110, 60},
                                           {180, 70}, closeIt, {0.3f, 0.3f, 0.35f, 1.0f});
            }
        },
        host_);
}

// Records each slot once. Whether it shows is not stored but read on every tick by refreshBanner.
void SandboxAdBackend::bannerChanged(const std::shared_ptr<AdSlot>& slot) {
    for (auto& w : banners_)
        if (w.lock() == slot) return;
    banners_.push_back(slot);
}

void SandboxAdBackend::refreshBanner() {
    // Dropping expired slots first is what lets the loop below use the locked pointer without a
    // null check.
    std::erase_if(banners_, [](const std::weak_ptr<AdSlot>& w) {
        auto s = w.lock();
        return !s || s->detached();
    });
    std::shared_ptr<AdSlot> onScreen;
    for (auto& w : banners_)
        if (auto s = w.lock(); s->isLoaded() && s->visible) onScreen = s;
    if (!onScreen) {
        removeEntity(bannerStrip_);
        return;
    }
    // The strip looks the same for every slot, so an existing one stays when a different banner
    // becomes the visible one.
    if (bannerStrip_ || !host_) return;
    using namespace engine;
    bannerStrip_ = &host_->scene().spawn(
        "AdBanner",
        [&](Entity& root) {
            root.setLayer(5);
            root.addComponent<Canvas>().sortingOrder = kBannerSortingOrder;
            // Opaque, as a network's banner is: the world is not drawn beneath it at all.
            Entity& strip = ui::panel(root, "AdBannerStrip", {0.5f, 1.0f}, {0, -45}, {1280, 90},
                                      {0.95f, 0.95f, 0.9f, 1.0f});
            // Anchored to both ends of the top edge, the strip takes its width from the anchors,
            // and sizeDelta adds only the height of 90.
            strip.getComponent<RectTransform>()->anchorMin = {0.0f, 1.0f};
            strip.getComponent<RectTransform>()->anchorMax = {1.0f, 1.0f};
            strip.getComponent<RectTransform>()->sizeDelta = {0.0f, 90.0f};
            ui::text(strip, "AdBannerText", std::string(kAdvertisement) + "  " + kSample + "banner",
                     {0.5f, 0.5f}, {0, 0}, {1000, 60}, 30, {0.1f, 0.1f, 0.1f, 1.0f});
            // A banner must never swallow the presses meant for the game below it.
            noHits(root);
        },
        host_);
}

}  // namespace game
