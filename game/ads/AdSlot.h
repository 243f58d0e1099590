#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

enum class AdNetwork { Admob, Vista, Chartboost, AudienceNetwork };
// Banner: a strip over the game. Interstitial: full screen, closed by the player.
// Video: full screen, skippable. RewardedVideo: full screen, pays when watched
// to the end. NativeAd: parts the game lays out in its own panel.
enum class AdFormat { Banner, Interstitial, Video, RewardedVideo, NativeAd };

const char* networkName(AdNetwork network);
const char* formatName(AdFormat format);

// One ad as the simulated SDKs keep it: asked for, filled or failed, shown,
// closed. The network clients own their slots and turn the slot's events
// into their own SDK's events; a backend decides when a load ends and plays
// what is shown, calling the "backend side" operations below.
class AdSlot {
  public:
    enum class State { Empty, Loading, Loaded, Showing };

    AdSlot(AdNetwork network, AdFormat format, std::string unitId)
        : network_(network), format_(format), unitId_(std::move(unitId)) {}
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    AdNetwork network() const { return network_; }
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isShowing() const { return state_ == State::Showing; }
    bool isLoading() const { return state_ == State::Loading; }
    // Watched to the end during the current or last showing.
    bool completed() const { return completed_; }
    // The slot's owner went away: events go nowhere from now on.
    bool detached() const { return detached_; }

    // What the owning client hears. Unset handlers are ignored.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failedToLoad;
        std::function<void()> opened;     // on screen (an impression)
        std::function<void()> started;    // a video began playing
        std::function<void()> completed;  // a video was watched to the end
        std::function<void()> clicked;
        std::function<void()> leftApplication;
        std::function<void()> closed;
        std::function<void()> showFailed;
        std::function<void()> destroyed;  // the system took the ad away without a close
    };
    Events events;

    // Client side.
    bool beginLoad();  // false if already loading, loaded or showing
    bool beginShow();  // false unless loaded
    void detach() {
        detached_ = true;
        events = {};
        log_ = nullptr;
    }
    // Where this ad's line goes at each step ("AdMob interstitial <unit>: loaded"); null: nowhere.
    void traceTo(engine::Log* log) { log_ = log; }
    void trace(std::string_view what) const;
    // Banners only: whether the strip should be on screen once loaded.
    bool visible = true;

    // Backend side.
    void finishLoad();
    void failLoad(const std::string& message);
    void open();
    void start();
    void complete();
    void click();
    void leaveApplication();
    void close();
    void failShow();
    void destroyWithoutClose();

  private:
    bool bannerOnScreen() const;

    AdNetwork network_;
    AdFormat format_;
    std::string unitId_;
    State state_ = State::Empty;
    bool completed_ = false;
    bool detached_ = false;
    engine::Log* log_ = nullptr;
};

}  // namespace game
