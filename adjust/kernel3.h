// The 3 x 3 weighted-window engine behind sharpen, the relief filters and
// outline (internal to adjust/).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "adjust/rows.h"
#include "imaging/raster.h"

namespace adjust {

// What a window position outside the picture contributes.
enum class EdgeRule {
  kCentre,     // the centre pixel's value, weighted like the position
  kAddCentre,  // the centre pixel's value with weight +1, whatever the weight
};

// For every pixel, sums weight x value over the 3 x 3 window (weights top row
// first) for the first NC channels in memory order (B, G, R, A), then calls
// finish(destination pixel, source centre pixel, sums). Rows run in parallel
// and report progress.
template <int NC, class Finish>
void Convolve3x3(imaging::Raster* d, const imaging::Raster* s, const int (&w)[9], EdgeRule edge,
                 Finish finish) {
  const int width = s->width, height = s->height;
  // Inside the picture only the non-zero weights matter.
  int taps = 0, tapRow[9], tapColumn[9], tapWeight[9];
  for (int i = 0; i < 9; ++i)
    if (w[i] != 0) tapRow[taps] = i / 3, tapColumn[taps] = (i % 3 - 1) * 4, tapWeight[taps++] = w[i];
  // A pixel with a window position outside the picture.
  auto edgePixel = [&](const uint8_t* const rows[3], uint8_t* out, int x) {
    const uint8_t* c = rows[1] + x * 4;
    int sum[4] = {};
    for (int i = 0; i < 9; ++i) {
      const int xx = x + i % 3 - 1;
      const uint8_t* r = rows[i / 3];
      const bool inside = r && xx >= 0 && xx < width;
      const uint8_t* p = inside ? r + xx * 4 : c;
      const int weight = inside || edge == EdgeRule::kCentre ? w[i] : 1;
      for (int ch = 0; ch < NC; ++ch) sum[ch] += weight * p[ch];
    }
    finish(out + x * 4, c, sum);
  };
  ForRows(height, width, [&](int y0, int y1) {
    // Inner pixels of a row: whole-row sums per byte (all four channels
    // alike), one pass per non-zero weight.
    std::vector<int> acc(size_t(width) * 4);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* rows[3] = {y > 0 ? s->row(y - 1) : nullptr, s->row(y),
                                y + 1 < height ? s->row(y + 1) : nullptr};
      uint8_t* out = d->row(y);
      if (!rows[0] || !rows[2] || width < 3) {
        for (int x = 0; x < width; ++x) edgePixel(rows, out, x);
        continue;
      }
      const int first = 4, last = (width - 1) * 4;
      std::fill(acc.begin() + first, acc.begin() + last, 0);
      for (int t = 0; t < taps; ++t) {
        const uint8_t* src = rows[tapRow[t]] + tapColumn[t];
        const int weight = tapWeight[t];
        int* a = acc.data();
        for (int i = first; i < last; ++i) a[i] += weight * src[i];
      }
      edgePixel(rows, out, 0);
      for (int x = 1; x + 1 < width; ++x) finish(out + x * 4, rows[1] + x * 4, acc.data() + x * 4);
      edgePixel(rows, out, width - 1);
    }
  }, true);
}

inline uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace adjust
