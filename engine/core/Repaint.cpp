/*
 * Decides whether a frame needs drawing by comparing the present state with a snapshot of the last
 * drawn one. due() only reads; drawn() takes the snapshot, so a change noted before that call
 * counts as already shown.
 */
#include "engine/core/Repaint.h"

#include "engine/ui/Gui.h"

namespace engine {

std::vector<Repaint::ShownLabel> Repaint::shownLabels(const Screen& screen, const Gui& gui) {
    std::vector<ShownLabel> out;
    for (const Gui::Label& l : gui.labels()) {
        // A label wholly off the screen shows nothing, however often its text changes.
        const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        // Touching an edge counts as off: x -50 with width 50 ends at 0 and is skipped.
        if (l.text.empty() || l.rect.x >= w || l.rect.y >= h || l.rect.x + l.rect.width <= 0 ||
            l.rect.y + l.rect.height <= 0)
            continue;
        out.push_back({l.rect.x, l.rect.y, l.rect.width, l.rect.height, l.text});
    }
    return out;
}

bool Repaint::due(const Screen& screen, const Gui& gui, std::uint64_t transformClock) const {
    // The label list is built only when the cheaper tests find no change.
    return continuous_ || revision_ != drawnRevision_ || transformClock != drawnTransforms_ ||
           screen.width != drawnScreen_.width || screen.height != drawnScreen_.height ||
           shownLabels(screen, gui) != drawnLabels_;
}

void Repaint::drawn(const Screen& screen, const Gui& gui, std::uint64_t transformClock) {
    drawnRevision_ = revision_;
    drawnTransforms_ = transformClock;
    drawnScreen_ = screen;
    drawnLabels_ = shownLabels(screen, gui);
}

}  // namespace engine
