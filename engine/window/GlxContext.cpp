/*
 * Puts an OpenGL context on a window that was created elsewhere, in a chain where each step needs
 * the one before. create() reads the window's screen and visual, checks the GLX extensions, finds
 * a configuration with that same visual, makes the context and makes it current. A failed step
 * fills `error`, returns null and leaves no context behind. On success the context is current on
 * the calling thread. The object owns the context but neither the connection nor the window, so
 * both must outlive it.
 */
#include "engine/window/GlxContext.h"

// clang-format off
#include <epoxy/gl.h>
#include <epoxy/glx.h>
// clang-format on

#include <vector>

namespace engine {

namespace {

// A refused context request arrives as an X error, which by default ends the process: it is
// caught while the request is made and turned into a failed creation.
bool xRequestFailed = false;
// Xlib hands its error handler no user data and ignores the result, so the outcome travels through
// the file-wide flag.
int noteXError(Display*, XErrorEvent*) {
    xRequestFailed = true;
    return 0;
}

// A double-buffered configuration with depth that draws into windows of `visual`; fewer extra
// buffers first (GLX sorts them so), single-sampled.
GLXFBConfig configOfVisual(Display* display, int screen, VisualID visual) {
    // GLX reads this as name and value pairs up to None. The colour and depth sizes are minimums,
    // so deeper configurations can be returned too.
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          24,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted, &count);
    GLXFBConfig chosen = nullptr;
    // Stops at the first match, which keeps GLX's sorting as the preference. With no match
    // `chosen` stays null.
    for (int i = 0; i < count && !chosen; ++i) {
        int id = 0, samples = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id);
        glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &samples);
        if (static_cast<VisualID>(id) == visual && samples == 0) chosen = configs[i];
    }
    // Frees only the array GLX allocated; the chosen handle stays usable afterwards.
    if (configs) XFree(configs);
    return chosen;
}

GLXContext makeContext(Display* display, GLXFBConfig config, bool gles) {
    const int attributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,
        3,
        GLX_CONTEXT_MINOR_VERSION_ARB,
        gles ? 0 : 3,
        GLX_CONTEXT_PROFILE_MASK_ARB,
        gles ? GLX_CONTEXT_ES2_PROFILE_BIT_EXT : GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
        None};
    xRequestFailed = false;
    // Errors arrive asynchronously. This sync delivers those of earlier requests to the old
    // handler, so they are not blamed on the context; the one after the creation brings in its own
    // errors before the old handler returns.
    XSync(display, False);
    auto* previous = XSetErrorHandler(noteXError);
    GLXContext context = glXCreateContextAttribsARB(display, config, nullptr, True, attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    // A context handle can come back even though the server refused the request, so the flag
    // decides and the handle is destroyed.
    if (xRequestFailed && context) {
        glXDestroyContext(display, context);
        context = nullptr;
    }
    return context;
}

}  // namespace

std::unique_ptr<GlxContext> GlxContext::create(void* displayHandle, unsigned long window, bool gles,
                                               std::string& error) {
    auto* display = static_cast<Display*>(displayHandle);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        error = "the window cannot be read";
        return nullptr;
    }
    const int screen = XScreenNumberOfScreen(attributes.screen);
    if (!epoxy_has_glx_extension(display, screen, "GLX_ARB_create_context_profile") ||
        (gles && !epoxy_has_glx_extension(display, screen, "GLX_EXT_create_context_es2_profile"))) {
        error = "GLX cannot make a context of a chosen version";
        return nullptr;
    }
    // A window's visual is fixed when it is created, and a context can only draw into it with a
    // compatible configuration.
    GLXFBConfig config = configOfVisual(display, screen, XVisualIDFromVisual(attributes.visual));
    if (!config) {
        error = "no GL configuration draws into the window's visual";
        return nullptr;
    }
    GLXContext context = makeContext(display, config, gles);
    if (!context) {
        error = gles ? "GLX gives no OpenGL ES 3.0 context" : "GLX gives no OpenGL 3.3 context";
        return nullptr;
    }
    if (!glXMakeCurrent(display, window, context)) {
        glXDestroyContext(display, context);
        error = "the GL context cannot draw into the window";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. The object is made only
    // once all steps have succeeded, so its destructor can rely on a real context.
    auto made = std::unique_ptr<GlxContext>(new GlxContext());
    made->display_ = display;
    made->window_ = window;
    made->context_ = context;
    return made;
}

// The context is released from the thread first, as GLX puts off destroying one that is still
// current.
GlxContext::~GlxContext() {
    auto* display = static_cast<Display*>(display_);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, static_cast<GLXContext>(context_));
}

void GlxContext::swap() {
    glXSwapBuffers(static_cast<Display*>(display_), window_);
}

bool GlxContext::setSwapInterval(int interval) {
    auto* display = static_cast<Display*>(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window_, &attributes);
    const int screen = XScreenNumberOfScreen(attributes.screen);
    // A late frame shown at once needs the tearing variant; the plain ones take 0 and up.
    if (interval < 0 && !epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control_tear"))
        return false;
    // This call returns nothing, so true means that the interval was requested. The MESA call
    // below does report, with 0 for success, and takes an unsigned value, so negative intervals
    // must not reach it.
    if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control")) {
        glXSwapIntervalEXT(display, window_, interval);
        return true;
    }
    if (interval >= 0 && epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control"))
        return glXSwapIntervalMESA(static_cast<unsigned>(interval)) == 0;
    return false;
}

}  // namespace engine
