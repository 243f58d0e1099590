#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/window/InputMapper.h"

struct SDL_Window;

namespace engine {

struct Texture;

class Input;
class GlDriverWarmup;
class GlxContext;
struct ScreenPicture;

struct WindowSettings {
    std::string title = "Ridgeline Strike";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // OpenGL ES 3.0 instead of OpenGL 3.3 core (phones; also a fallback here).
    bool gles = false;
};

// The game's window with its OpenGL context, and the device events of each
// frame turned into engine input through the InputMapper.
//
// On X11 the window can come up before its GL: it is opened as a plain window, may show a
// picture painted by the processor at once, and gets its GL context from GLX on the same
// window after, so the first picture is not held up by the driver's set-up. Anywhere else (or
// with RIDGELINE_GL_THROUGH_SDL=1 set, to compare) SDL makes the window and context together.
class SdlWindow {
  public:
    // Null with the reason when no window or context can be made. A warm-up loading the GL
    // driver meanwhile is waited for before the window's own GL set-up begins. With
    // `glLater`, an X11 window comes without GL (awaitsGl()) until startGl().
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error,
                                           GlDriverWarmup* warmup = nullptr, bool glLater = false);
    // Whether the window is up and GL not yet: it may show a picture meanwhile.
    bool awaitsGl() const { return !glReady_; }
    // Puts a picture of the window's size on it at once (before GL); false when it cannot.
    bool showPicture(const ScreenPicture& picture);
    // Brings GL up on the window opened with `glLater`. Should GLX refuse the window, SDL's own
    // GL window takes its place. False with the reason when no context can be made at all.
    bool startGl(std::string& error, GlDriverWarmup* warmup);
    // How the context was made, for the log.
    const std::string& glPath() const { return glPath_; }
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds the waiting device events into `input` and pushes this frame's axes.
    void pumpEvents(Input& input, float dt);
    // Sleeps until an event arrives or `seconds` pass (while paused in the background).
    void waitEvents(double seconds);
    // Sleeps until an event arrives or the clock (SdlWindow::now()) reaches `deadline`.
    void waitEventsUntil(double deadline);
    void swap();

    glm::ivec2 drawableSize() const;
    bool closeRequested() const { return closeRequested_; }
    bool focused() const { return focused_; }
    bool isGles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }
    // The driver's name for the device that draws ("llvmpipe ..." for Mesa's software one).
    const std::string& glRenderer() const { return glRenderer_; }
    // Whether the pictures are drawn by the processor rather than a graphics card.
    bool softwareRenderer() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Whether the swap waits for the display; false when the driver refuses.
    bool setVsync(bool on);
    // Asked for vsync but the driver would not wait: the loop paces itself instead.
    bool needsFramePacing() const { return vsyncWanted_ && !vsyncActive_; }
    // Whether the driver took the request to wait for the display.
    bool vsyncActive() const { return vsyncActive_; }
    // The display's refresh rate (60 when it does not say).
    int refreshRate() const;
    // The seconds one frame of the display lasts.
    double framePeriod() const { return 1.0 / static_cast<double>(refreshRate()); }
    // Whether the desktop showed, uncovered or resized the window since the last call: what
    // it shows then must be drawn again even if nothing in the game changed.
    bool takeExposed() {
        const bool was = exposed_;
        exposed_ = false;
        return was;
    }
    void setCursorLocked(bool locked);
    // The picture the desktop shows for the window (rows bottom first, as every picture).
    void setIcon(const Texture& picture);

    // Looks for gamepads and opens them; later ones arrive as events. Called once the first
    // frame is on screen, since the search holds up the window.
    void startControllers();

    InputMapper& inputMapper() { return mapper_; }

    // Real seconds from a steady clock (the window path runs on real time).
    static double now();

  private:
    SdlWindow();
    bool openPlainX11Window(const WindowSettings& s);
    bool openGlWindow(const WindowSettings& s, std::string& error, GlDriverWarmup* warmup);
    void readGlNames();
    bool setSwapInterval(int interval);
    glm::ivec2 pixelSize() const;
    void updateSizes();
    void fitFullscreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL's
    std::unique_ptr<GlxContext> glx_;
    void* xDisplay_ = nullptr;  // the window system's connection, for GLX
    unsigned long xWindow_ = 0;
    WindowSettings asked_;
    bool glReady_ = false;
    std::string glPath_;
    bool gles_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 1280, windowedHeight_ = 720;
    bool focused_ = true;
    bool closeRequested_ = false;
    bool exposed_ = true;
    bool cursorLocked_ = false;
    bool vsyncWanted_ = false;
    bool vsyncActive_ = false;
    bool controllersStarted_ = false;
    std::string glVersion_;
    std::string glRenderer_;
    InputMapper mapper_;
};

}  // namespace engine
