// The strokes of sketch and cross-hatch are 45-degree lines; this draws one
// with the pixels ZeroAlphaLine would set (internal to adjust/), without the
// general line walk.
#pragma once

#include <cstdint>

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// From (x0, y0) to (x1, y1) with |x1 - x0| = |y1 - y0|, both ends included:
// every pixel inside the clip rectangle (cx, cy, cw, ch) and the 32-bit
// raster set to the pixel word.
void DiagonalLine(imaging::Raster* d, int x0, int y0, int x1, int y1, uint32_t pixelWord, int cx,
                  int cy, int cw, int ch);

}  // namespace adjust
