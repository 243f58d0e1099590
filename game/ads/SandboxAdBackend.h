#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdBackend.h"

namespace engine {
class Entity;
class Text;
}  // namespace engine

namespace game {

// How the sandbox behaves; the defaults suit a player at the desktop.
struct SandboxNetworkSettings {
    float latencySeconds = 1.5f;
    float fillRate = 1.0f;  // 0..1
};
struct SandboxAdSettings {
    std::array<SandboxNetworkSettings, 4> networks{};  // by AdNetwork
    float videoSeconds = 5.0f;
    // With nobody at the screen (headless runs) ads end by themselves:
    // interstitials close after interstitialSeconds, videos play out and close.
    bool dismissByItself = false;
    float interstitialSeconds = 3.0f;
};

// The desktop stand-in for the real networks. Each network fills after a
// latency with a fill rate (drawn from the world's seeded random source);
// what is shown appears as a full-screen overlay that says it is an
// advertisement, with a close button (interstitials) or a countdown and a
// skip button (videos). Time is the engine's unscaled time, so a paused
// game still gets its ads and a headless run replays exactly.
class SandboxAdBackend : public AdBackend {
  public:
    using Settings = SandboxAdSettings;
    static constexpr const char* kNoFillMessage = "No fill";
    static constexpr int kOverlaySortingOrder = 10000;
    static constexpr int kBannerSortingOrder = 9000;

    explicit SandboxAdBackend(Settings settings = {}) : settings_(settings) {}
    ~SandboxAdBackend() override;

    void attach(engine::Entity* host) override;
    void tick(float unscaledDeltaTime) override;
    void load(const std::shared_ptr<AdSlot>& slot) override;
    void bannerChanged(const std::shared_ptr<AdSlot>& slot) override;
    const char* name() const override { return "sandbox"; }

    Settings& settings() { return settings_; }
    size_t overlayCount() const { return overlays_.size(); }
    bool bannerOnScreen() const { return bannerStrip_ != nullptr; }

  protected:
    void play(const std::shared_ptr<AdSlot>& slot) override;

  private:
    struct Load {
        std::weak_ptr<AdSlot> slot;
        float left;
    };
    struct Overlay {
        std::weak_ptr<AdSlot> slot;
        engine::Entity* root = nullptr;
        engine::Text* countdown = nullptr;
        engine::Entity* skipButton = nullptr;
        engine::Entity* closeButton = nullptr;
        float shownFor = 0.0f;
        bool opened = false;
        bool finished = false;  // a video played to its end
        bool ended = false;     // closed or skipped: remove it
    };

    bool drawFill(AdNetwork network);
    void finishLoads(float dt);
    void playOverlays(float dt);
    void buildOverlay(Overlay& o, AdSlot& slot);
    void endOverlay(Overlay& o);
    void refreshBanner();
    void removeEntity(engine::Entity*& e);

    Settings settings_;
    engine::Entity* host_ = nullptr;
    std::vector<Load> loads_;
    std::vector<std::unique_ptr<Overlay>> overlays_;
    std::vector<std::weak_ptr<AdSlot>> banners_;
    engine::Entity* bannerStrip_ = nullptr;
};

}  // namespace game
