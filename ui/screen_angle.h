// Whole-degree angles on the screen (y grows downwards, so they run
// clockwise): 0 to the right, 90 below, 180 to the left, 270 above.
#pragma once

#include "base/geometry.h"

namespace ui {

// The angle from centre to p: the arcsine of the vertical part, truncated
// to whole degrees, placed in its quadrant; 0 for p on the centre.
int PointerAngle(base::Point centre, base::Point p);
// The point at distance from centre in the direction of angle, each offset
// truncated towards zero.
base::Point PointAtAngle(base::Point centre, int angle, int distance);

}  // namespace ui
