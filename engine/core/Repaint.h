#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

namespace engine {

class Gui;

// Whether the next picture would differ from the last one drawn. Widgets and the engine note
// each change to what is shown (a text set, a colour, a widget moved or switched on or off, a
// button pressed, a scene switched in); transforms keep a clock of their own; the size of the
// screen and the immediate-mode labels are compared as they are. A window on a still screen
// then neither draws nor swaps, and costs next to nothing.
class Repaint {
  public:
    // Something shown changed: the next frame is drawn.
    void note() { ++revision_; }
    // While on, every frame is drawn (a world in motion, a frame-time overlay).
    void setContinuous(bool on) { continuous_ = on; }
    bool continuous() const { return continuous_; }

    // Whether a frame drawn now would differ from the last one drawn.
    bool due(const Screen& screen, const Gui& gui, std::uint64_t transformClock) const;
    // The frame was drawn as things stand now.
    void drawn(const Screen& screen, const Gui& gui, std::uint64_t transformClock);

    std::uint64_t revision() const { return revision_; }

  private:
    struct ShownLabel {
        float x, y, width, height;
        std::string text;
        bool operator==(const ShownLabel&) const = default;
    };
    static std::vector<ShownLabel> shownLabels(const Screen& screen, const Gui& gui);

    std::uint64_t revision_ = 1;
    std::uint64_t drawnRevision_ = 0;
    std::uint64_t drawnTransforms_ = 0;
    Screen drawnScreen_{0, 0};
    std::vector<ShownLabel> drawnLabels_;
    bool continuous_ = false;
};

}  // namespace engine
