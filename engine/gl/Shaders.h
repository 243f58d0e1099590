#pragma once

namespace engine::shaders {

// Shader bodies without the version line (GlProgram adds it for GL or GLES).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDepthCopyVertex;  // patches of a depth map, in clip space
extern const char* const kDepthCopyFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUnlitVertex;  // particles, lines: world space, vertex colours
extern const char* const kUnlitFragment;
extern const char* const kWidgetVertex;  // screen pixels, origin bottom left
extern const char* const kWidgetFragment;
extern const char* const kWidgetSolidFragment;  // plain colour: bars, panels, backgrounds

}  // namespace engine::shaders
