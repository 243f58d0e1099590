#pragma once

#include <memory>
#include <vector>

#include "game/ads/AdBackend.h"

namespace game {

// Nothing ever fills: every load fails with a message, after the time a
// real request would take, so a client that retries on failure retries at
// that pace rather than in a tight loop.
class NoAdBackend : public AdBackend {
  public:
    static constexpr const char* kMessage = "No fill";

    explicit NoAdBackend(float failAfterSeconds = 1.0f) : failAfter_(failAfterSeconds) {}

    void tick(float unscaledDeltaTime) override;
    void load(const std::shared_ptr<AdSlot>& slot) override {
        pending_.push_back({slot, failAfter_});
    }
    // Never reached: nothing is ever loaded. Ends the showing at once if it is.
    void play(const std::shared_ptr<AdSlot>& slot) override { slot->failShow(); }
    const char* name() const override { return "none"; }

    size_t pendingCount() const { return pending_.size(); }

  private:
    struct Pending {
        std::weak_ptr<AdSlot> slot;
        float left;
    };
    std::vector<Pending> pending_;
    float failAfter_;
};

}  // namespace game
