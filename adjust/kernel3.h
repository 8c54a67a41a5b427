// The 3 x 3 weighted-window engine behind sharpen, the relief filters and
// outline (internal to adjust/).
#pragma once

#include <cstdint>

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
void Convolve3x3(Raster* d, const Raster* s, const int (&w)[9], EdgeRule edge, Finish finish) {
  const int width = s->width, height = s->height;
  ForRows(height, width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* rows[3] = {y > 0 ? s->row(y - 1) : nullptr, s->row(y),
                                y + 1 < height ? s->row(y + 1) : nullptr};
      uint8_t* out = d->row(y);
      const bool innerRow = rows[0] && rows[2];
      for (int x = 0; x < width; ++x) {
        const uint8_t* c = rows[1] + x * 4;
        int sum[NC] = {};
        if (innerRow && x > 0 && x + 1 < width) {
          for (int i = 0; i < 9; ++i) {
            const uint8_t* p = rows[i / 3] + (x + i % 3 - 1) * 4;
            for (int ch = 0; ch < NC; ++ch) sum[ch] += w[i] * p[ch];
          }
        } else {
          for (int i = 0; i < 9; ++i) {
            const int xx = x + i % 3 - 1;
            const uint8_t* r = rows[i / 3];
            const bool inside = r && xx >= 0 && xx < width;
            const uint8_t* p = inside ? r + xx * 4 : c;
            const int weight = inside || edge == EdgeRule::kCentre ? w[i] : 1;
            for (int ch = 0; ch < NC; ++ch) sum[ch] += weight * p[ch];
          }
        }
        finish(out + x * 4, c, sum);
      }
    }
  }, true);
}

inline uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace adjust
