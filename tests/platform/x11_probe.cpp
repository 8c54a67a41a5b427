/*
 * Each call opens its own connection to the default display, acts as a separate client and closes
 * the connection again, so calls share no state, and it returns false when the display cannot be
 * opened.
 */
#include "tests/platform/x11_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platformtest {

bool SendWindowManagerClose(unsigned long window) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(x, window, False, NoEventMask, &e);
  XFlush(x);
  XCloseDisplay(x);
  return sent != 0;
}

// The struct is written only when the server returns an image; on failure it keeps its values.
bool CurrentCursor(ShownCursor* out) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  XFixesCursorImage* img = XFixesGetCursorImage(x);
  if (img) {
    out->width = img->width;
    out->height = img->height;
    out->hotX = img->xhot;
    out->hotY = img->yhot;
    XFree(img);
  }
  XCloseDisplay(x);
  return img != nullptr;
}

}  // namespace platformtest
