/*
 * Draws one-pixel-wide lines with an integer error term, writing the colour without blending. Both
 * entry points build a clip rectangle and share one walk, differing in the clip and in where alpha
 * comes from.
 */
#include "imaging/lines.h"

#include <cstdlib>

#include "imaging/pixel.h"

namespace imaging {

namespace {

// Bresenham from (x0, y0) to (x1, y1), both ends included; plot(x, y) for
// every pixel inside the clip rectangle.
template <typename Plot>
void WalkLine(int x0, int y0, int x1, int y1, const base::Rect& clip, Plot&& plot) {
  // 64-bit arithmetic keeps extreme coordinates from overflowing. dy is held negative: from (0, 0)
  // to (3, 1), dx = 3, dy = -1 and err = 2, giving (0, 0), (1, 0), (2, 1), (3, 1).
  const int64_t dx = std::llabs(int64_t(x1) - x0), dy = -std::llabs(int64_t(y1) - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = x0, y = y0;
  for (;;) {
    // Clipping skips pixels but not steps, so the visible part matches the unclipped line.
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) plot(int(x), int(y));
    if (x == x1 && y == y1) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      y += stepY;
    }
  }
}

}  // namespace

void ZeroLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t colour) {
  if (!pix::ValidRaster(d)) return;
  // Red is the lowest byte of the colour word; its top byte is ignored.
  const pix::Px c{int((colour >> 16) & 255), int((colour >> 8) & 255), int(colour & 255), 255};
  const base::Rect clip{0, 0, d->width, d->height};
  WalkLine(x0, y0, x1, y1, clip, [&](int x, int y) { pix::StoreAny(d->pixel(x, y), d->bitsPerPixel, c); });
}

void ZeroAlphaLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t pixelWord, int cx, int cy, int cw,
                   int ch) {
  if (!pix::ValidRaster(d)) return;
  const base::Rect clip = pix::ClipTo(cx, cy, cw, ch, d->width, d->height);
  if (clip.empty()) return;
  const pix::Px c = pix::FromWord(pixelWord);
  WalkLine(x0, y0, x1, y1, clip, [&](int x, int y) { pix::StoreAny(d->pixel(x, y), d->bitsPerPixel, c); });
}

}  // namespace imaging
