// Small drawing steps of the pixel effects on 32-bit rasters (internal to
// adjust/): a clipped rectangle fill, a clipped source-over block draw and a
// clipped replacing line.
#pragma once

#include <cstdint>

struct Raster;

namespace adjust {

// The rectangle set to the pixel word (alpha in bits 24-31, R 16-23, G 8-15,
// B 0-7), clipped to the raster.
void FillWord(Raster* d, int x, int y, int w, int h, uint32_t pixelWord);
// The source rectangle (sx, sy, w, h) drawn over d at (x, y) through its own
// alpha (straight-alpha source-over at full opacity), clipped to both.
void DrawOver(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy);
// Straight line from (x0, y0) to (x1, y1), both ends included (Bresenham);
// every covered pixel inside the clip rectangle (cx, cy, cw, ch) and the
// raster is set to the pixel word.
void SetLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t pixelWord, int cx, int cy,
             int cw, int ch);

// Pixel word <-> memory bytes B G R A.
inline uint32_t WordAt(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

}  // namespace adjust
