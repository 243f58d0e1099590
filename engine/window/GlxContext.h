#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL context made straight on an X window that already exists and already shows a
// picture, through GLX on the window system's own connection. The window keeps its visual, so
// nothing is recreated and what it shows stays until the first swap replaces it.
class GlxContext {
  public:
    // `display` is the Xlib connection (Display*), `window` the X window. Null with the reason
    // when no configuration of the window's visual gives a double-buffered context with depth.
    static std::unique_ptr<GlxContext> create(void* display, unsigned long window, bool gles,
                                              std::string& error);
    ~GlxContext();
    GlxContext(const GlxContext&) = delete;
    GlxContext& operator=(const GlxContext&) = delete;

    void swap();
    // 1 waits for the display, 0 does not, -1 waits unless the frame is late. False when the
    // driver has no way to set that interval.
    bool setSwapInterval(int interval);

  private:
    GlxContext() = default;

    void* display_ = nullptr;
    unsigned long window_ = 0;
    void* context_ = nullptr;
};

}  // namespace engine
