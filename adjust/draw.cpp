/*
 * Fills rectangles, composites blocks and draws lines on 32-bit rasters. Rectangles are clipped
 * before their loops, so an empty result just runs no iteration, while the line tests each point
 * as it walks.
 */
#include "adjust/draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/raster.h"

namespace adjust {

void FillWord(Raster* d, int x, int y, int w, int h, uint32_t word) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(d->width, x + w), y1 = std::min(d->height, y + h);
  const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                            uint8_t(word >> 24)};
  for (int yy = y0; yy < y1; ++yy) {
    uint8_t* p = d->pixel(0, yy);
    for (int xx = x0; xx < x1; ++xx) std::memcpy(p + xx * 4, bytes, 4);
  }
}

static void Over(uint8_t* dp, const uint8_t* sp) {
  const int sa = sp[3];
  if (sa == 0) return;
  if (sa == 255) {
    std::memcpy(dp, sp, 4);
    return;
  }
  // Source 200 at alpha 128 over opaque 100 gives weights 32640 and 32385, total 65025, so colour
  // 150 and alpha 255. The early return for sa = 0 also keeps total from being 0.
  const int rest = dp[3] * (255 - sa);          // destination weight, scale 255^2
  const int total = sa * 255 + rest;            // output alpha, scale 255^2
  for (int c = 0; c < 3; ++c) dp[c] = static_cast<uint8_t>((sp[c] * sa * 255 + dp[c] * rest) / total);
  dp[3] = static_cast<uint8_t>((total + 127) / 255);
}

void DrawOver(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
  // Clip the source rectangle, then the destination, moving both together.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  // This pass can only raise sx and sy, so it does not undo the source clip: x = -5 with w = 20
  // becomes x = 0, w = 15 and sx 5 higher.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min({w, s->width - sx, d->width - x});
  h = std::min({h, s->height - sy, d->height - y});
  for (int r = 0; r < h; ++r) {
    const uint8_t* sp = s->pixel(sx, sy + r);
    uint8_t* dp = d->pixel(x, y + r);
    for (int c = 0; c < w; ++c) Over(dp + c * 4, sp + c * 4);
  }
}

void SetLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t word, int cx, int cy, int cw,
             int ch) {
  const int left = std::max(0, cx), top = std::max(0, cy);
  const int right = std::min(d->width, cx + cw), bottom = std::min(d->height, cy + ch);
  const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                            uint8_t(word >> 24)};
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // Testing each point, rather than moving the ends, keeps the path of the unclipped line.
    if (x0 >= left && x0 < right && y0 >= top && y0 < bottom)
      std::memcpy(d->pixel(x0, y0), bytes, 4);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use e2 from before either update, so one turn can move diagonally: (0,0) to (4,2)
    // passes through (1,1), (2,1) and (3,2).
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += stepX; }
    if (e2 <= dx) { err += dx; y0 += stepY; }
  }
}

}  // namespace adjust
