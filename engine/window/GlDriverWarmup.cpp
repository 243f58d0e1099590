#include "engine/window/GlDriverWarmup.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The three EGL entry points the warm-up needs, looked up at run time: a headless run never
// maps the library, and a machine without it simply gets no warm-up. The library stays loaded
// once opened: closing it would unload the vendor's library with it, whose state (and the
// blocks it holds) the process keeps until exit anyway.
class Egl {
  public:
    Egl() : handle_(dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) return;
        getPlatformDisplay_ =
            reinterpret_cast<GetPlatformDisplay*>(dlsym(handle_, "eglGetPlatformDisplay"));
        initialize_ = reinterpret_cast<Initialize*>(dlsym(handle_, "eglInitialize"));
        terminate_ = reinterpret_cast<Terminate*>(dlsym(handle_, "eglTerminate"));
    }

    // EGL's own connection to the default X display (no Xlib, so no lock shared with the
    // window system's start on the main thread), started: null when that cannot be done.
    void* startOnDefaultX11Display() const {
        if (!getPlatformDisplay_ || !initialize_ || !terminate_) return nullptr;
        void* display = getPlatformDisplay_(kPlatformX11, nullptr, nullptr);
        int major = 0, minor = 0;
        if (!display || !initialize_(display, &major, &minor)) return nullptr;
        return display;
    }
    void stop(void* display) const { terminate_(display); }

  private:
    using GetPlatformDisplay = void*(unsigned, void*, const std::intptr_t*);
    using Initialize = unsigned(void*, int*, int*);
    using Terminate = unsigned(void*);
    static constexpr unsigned kPlatformX11 = 0x31D5;  // EGL_PLATFORM_X11_KHR

    void* handle_ = nullptr;
    GetPlatformDisplay* getPlatformDisplay_ = nullptr;
    Initialize* initialize_ = nullptr;
    Terminate* terminate_ = nullptr;
};

}  // namespace

GlDriverWarmup::Environment GlDriverWarmup::Environment::ofThisProcess() {
    return {environmentValue("DISPLAY"), environmentValue("SDL_VIDEODRIVER")};
}

bool GlDriverWarmup::helps(const Environment& env) {
    if (env.display.empty()) return false;
    // SDL_VIDEODRIVER may list several drivers, tried in order: only X11 first counts.
    const std::string first = lowerCase(env.videoDriver.substr(0, env.videoDriver.find(',')));
    return first.empty() || first == "x11";
}

GlDriverWarmup::GlDriverWarmup() : thread_([this] { run(); }) {}

GlDriverWarmup::~GlDriverWarmup() {
    release();
    if (thread_.joinable()) thread_.join();
}

void GlDriverWarmup::run() {
    const Egl egl;
    // Starting EGL on the display loads and starts its driver.
    void* display = egl.startOnDefaultX11Display();
    std::unique_lock lock(mutex_);
    finished_ = true;
    loaded_ = display != nullptr;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    lock.unlock();
    if (display) egl.stop(display);
}

void GlDriverWarmup::waitUntilLoaded() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
}

bool GlDriverWarmup::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

void GlDriverWarmup::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

}  // namespace engine
