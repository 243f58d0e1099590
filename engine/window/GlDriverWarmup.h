#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Loads the desktop's OpenGL driver on a thread of its own while the window system starts on
// the main one. Mapping a driver (a software one brings a whole compiler) is most of what
// stands between launch and the first picture, and it does not need the window: a private
// connection to the X server, opened through EGL, makes the driver load and set itself up.
// EGL rather than GLX because GLX first matches every configuration the server offers against
// the driver's (hundreds by hundreds, some 20 ms on a virtual server), which the window's own
// GLX set-up does anyway. The window's context then finds the driver in memory. The connection
// is kept until release(): closing it earlier could unload the driver again.
class GlDriverWarmup {
  public:
    // What decides whether a warm-up helps: the environment as SDL will read it.
    struct Environment {
        std::string display;      // DISPLAY
        std::string videoDriver;  // SDL_VIDEODRIVER
        static Environment ofThisProcess();
    };
    // Whether the window will be an X11 one, the only kind this warms for: with no display
    // or another video driver asked for, a warm-up would map a driver nobody uses.
    static bool helps(const Environment& env);

    // Starts loading the driver of the default X display, the one SDL will open.
    GlDriverWarmup();
    // Releases the connection if release() was not called, and waits for the thread.
    ~GlDriverWarmup();
    GlDriverWarmup(const GlDriverWarmup&) = delete;
    GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

    // Blocks until the driver is loaded or the attempt gave up (no library, no server). The
    // window's GL set-up waits here: two threads setting up the same driver at once would
    // each do the work, and a driver's one-time set-up need not be safe to race.
    void waitUntilLoaded();
    // Whether the driver came up through the private connection (after waitUntilLoaded).
    bool loaded() const;
    // The window's context exists: the private connection may close. Returns at once; the
    // closing happens on the warm-up's thread.
    void release();

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;  // loaded or given up
    bool loaded_ = false;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace engine
