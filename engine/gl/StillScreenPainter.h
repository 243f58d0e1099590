#pragma once

#include <optional>

#include "engine/render/ScreenPicture.h"

namespace engine {

class Engine;
class FontShelf;

// Paints a screen of plain panels and texts with the processor, the way the widget drawer
// would draw it: the picture a window can show before its GL driver is up. Only a screen that
// is a full opaque panel with texts and plain rectangles over it (a title card) can be
// painted so; for anything else (a 3D view, pictures, buttons, bars) the answer is empty and
// the screen waits for GL. The fonts come from the shelf, where they stay for GL to take; one
// still baking is waited for. The screen's size is the engine's.
std::optional<ScreenPicture> paintStillScreen(Engine& engine, FontShelf& fonts);

}  // namespace engine
