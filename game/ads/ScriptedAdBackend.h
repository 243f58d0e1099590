#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdBackend.h"

namespace game {

// A backend that does nothing by itself: a test fills, fails and plays each
// ad step by step, through the slots it hands out.
class ScriptedAdBackend : public AdBackend {
  public:
    void load(const std::shared_ptr<AdSlot>& slot) override;
    void play(const std::shared_ptr<AdSlot>& slot) override { shows_.push_back(record(slot)); }
    const char* name() const override { return "scripted"; }

    // The oldest ad of that kind still loading (optionally of one unit), or null.
    std::shared_ptr<AdSlot> loading(AdNetwork network, AdFormat format,
                                    const std::string& unitId = "") const;
    // The newest ad of that kind on screen, or null.
    std::shared_ptr<AdSlot> showing(AdNetwork network, AdFormat format) const;
    // Ends the oldest load of that kind; false when none is loading.
    bool fill(AdNetwork network, AdFormat format, const std::string& unitId = "");
    bool fail(AdNetwork network, AdFormat format, const std::string& message);
    // Every ad of that kind on screen plays to the end and closes.
    void watchToEnd(AdNetwork network, AdFormat format);

    // How often ads of that kind were asked to load or were put on screen.
    int loadCount(AdNetwork network, AdFormat format) const;
    int showCount(AdNetwork network, AdFormat format) const;
    int showCount() const { return static_cast<int>(shows_.size()); }
    int showingCount() const;

    // Loads of this format throw, as a broken SDK call might.
    std::optional<AdFormat> throwOnLoad;

  private:
    struct Entry {
        std::weak_ptr<AdSlot> slot;
        AdNetwork network;
        AdFormat format;
    };
    static Entry record(const std::shared_ptr<AdSlot>& s) { return {s, s->network(), s->format()}; }

    std::vector<Entry> loads_;
    std::vector<Entry> shows_;
};

}  // namespace game
