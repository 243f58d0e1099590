#include "engine/window/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/window/GlDriverWarmup.h"
#include "engine/window/GlxContext.h"
#include "engine/window/SessionBusSearch.h"
#include "engine/window/XWindowPicture.h"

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

namespace {
// The switch back to SDL's own GL window on X11, for comparison.
bool glThroughSdlAsked() {
    const char* v = std::getenv("RIDGELINE_GL_THROUGH_SDL");
    return v && *v && std::strcmp(v, "0") != 0;
}

// When no display answers, SDL falls back on a driver that draws into memory: the game would
// play on with nothing on screen and end as if all went well. Tests and tools that want such
// a driver name it in SDL_VIDEODRIVER.
bool windowlessDriverNotAskedFor(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string noDisplayAnswered(const char* driver) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = display && *display ? std::string("DISPLAY=") + display : "DISPLAY unset";
    where += wayland && *wayland ? std::string(", WAYLAND_DISPLAY=") + wayland
                                 : ", WAYLAND_DISPLAY unset";
    return std::string("no display answered (") + where + "), so there is no screen for a " +
           "window; SDL offered only its " + driver + " driver";
}
}  // namespace

SdlWindow::SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& s, std::string& error,
                                           GlDriverWarmup* warmup, bool glLater) {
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
    if (const char* driver = SDL_GetCurrentVideoDriver(); windowlessDriverNotAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = noDisplayAnswered(driver);
        return nullptr;
    }
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow());
    w->asked_ = s;
    w->vsyncWanted_ = s.vsync;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (glLater && driver && std::strcmp(driver, "x11") == 0 && !glThroughSdlAsked() &&
        w->openPlainX11Window(s))
        return w;
    if (!w->openGlWindow(s, error, warmup)) return nullptr;
    return w;
}

bool SdlWindow::openPlainX11Window(const WindowSettings& s) {
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.width, s.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        xDisplay_ = info.info.x11.display;
        xWindow_ = info.info.x11.window;
        updateSizes();
        if (s.fullscreen) setFullscreen(true);
        return true;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

bool SdlWindow::openGlWindow(const WindowSettings& s, std::string& error, GlDriverWarmup* warmup) {
    if (warmup) warmup->waitUntilLoaded();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The asked-for profile first, then the other one.
    for (bool gles : {s.gles, !s.gles}) {
        requestContext(gles);
        window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   s.width, s.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = gles;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = std::string("cannot make an OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    glReady_ = true;
    if (glPath_.empty()) glPath_ = "through SDL";
    readGlNames();
    setVsync(s.vsync);
    updateSizes();
    if (s.fullscreen) setFullscreen(true);
    return true;
}

bool SdlWindow::showPicture(const ScreenPicture& picture) {
    return !glReady_ && xDisplay_ && putPictureOnXWindow(xDisplay_, xWindow_, picture);
}

bool SdlWindow::startGl(std::string& error, GlDriverWarmup* warmup) {
    if (glReady_) return true;
    if (warmup) warmup->waitUntilLoaded();
    std::string refused;
    for (bool gles : {asked_.gles, !asked_.gles}) {
        glx_ = GlxContext::create(xDisplay_, xWindow_, gles, refused);
        if (glx_) {
            gles_ = gles;
            break;
        }
    }
    if (!glx_) {
        // The window stays as SDL would make it for GL, picture and all lost: a window
        // system whose visual has no GL configuration is rare, and this one still works.
        WindowSettings again = asked_;
        again.fullscreen = fullscreen_;
        again.vsync = vsyncWanted_;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        xDisplay_ = nullptr;
        fullscreen_ = false;
        glPath_ = "through SDL, as GLX refused the window (" + refused + ")";
        return openGlWindow(again, error, nullptr);
    }
    glReady_ = true;
    glPath_ = "by GLX on the open window";
    readGlNames();
    setVsync(vsyncWanted_);
    updateSizes();
    return true;
}

void SdlWindow::readGlNames() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glVersion_ = version ? version : "unknown";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glRenderer_ = renderer ? renderer : "unknown";
}

SdlWindow::~SdlWindow() {
    glx_.reset();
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

// SDL's GL window knows its drawable; a window without SDL's GL is as large as its pixels.
glm::ivec2 SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    if (context_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

void SdlWindow::updateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 d = pixelSize();
    mapper_.setSizes(ww, wh, d.x, d.y);
}

glm::ivec2 SdlWindow::drawableSize() const {
    return pixelSize();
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
    if (glx_)
        glx_->swap();
    else if (context_)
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

bool SdlWindow::setSwapInterval(int interval) {
    return glx_ ? glx_->setSwapInterval(interval) : SDL_GL_SetSwapInterval(interval) == 0;
}

bool SdlWindow::setVsync(bool on) {
    vsyncWanted_ = on;
    // Set once GL is up.
    if (!glReady_) return true;
    // Adaptive sync first when asked for vsync; some drivers refuse every option.
    vsyncActive_ = on && (setSwapInterval(-1) || setSwapInterval(1));
    if (!on) setSwapInterval(0);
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
