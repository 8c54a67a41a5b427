// A rectangle in canvas (or group, or mask) pixels: left/top inclusive,
// right/bottom exclusive. Empty when right <= left or bottom <= top.
#pragma once

#include <algorithm>

struct CanvasRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const CanvasRect&) const = default;

  static CanvasRect Sized(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  CanvasRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  CanvasRect Grown(int n) const { return {left - n, top - n, right + n, bottom + n}; }
  CanvasRect Intersect(const CanvasRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  // Union that ignores empty operands.
  CanvasRect Union(const CanvasRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
};
