// Lines, both ends included, clipped.
#pragma once

#include <cstdint>

#include "imaging/raster.h"

namespace imaging {

// Line from (x0, y0) to (x1, y1), both ends included, in a colour word
// (opaque), clipped to the raster.
void ZeroLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t colour);
// Line in a 32-bit pixel word drawn with its alpha (replacing), clipped to
// the rectangle (cx, cy, cw, ch) and the raster.
void ZeroAlphaLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t pixelWord, int cx, int cy,
                   int cw, int ch);

}  // namespace imaging
