#pragma once

#include <memory>
#include <vector>

#include "game/ads/AdSlot.h"

namespace engine {
class Entity;
class Log;
}  // namespace engine

namespace game {

// What stands behind the network clients: it decides when and whether a
// requested ad fills and plays what the game shows. Backends deliver every
// event on the engine's main thread, from tick() or from a widget click,
// never inside the call that asked, so a handler never re-enters the caller.
class AdBackend {
  public:
    virtual ~AdBackend() = default;

    // The entity the backend lives on (it may place widgets under it); null when it goes.
    virtual void attach(engine::Entity* /*host*/) {}
    // Once a frame, with the frame's unscaled length (ads run while the game is paused).
    virtual void tick(float /*unscaledDeltaTime*/) {}

    // What the clients call: the request and, from then on, the slot's outcomes are written
    // to the debug log (when one is set), whichever network and backend serve it.
    void requestLoad(const std::shared_ptr<AdSlot>& slot);
    void requestShow(const std::shared_ptr<AdSlot>& slot);
    void traceTo(engine::Log* log) { log_ = log; }

    // The slot is loading; end it later with finishLoad or failLoad.
    virtual void load(const std::shared_ptr<AdSlot>& slot) = 0;
    // The slot is showing; the backend plays it (play) and ends it with close, failShow or
    // destroyWithoutClose.
    void show(const std::shared_ptr<AdSlot>& slot);
    // An interstitial or a video is on screen: the game under it must stand still.
    bool screenTaken();
    // Banners: the strip's visibility changed, or the banner went away.
    virtual void bannerChanged(const std::shared_ptr<AdSlot>& /*slot*/) {}

    virtual const char* name() const = 0;

  protected:
    virtual void play(const std::shared_ptr<AdSlot>& slot) = 0;

  private:
    engine::Log* log_ = nullptr;
    std::vector<std::weak_ptr<AdSlot>> fullScreen_;
};

}  // namespace game
