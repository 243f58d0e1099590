#pragma once

#include <string>

namespace engine {

class GlProgram;
class RenderSettings;

// How a dark scene stays playable, shared by every shader that draws the world: a floor
// under the brightness of lit surfaces, a cool rim on upright faces so figures stand out
// from the ground, and the night-vision view (green, grainy and brighter) through a scope.
namespace nightLook {

// A fragment shader body with the night look's functions `litAtNight(...)` and
// `nightVision(colour)` put in front of it. They do nothing unless the program is built with
// NIGHT_LOOK (the floor and the rim) and NIGHT_VISION defined.
std::string fragment(const char* body);

// Whether a scene needs the floor and the rim (NIGHT_LOOK), and the night-vision view.
bool needed(const RenderSettings* settings);
bool nightVision(const RenderSettings* settings);

// What a frame's shaders read: the scene's settings (none: the plain day look) and a number
// that moves the grain on each frame.
void apply(GlProgram& program, const RenderSettings* settings, float grainSeed);

}  // namespace nightLook
}  // namespace engine
