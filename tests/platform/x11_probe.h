// Looks at the X server from outside the backend: a window-manager close
// request and the cursor the server shows.
#pragma once

namespace platformtest {

// Asks an X window to close the way a window manager does (WM_DELETE_WINDOW).
bool SendWindowManagerClose(unsigned long window);

struct ShownCursor {
  int width = 0, height = 0, hotX = 0, hotY = 0;
};
// The cursor image the server currently shows (XFixes).
bool CurrentCursor(ShownCursor* out);

}  // namespace platformtest
