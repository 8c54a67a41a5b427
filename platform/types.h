// Window descriptions of the platform layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/geometry.h"
#include "platform/message.h"

namespace platform {

enum class ShowMode { Hidden, Normal, Maximised, Minimised };

// The window procedure: returns the message's result (0 when nothing to say).
using WindowProc = std::function<intptr_t(const Message&)>;

// A window class: the procedure and the behaviour every window of it shares.
struct WindowClass {
  std::string name;
  WindowProc proc;
  bool doubleClicks = false;  // second left press within the double-click time -> kLButtonDblClk
  bool keepAbove = false;     // stays above other windows (the splash)
  int cursorId = -1;          // cursor id set at creation; -1 none
};

}  // namespace platform
