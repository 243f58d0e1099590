#pragma once

#include <string>

namespace engine {

class GlProgram;
class RenderSettings;

// How a dark scene stays playable, shared by every shader that draws the world: a floor
// under the brightness of lit surfaces, a cool rim on upright faces so figures stand out
// from the ground, and the night-vision view (green, grainy and brighter) through a scope.
namespace nightLook {

// A fragment shader body with the night look's uniforms and its `nightVision(colour)`
// function put in front of it.
std::string fragment(const char* body);

// What a frame's shaders read: the scene's settings (none: the plain day look) and a number
// that moves the grain on each frame.
void apply(GlProgram& program, const RenderSettings* settings, float grainSeed);

}  // namespace nightLook
}  // namespace engine
