/*
 * Draws a clipped 45-degree line by first working out which steps fall inside the clip and the
 * raster on each axis, then writing just those pixels with a fixed pointer step, so the loop needs
 * no bounds test.
 */
#include "adjust/diagonal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/raster.h"

namespace adjust {

// Steps i = 0..n with lo <= v0 + i x step < hi, as [first, last]; empty when
// first > last.
static void Range(int64_t v0, int step, int64_t n, int64_t lo, int64_t hi, int64_t* first,
                  int64_t* last) {
  // With v0 = -3, step 1, n = 10, lo 0 and hi 5 this gives steps 3..7, the values 0..4.
  if (step > 0) {
    *first = std::max<int64_t>(0, lo - v0);
    *last = std::min<int64_t>(n, hi - 1 - v0);
  } else if (step < 0) {
    *first = std::max<int64_t>(0, v0 - (hi - 1));
    *last = std::min<int64_t>(n, v0 - lo);
  } else {
    *first = v0 >= lo && v0 < hi ? 0 : 1;
    *last = v0 >= lo && v0 < hi ? n : 0;
  }
}

void DiagonalLine(imaging::Raster* d, int x0, int y0, int x1, int y1, uint32_t word, int cx, int cy,
                  int cw, int ch) {
  const int64_t left = std::max(0, cx), top = std::max(0, cy);
  const int64_t right = std::min<int64_t>(d->width, int64_t(cx) + cw);
  const int64_t bottom = std::min<int64_t>(d->height, int64_t(cy) + ch);
  // Taking the length from x alone relies on both axes covering the same distance; equal end
  // points give n = 0, a single pixel.
  const int64_t n = std::llabs(int64_t(x1) - x0);
  const int sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
  int64_t fx, lx, fy, ly;
  Range(x0, sx, n, left, right, &fx, &lx);
  Range(y0, sy, n, top, bottom, &fy, &ly);
  const int64_t first = std::max(fx, fy), last = std::min(lx, ly);
  if (first > last) return;
  const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                            uint8_t(word >> 24)};
  // The address is formed after the empty case has returned, so p starts inside the raster.
  uint8_t* p = d->pixel(int(x0 + first * sx), int(y0 + first * sy));
  // Rows are stored bottom-up: one row down is one row back in memory.
  const std::ptrdiff_t step = std::ptrdiff_t(sx) * 4 - std::ptrdiff_t(sy) * d->rowBytes;
  for (int64_t i = first; i <= last; ++i, p += step) std::memcpy(p, bytes, 4);
}

}  // namespace adjust
