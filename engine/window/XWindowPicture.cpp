/*
 * Paints a picture straight onto an X window: the server fills the background, then the patches
 * are sent over it in list order, so a later one covers an earlier one where they overlap. False
 * can also follow a partly drawn picture, when a patch is refused after the fill.
 */
#include "engine/window/XWindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace engine {

namespace {

// The image only borrows the pixels; Xlib swaps the bytes if the server's order differs.
bool putPatch(Display* display, Window window, GC gc, Visual* visual,
              const ScreenPicture::Patch& patch) {
    if (patch.width <= 0 || patch.height <= 0 ||
        patch.pixels.size() != static_cast<size_t>(patch.width) * patch.height)
        return false;
    XImage* image =
        XCreateImage(display, visual, 24, ZPixmap, 0,
                     const_cast<char*>(reinterpret_cast<const char*>(patch.pixels.data())),
                     static_cast<unsigned>(patch.width), static_cast<unsigned>(patch.height), 32,
                     patch.width * 4);
    if (!image) return false;
    // The pixels are words in this machine's byte order, while XCreateImage sets the image up with
    // the server's.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // A server may pack depth 24 into 3 bytes a pixel, which would not match these 4-byte words.
    const bool fits = image->bits_per_pixel == 32;
    if (fits)
        XPutImage(display, window, gc, image, 0, 0, patch.x, patch.y,
                  static_cast<unsigned>(patch.width), static_cast<unsigned>(patch.height));
    // XDestroyImage would otherwise free the pixels, which the patch still owns.
    image->data = nullptr;
    XDestroyImage(image);
    return fits;
}

}  // namespace

bool putPictureOnXWindow(void* displayHandle, unsigned long window, const ScreenPicture& picture) {
    auto* display = static_cast<Display*>(displayHandle);
    XWindowAttributes attributes{};
    if (picture.width <= 0 || picture.height <= 0 ||
        !XGetWindowAttributes(display, window, &attributes))
        return false;
    const Visual* v = attributes.visual;
    if (attributes.depth != 24 || v->red_mask != 0xff0000 || v->green_mask != 0xff00 ||
        v->blue_mask != 0xff)
        return false;
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, picture.background);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(picture.width),
                   static_cast<unsigned>(picture.height));
    bool whole = true;
    // putPatch stands before `whole` so that one refused patch does not stop the rest.
    for (const auto& patch : picture.patches)
        whole = putPatch(display, window, gc, attributes.visual, patch) && whole;
    XFreeGC(display, gc);
    // Waits until the server has drawn it: the picture is on screen when this returns.
    XSync(display, False);
    return whole;
}

}  // namespace engine
