#include "adjust/cells.h"

#include <algorithm>

#include "adjust/random_stream.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "base/random.h"
#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/parallel.h"
#include "imaging/raster.h"

namespace adjust {

static void MosaicCell(imaging::Raster* d, const imaging::Raster* s, int x0, int y0, int x1,
                       int y1) {
  uint64_t sum[4] = {};
  uint64_t n = 0;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* p = s->pixel(x0, y);
    for (int x = x0; x < x1; ++x, p += 4) {
      if (p[3] == 0) continue;
      for (int c = 0; c < 4; ++c) sum[c] += p[c];
      ++n;
    }
  }
  uint8_t avg[4] = {};
  if (n > 0)
    for (int c = 0; c < 4; ++c) avg[c] = static_cast<uint8_t>(sum[c] / n);
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = d->pixel(x0, y);
    for (int x = x0; x < x1; ++x, p += 4) std::copy(avg, avg + 4, p);
  }
}

bool MosaicFilter(imaging::Raster* d, const imaging::Raster* s, int cw, int ch) {
  if (!SameRgbaPair(d, s) || cw < 1 || ch < 1) return false;
  const int cellRows = (s->height + ch - 1) / ch;
  base::Progress().Start();
  ForRows(cellRows, s->width * ch, [&](int r0, int r1) {
    for (int r = r0; r < r1; ++r) {
      const int y0 = r * ch, y1 = std::min(s->height, y0 + ch);
      for (int x0 = 0; x0 < s->width; x0 += cw)
        MosaicCell(d, s, x0, y0, std::min(s->width, x0 + cw), y1);
    }
  }, true);
  base::Progress().Stop();
  return true;
}

// One column of blocks at x with its writes limited to the destination
// columns [c0, c1).
static void FragmentColumn(imaging::Raster* d, const imaging::Raster* s, int x, int a,
                           uint32_t fill, RandomStream& random, int c0, int c1) {
  const int width = s->width, height = s->height, half = a / 2, quarter = half / 2;
  for (int y = 0; y < height; y += a) {
    const int f0 = std::max(x, c0), f1 = std::min(x + a, c1);
    if (f1 > f0) imaging::BlockSet(d, f0, y, f1 - f0, a, fill);
    int bw = x + a >= width ? width - x : a;
    const int bh = y + a >= height ? height - y : a;
    int sx = random.Scaled(half) - quarter + x;
    int sy = random.Scaled(half) - quarter + y;
    sx = std::max(0, sx);
    sy = std::max(0, sy);
    if (sx > width) sx = width - bw;
    if (sx + bw > width) bw = width - sx;
    if (sy > height) sy = height - bh;
    const int copied = sy + bh > height ? height - sy : bh;
    const int d0 = std::max(sx, c0), d1 = std::min(sx + bw, c1);
    if (d1 > d0) imaging::BlockCopy(d, d0, sy, d1 - d0, copied, s, x + (d0 - sx), y, 255);
  }
}

// A column of blocks writes only within a block's width to its left and two
// to its right. Each band of destination columns replays, in order and with
// the generator at the right position, every block column that can reach
// it, clipped to the band; every pixel then sees the writes of one
// sequential run in the same order.
bool FragmentsFilter(imaging::Raster* d, const imaging::Raster* s, int a, uint32_t background) {
  if (!SameRgbaPair(d, s) || a < 1) return false;
  const int width = s->width;
  const int64_t columns = (width + int64_t(a) - 1) / a, rows = (s->height + int64_t(a) - 1) / a;
  const uint32_t fill = 0xFF000000u | (background & 255) << 16 | (background & 0xFF00) |
                        ((background >> 16) & 255);
  const uint32_t first = base::RandomState();
  const int bandWidth = static_cast<int>(
      std::max<int64_t>({int64_t(a) * 8, 64, (width + par::CoreBudget() - 1) / par::CoreBudget()}));
  const int bands = (width + bandWidth - 1) / bandWidth;
  base::Progress().Start();
  ForBands(bands, [&](int band) {
    const int c0 = band * bandWidth, c1 = std::min(width, c0 + bandWidth);
    const int64_t i0 = std::max<int64_t>(0, (int64_t(c0) - 2 * a) / a);
    const int64_t i1 = std::min<int64_t>(columns - 1, (int64_t(c1) + a) / a);
    RandomStream random(SkipRandom(first, uint64_t(2 * rows * i0)));
    for (int64_t i = i0; i <= i1; ++i) FragmentColumn(d, s, int(i * a), a, fill, random, c0, c1);
  }, true);
  base::SeedRandom(SkipRandom(first, uint64_t(2 * rows * columns)));
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
