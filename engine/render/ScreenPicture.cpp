#include "engine/render/ScreenPicture.h"

#include <cstddef>

namespace engine {

std::uint32_t ScreenPicture::at(int x, int y) const {
    // A later patch lies over an earlier one.
    for (auto p = patches.rbegin(); p != patches.rend(); ++p)
        if (x >= p->x && x < p->x + p->width && y >= p->y && y < p->y + p->height)
            return p->pixels[static_cast<size_t>(y - p->y) * p->width + (x - p->x)];
    return background;
}

}  // namespace engine
