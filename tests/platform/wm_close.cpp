/*
 * Delivers a close request to a window through a short-lived X connection of its own.
 */
#include "tests/platform/wm_close.h"

#include <X11/Xlib.h>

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
  // With an empty event mask the server sends the event to the client that created the window.
  Status sent = XSendEvent(x, window, False, NoEventMask, &e);
  XFlush(x);
  XCloseDisplay(x);
  return sent != 0;
}

}  // namespace platformtest
