/*
 * Drives the sandbox ad backend, and the backend that fails every load, on a real engine holding
 * one empty scene. Each test builds a Desk, whose slots write their events into a shared journal,
 * then loads a slot, steps frames by hand and compares the journal, the overlay's entities or the
 * engine clock with what is expected. A slot is loaded first, then given enough frames to outlast
 * the latency, and only then shown. The tests hand the engine its frame times, so they decide how
 * much time the backend sees.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/NoAdBackend.h"
#include "game/ads/SandboxAdBackend.h"

namespace {

using game::AdFormat;
using game::AdNetwork;
using game::AdSlot;
constexpr float kFrame = 1.0f / 60.0f;

// A world with only the ad networks on a given backend, and a journal of
// what one slot reports.
struct Desk {
    engine::Engine engine;
    // Borrowed: the backend belongs to the AdNetworks component, so this pointer is good only
    // while the engine keeps that component.
    game::AdBackend* backend = nullptr;
    // Entries from all slots of a desk land here in order of arrival, without saying which slot
    // sent them. The slots' callbacks capture the desk itself, so a Desk must stay where it was
    // built while they can still fire.
    std::vector<std::string> heard;

    explicit Desk(std::unique_ptr<game::AdBackend> b, std::uint32_t seed = 1)
        : engine(setup(seed)) {
        // The raw pointer has to be taken before the spawn below moves the backend into its
        // component; afterwards b is empty.
        backend = b.get();
        engine.scenes().add("Game", 0, [](engine::Scene&) {});
        engine.loadSceneNow("Game");
        engine.persistentScene().spawn("AdNetworks", [&](engine::Entity& e) {
            e.addComponent<game::AdNetworks>(std::move(b));
        });
    }
    // Static because it runs in the initialiser of the engine member, before the other members
    // exist.
    static engine::EngineSetup setup(std::uint32_t seed) {
        engine::EngineSetup s;
        s.seed = seed;
        return s;
    }
    std::shared_ptr<AdSlot> slot(AdNetwork n, AdFormat f) {
        auto s = std::make_shared<AdSlot>(n, f, "unit");
        // The inner lambda keeps the bare pointer, not a copy of the text, so it may only be given
        // string literals.
        auto note = [this](const char* what) { return [this, what] { heard.push_back(what); }; };
        s->events.loaded = note("loaded");
        s->events.failedToLoad = [this](const std::string& m) { heard.push_back("failed: " + m); };
        s->events.opened = note("opened");
        s->events.started = note("started");
        s->events.completed = note("completed");
        s->events.closed = note("closed");
        return s;
    }
    // The slot is told before the backend, so it is already in its loading state whenever the
    // answer comes; show keeps the same order.
    void load(const std::shared_ptr<AdSlot>& s) {
        s->beginLoad();
        backend->load(s);
    }
    void show(const std::shared_ptr<AdSlot>& s) {
        s->beginShow();
        backend->show(s);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Rounds to the nearest frame: 0.9 s becomes 54 frames and 0.2 s becomes 12. Plain truncation
    // could lose a frame when the product lands just under a whole number.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Presses a widget by its entity name, without a position. The event is only queued by push,
    // so one frame is run to have it handled, and each click costs a sixtieth of a second.
    void click(const std::string& name) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::ClickNamed;
        e.name = name;
        engine.input().push(e);
        frames(1);
    }
    std::string text(const std::string& name) {
        engine::Entity* e = engine.find(name);
        return e ? e->getComponent<engine::Text>()->text.get() : "<none>";
    }
};

// Gives all networks the same latency and fill rate. Unless byItself is set, an ad stays up until
// something closes it.
game::SandboxAdSettings settings(float latency, float fillRate, bool byItself = false) {
    game::SandboxAdSettings s;
    for (auto& n : s.networks) n = {latency, fillRate};
    s.dismissByItself = byItself;
    return s;
}

TEST(SandboxAds, FillsAfterItsLatencyInUnscaledTimeSoAPausedGameStillGetsAds) {
    Desk d(std::make_unique<game::SandboxAdBackend>(settings(1.0f, 1.0f)));
    // With scaled time standing still, a latency counted in scaled time would never run out.
    d.engine.time().timeScale = 0.0f;
    auto s = d.slot(AdNetwork::Admob, AdFormat::Interstitial);
    d.load(s);
    // 54 frames stop short of the one second latency, and the 12 after them bring it to 66 frames,
    // or 1.1 s, so neither check sits on the boundary.
    d.seconds(0.9f);
    EXPECT_TRUE(d.heard.empty());
    d.seconds(0.2f);
    EXPECT_EQ(d.heard, std::vector<std::string>{"loaded"});
}

TEST(SandboxAds, FillRateDecidesWithTheSeededRandomSource) {
    // Every call builds its own Desk, so the random source starts afresh from the seed and two
    // calls with equal arguments can be compared entry by entry.
    auto outcomes = [](std::uint32_t seed, float rate) {
        Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, rate)), seed);
        std::vector<std::shared_ptr<AdSlot>> slots;
        for (int i = 0; i < 40; ++i) {
            slots.push_back(d.slot(AdNetwork::Vista, AdFormat::Video));
            d.load(slots.back());
        }
        // Ten frames are about 0.167 s, past the 0.1 s latency, so all 40 requests have been
        // answered.
        d.frames(10);
        return d.heard;
    };
    const auto none = outcomes(5, 0.0f);
    EXPECT_EQ(std::count(none.begin(), none.end(), "failed: No fill"), 40);
    const auto half = outcomes(5, 0.5f);
    const auto fills = std::count(half.begin(), half.end(), "loaded");
    // Half of 40 is 20; the limits accept 9 to 31, wide enough not to depend on the exact draws of
    // one seed.
    EXPECT_GT(fills, 8);
    EXPECT_LT(fills, 32);
    EXPECT_EQ(half, outcomes(5, 0.5f)) << "the same seed, the same fills";
}

TEST(SandboxAds, InterstitialOverlaySaysItIsAnAdAndClosesWithTheMouse) {
    Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, 1.0f)));
    auto s = d.slot(AdNetwork::Admob, AdFormat::Interstitial);
    d.load(s);
    d.frames(10);
    d.show(s);
    d.frames(1);
    EXPECT_EQ(d.text("AdLabel"), "ADVERTISEMENT");
    EXPECT_EQ(d.text("AdSource"), "Sample interstitial");
    // A stand-in must not pass for a real network's ad.
    for (auto* t : d.engine.find("AdOverlay")->getComponentsInChildren<engine::Text>(true))
        for (const char* network : {"AdMob", "Vista", "Chartboost", "Audience"})
            EXPECT_EQ(t->text->find(network), std::string::npos) << t->text;
    auto* canvas = d.engine.find("AdOverlay")->getComponent<engine::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, game::SandboxAdBackend::kOverlaySortingOrder);
    EXPECT_EQ(d.engine.find("AdSkipButton"), nullptr);

    // A real press and release at the button's centre, through the widget hit test.
    auto* rect = d.engine.find("AdCloseButton")->getComponent<engine::RectTransform>();
    const glm::vec2 at = rect->screenRect().center();
    // Press and release each get a frame of their own, and the move goes in first so that the
    // pointer is already over the button when its state changes.
    for (bool down : {true, false}) {
        engine::InputEvent move;
        move.kind = engine::InputEvent::Kind::MouseMove;
        move.position = at;
        d.engine.input().push(move);
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::MouseButton;
        e.index = 0;
        e.down = down;
        e.position = at;
        d.engine.input().push(e);
        d.frames(1);
    }
    EXPECT_EQ(d.heard, (std::vector<std::string>{"loaded", "opened", "closed"}));
    d.frames(1);
    EXPECT_EQ(d.engine.find("AdOverlay"), nullptr);
}

TEST(SandboxAds, VideoCountsDownCanBeSkippedOrWatchedAndThenClosed) {
    // The two ways out of a video: skipping closes it without "completed", while watching to the
    // end swaps the skip button for a close button.
    for (bool skip : {true, false}) {
        Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, 1.0f)));
        auto s = d.slot(AdNetwork::Vista, AdFormat::RewardedVideo);
        d.load(s);
        d.frames(10);
        d.show(s);
        d.frames(2);
        // Two frames have already gone by, so a countdown that cut off the fraction would read 4
        // here.
        EXPECT_EQ(d.text("AdCountdown"), "Reward in 5 s");
        EXPECT_EQ(d.engine.find("AdCloseButton"), nullptr);
        if (skip) {
            d.click("AdSkipButton");
            EXPECT_EQ(d.heard, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));
            EXPECT_FALSE(s->completed());
            continue;
        }
        // Together with the two frames already run, this carries the video just past its five
        // seconds.
        d.seconds(5.0f);
        EXPECT_EQ(d.engine.find("AdSkipButton"), nullptr);
        EXPECT_NE(d.engine.find("AdCloseButton"), nullptr);
        d.seconds(10.0f);
        EXPECT_EQ(d.heard.back(), "completed") << "it waits for the player";
        d.click("AdCloseButton");
        EXPECT_EQ(d.heard,
                  (std::vector<std::string>{"loaded", "opened", "started", "completed", "closed"}));
    }
}

TEST(SandboxAds, WithNobodyAtTheScreenAdsEndByThemselves) {
    Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, 1.0f, true)));
    auto i = d.slot(AdNetwork::Admob, AdFormat::Interstitial);
    auto v = d.slot(AdNetwork::Vista, AdFormat::Video);
    d.load(i);
    d.load(v);
    d.frames(10);
    d.show(i);
    // Shown while the interstitial is still up; both must be over within the six seconds that
    // follow.
    d.show(v);
    d.seconds(6.0f);
    EXPECT_FALSE(i->isShowing());
    EXPECT_FALSE(v->isShowing());
    EXPECT_TRUE(v->completed());
    d.frames(1);
    EXPECT_EQ(d.engine.find("AdOverlay"), nullptr);
}

TEST(SandboxAds, BannerStripLetsPressesThrough) {
    Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, 1.0f)));
    auto* sandbox = static_cast<game::SandboxAdBackend*>(d.backend);
    auto b = d.slot(AdNetwork::Admob, AdFormat::Banner);
    d.load(b);
    // A banner is not shown through show: the backend is told about it here, before its load has
    // been answered, and puts the strip up once it is filled.
    d.backend->bannerChanged(b);
    d.frames(10);
    EXPECT_TRUE(sandbox->bannerOnScreen());
    // A null hit means no widget takes a press at this point.
    EXPECT_EQ(d.engine.events().hitTest(640, 700), nullptr);
    // Only the flag changes, with no bannerChanged call, so the backend has to notice it by itself
    // in the next frame.
    b->visible = false;
    d.frames(1);
    EXPECT_FALSE(sandbox->bannerOnScreen());
}

TEST(NoAds, EveryLoadFailsWithAMessageAfterARequestsTime) {
    Desk d(std::make_unique<game::NoAdBackend>(0.5f));
    auto s = d.slot(AdNetwork::Admob, AdFormat::RewardedVideo);
    // A client that asks again on every failure.
    s->events.failedToLoad = [&](const std::string& m) {
        d.heard.push_back("failed: " + m);
        d.load(s);
    };
    d.load(s);
    // Two seconds at half a second per answer make four failures.
    d.seconds(2.0f);
    EXPECT_EQ(d.heard, std::vector<std::string>(4, "failed: No fill"))
        << "one retry per half second, not one per call";
}

}  // namespace

// As on a phone, where the video takes the screen: game time stands still under an
// interstitial or a video and goes on once it closes; a banner leaves the game running.
TEST(SandboxAds, AFullScreenAdStopsGameTimeUntilItCloses) {
    struct Case {
        AdFormat format;
        const char* closeWith;  // null: the ad stays on screen the whole time
    };
    for (const Case c :
         {Case{AdFormat::Interstitial, "AdCloseButton"},
          Case{AdFormat::RewardedVideo, "AdSkipButton"}, Case{AdFormat::Banner, nullptr}}) {
        SCOPED_TRACE(game::formatName(c.format));
        Desk d(std::make_unique<game::SandboxAdBackend>(settings(0.1f, 1.0f)));
        auto s = d.slot(AdNetwork::Admob, c.format);
        d.load(s);
        d.frames(10);
        if (c.format != AdFormat::Banner) d.show(s);
        d.frames(2);
        const double before = d.engine.time().time;
        d.seconds(1.0f);
        // The button name doubles as the flag: a case without one is the banner, which must not
        // stop the clock.
        const bool fullScreen = c.closeWith != nullptr;
        EXPECT_EQ(d.engine.time().suspended, fullScreen);
        EXPECT_NEAR(d.engine.time().time - before, fullScreen ? 0.0 : 1.0, 1e-3);
        if (!fullScreen) continue;
        // Only about a second of the video has passed, so its skip button is still there to press.
        d.click(c.closeWith);
        d.frames(2);
        EXPECT_FALSE(d.engine.time().suspended);
        const double after = d.engine.time().time;
        d.seconds(1.0f);
        EXPECT_NEAR(d.engine.time().time - after, 1.0, 1e-3);
    }
}
