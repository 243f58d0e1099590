#include "engine/window/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/window/GlDriverWarmup.h"
#include "engine/window/SessionBusSearch.h"

namespace engine {

namespace {
void requestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& s, std::string& error,
                                           GlDriverWarmup* warmup) {
    // Touches come as fingers and the mouse as the mouse; no copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    sessionBusSearch::skipWhereFutile();
    // Gamepads are looked for once the first picture is up (startControllers): searching the
    // devices costs the window its first frame.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (warmup) warmup->waitUntilLoaded();
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The asked-for profile first, then the other one.
    for (bool gles : {s.gles, !s.gles}) {
        requestContext(gles);
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = gles;
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion_ = version ? version : "unknown";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glRenderer_ = renderer ? renderer : "unknown";
    w->setVsync(s.vsync);
    w->updateSizes();
    if (s.fullscreen) w->setFullscreen(true);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlWindow::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::startControllers() {
    if (controllersStarted_) return;
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
}

void SdlWindow::updateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    mapper_.setSizes(ww, wh, dw, dh);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::pumpEvents(Input& input, float dt) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    mapper_.releaseAll(input);
                    SDL_SetRelativeMouseMode(SDL_FALSE);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused_ = true;
                    if (cursorLocked_) SDL_SetRelativeMouseMode(SDL_TRUE);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateSizes();
                    exposed_ = true;
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                           ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    exposed_ = true;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                SDL_GameControllerOpen(ev.cdevice.which);
                break;
            default:
                mapper_.handle(ev, input);
                break;
        }
    }
    mapper_.endFrame(input, dt);
}

void SdlWindow::waitEvents(double seconds) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

void SdlWindow::waitEventsUntil(double deadline) {
    // Whole milliseconds, rounded up: waking a hair late costs nothing, waking early would
    // only loop round to wait again.
    const double left = deadline - now();
    if (left <= 0.0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    fullscreen_ = on;
    if (!on) SDL_SetWindowFullscreen(window_, 0);
    fitFullscreen();
    if (on) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateSizes();
}

// Without a window manager the fullscreen request leaves the window at its old size (while
// SDL believes it fills the desktop): so the window is first made borderless and as large as
// the desktop by hand, which holds with or without one, and given its size back after.
void SdlWindow::fitFullscreen() {
    if (fullscreen_) {
        SDL_DisplayMode desktop{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

bool SdlWindow::setVsync(bool on) {
    vsyncWanted_ = on;
    // Adaptive sync first when asked for vsync; some drivers refuse every option.
    vsyncActive_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
    return vsyncActive_ == on;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool SdlWindow::softwareRenderer() const {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glRenderer_.find(name) != std::string::npos) return true;
    return false;
}

void SdlWindow::setCursorLocked(bool locked) {
    if (locked == cursorLocked_) return;
    cursorLocked_ = locked;
    mapper_.setMouseLook(locked);
    if (focused_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::setIcon(const Texture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return;
    // SDL wants the top row first.
    const size_t stride = static_cast<size_t>(picture.width) * 4;
    std::vector<std::uint8_t> topFirst(picture.rgba.size());
    for (size_t row = 0; row < static_cast<size_t>(picture.height); ++row)
        std::copy_n(picture.rgba.data() + row * stride, stride,
                    topFirst.data() + (static_cast<size_t>(picture.height) - 1 - row) * stride);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(topFirst.data(), picture.width, picture.height, 32,
                                           static_cast<int>(stride), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
