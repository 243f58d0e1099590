#pragma once

#include <string>
#include <vector>

namespace engine {

// The immediate-mode interface: components add labels during the drawing
// pass; the renderer draws them over everything else. Rectangles are screen
// pixels with the origin at the top left.
class Gui {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Label {
        Rect rect;
        std::string text;
    };

    void begin() { labels_.clear(); }
    void label(const Rect& rect, std::string text) { labels_.push_back({rect, std::move(text)}); }
    const std::vector<Label>& labels() const { return labels_; }

  private:
    std::vector<Label> labels_;
};

}  // namespace engine
