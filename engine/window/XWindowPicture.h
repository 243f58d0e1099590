#pragma once

#include "engine/render/ScreenPicture.h"

namespace engine {

// Shows a picture the size of the window on an X window at once, through the window system's
// own connection (`display` is the Display*): the background filled by the server, the
// patches put over it. False when the window's visual does not take 0x00RRGGBB words (a
// colour map, another layout); then nothing was sent.
bool putPictureOnXWindow(void* display, unsigned long window, const ScreenPicture& picture);

}  // namespace engine
