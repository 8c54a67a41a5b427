// Geometry and window descriptions of the platform layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/message.h"

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Half-open: left <= x < right, top <= y < bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const Rect&) const = default;
};
Rect Intersect(const Rect& a, const Rect& b);  // empty result is {0,0,0,0}
Rect Union(const Rect& a, const Rect& b);      // an empty side is ignored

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
