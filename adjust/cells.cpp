#include "adjust/cells.h"

#include <algorithm>

#include "adjust/rows.h"
#include "base/observers.h"
#include "base/random.h"
#include "imaging/raster.h"

namespace adjust {

static void MosaicCell(Raster* d, const Raster* s, int x0, int y0, int x1, int y1) {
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

bool MosaicFilter(Raster* d, const Raster* s, int cw, int ch) {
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

bool FragmentsFilter(Raster* d, const Raster* s, int a, uint32_t background) {
  if (!SameRgbaPair(d, s) || a < 1) return false;
  const int width = s->width, height = s->height;
  const int half = a / 2, quarter = half / 2;
  const uint32_t fill = 0xFF000000u | (background & 255) << 16 | (background & 0xFF00) |
                        ((background >> 16) & 255);
  base::Progress().Start();
  SequentialProgress progress(width);
  for (int x = 0; x < width; x += a) {
    for (int y = 0; y < height; y += a) {
      BlockSet(d, x, y, a, a, fill);
      int bw = x + a >= width ? width - x : a;
      const int bh = y + a >= height ? height - y : a;
      int sx = static_cast<int>(int64_t(base::Random()) * half / 32767) - quarter + x;
      int sy = static_cast<int>(int64_t(base::Random()) * half / 32767) - quarter + y;
      sx = std::max(0, sx);
      sy = std::max(0, sy);
      if (sx > width) sx = width - bw;
      if (sx + bw > width) bw = width - sx;
      if (sy > height) sy = height - bh;
      const int copied = sy + bh > height ? height - sy : bh;
      BlockCopy(d, sx, sy, bw, copied, s, x, y, 255);
    }
    progress.Done(x);
  }
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
