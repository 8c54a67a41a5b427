// Asks an X window to close the way a window manager does (WM_DELETE_WINDOW).
#pragma once

namespace platformtest {
bool SendWindowManagerClose(unsigned long window);
}
