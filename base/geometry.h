// The one geometry of the program: points, sizes and half-open rectangles in
// pixels, x to the right and y downwards. Every layer uses these.
#pragma once

#include <algorithm>

namespace base {

struct Point {
  int x = 0;
  int y = 0;

  Point Offset(int dx, int dy) const { return {x + dx, y + dy}; }
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Size&) const = default;
};

// Left and top inside, right and bottom outside; empty when right <= left or
// bottom <= top.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect Sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
  static Rect Sized(Point at, Size size) { return Sized(at.x, at.y, size.width, size.height); }

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  Point origin() const { return {left, top}; }
  Size size() const { return {width(), height()}; }

  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect Grown(int n) const { return {left - n, top - n, right + n, bottom + n}; }
  // The common part; {} when the two do not overlap.
  Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.empty() ? Rect{} : r;
  }
  // The smallest rectangle holding both; an empty side is ignored.
  Rect Union(const Rect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace base
