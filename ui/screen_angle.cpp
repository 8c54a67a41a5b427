/*
 * Converts between screen points and whole-degree clockwise angles by way of the arcsine and its
 * quadrant.
 */
#include "ui/screen_angle.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace ui {

int PointerAngle(base::Point centre, base::Point p) {
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) return 0;
  const int a = static_cast<int>(std::asin(std::min(1.0, std::abs(dy) / d)) * 180.0 / M_PI);
  int angle;
  if (dx >= 0) angle = dy >= 0 ? a : 360 - a;
  else angle = dy >= 0 ? 180 - a : 180 + a;
  // Just above the right-hand axis a truncates to 0 and 360 - a gives 360, which must become 0. An
  // offset of (-3, 4) gives a = 53, hence 127.
  return angle % 360;
}

base::Point PointAtAngle(base::Point centre, int angle, int distance) {
  const double r = angle * M_PI / 180.0;
  return {centre.x + static_cast<int>(distance * std::cos(r)),
          centre.y + static_cast<int>(distance * std::sin(r))};
}

}  // namespace ui
