/*
 * Computes each output pixel from a window of source pixels around it. Blur and unsharp masking
 * add up the window's rows per column, then add neighbouring column sums; sharpening hands its
 * kernel to Convolve3x3. Neighbouring source rows are still read after output rows are written, so
 * d and s must not share pixels.
 */
#include "adjust/blur_sharpen.h"

#include <algorithm>
#include <vector>

#include "adjust/kernel3.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "imaging/raster.h"

namespace adjust {

bool BlurFilter(imaging::Raster* d, const imaging::Raster* s, int a) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height, bytes = width * 4;
  base::Progress().Start();
  // A window position outside the picture counts as the centre pixel, so
  // S = (sum over inside positions) + (25 - inside count + 7) x centre.
  ForRows(height, width, [&](int y0, int y1) {
    std::vector<int> column(bytes);
    for (int y = y0; y < y1; ++y) {
      const int top = std::max(0, y - 2), bottom = std::min(height - 1, y + 2);
      std::fill(column.begin(), column.end(), 0);
      for (int yy = top; yy <= bottom; ++yy) {
        const uint8_t* r = s->row(yy);
        for (int i = 0; i < bytes; ++i) column[i] += r[i];
      }
      const int rowsIn = bottom - top + 1;
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x < width; ++x) {
        const int left = std::max(0, x - 2), right = std::min(width - 1, x + 2);
        // The centre takes over the weight of the missing positions plus 7, so the weights total
        // 32 everywhere and the shift by 5 below divides by that total. In a corner 3 x 3 = 9
        // positions are inside, outside is 23, and 9 + 23 = 32.
        const int outside = 25 - rowsIn * (right - left + 1) + 7;
        for (int ch = 0; ch < 4; ++ch) {
          int sum = 0;
          for (int xx = left; xx <= right; ++xx) sum += column[xx * 4 + ch];
          const int p = in[x * 4 + ch];
          sum += outside * p;
          // Both ends of the blend lie in 0..255, so amounts 0..256 need no clamp.
          out[x * 4 + ch] = static_cast<uint8_t>(p + ((((sum >> 5) - p) * a) >> 8));
        }
      }
    }
  }, true);
  base::Progress().Stop();
  return true;
}

bool SharpenFilter(imaging::Raster* d, const imaging::Raster* s, int a) {
  if (!SameRgbaPair(d, s)) return false;
  static const int kernel[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
  base::Progress().Start();
  // The weights add up to 1, so flat areas pass unchanged. Clamping before the blend keeps the
  // result within 0..255: a centre of 100 with four neighbours of 80 sums to 180, and a = 128
  // gives 140.
  Convolve3x3<4>(d, s, kernel, EdgeRule::kCentre, [a](uint8_t* out, const uint8_t* c, int* sum) {
    for (int ch = 0; ch < 4; ++ch)
      out[ch] = static_cast<uint8_t>(c[ch] + ((a * (Clamp255(sum[ch]) - c[ch])) >> 8));
  });
  base::Progress().Stop();
  return true;
}

bool UnsharpMaskFilter(imaging::Raster* d, const imaging::Raster* s, int amount) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height;
  if (height < 3 || width < 3) return true;
  const double dd = (100 - amount) * 0.003 + 0.6;
  // v - w is 1, so a flat area keeps its level apart from truncation. Amount 0 gives v = 1.125 and
  // w = 0.125, amount 100 gives v = 3 and w = 2; dd = 0.5 would divide by zero, but amounts up to
  // 100 stay above it.
  const double v = dd / (2 * dd - 1), w = (1 - dd) / (2 * dd - 1);
  base::Progress().Start();
  // Column sums of B, G, R and the opaque count over rows y-1..y+3.
  ForRows(height - 2, width, [&](int y0, int y1) {
    std::vector<int> column(width * 4);
    for (int y = y0; y < y1; ++y) {
      std::fill(column.begin(), column.end(), 0);
      for (int yy = std::max(0, y - 1); yy <= std::min(height - 1, y + 3); ++yy) {
        const uint8_t* r = s->row(yy);
        for (int x = 0; x < width; ++x, r += 4) {
          if (r[3] == 0) continue;
          int* c = &column[x * 4];
          c[0] += r[0];
          c[1] += r[1];
          c[2] += r[2];
          c[3] += 1;
        }
      }
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x + 2 < width; ++x) {
        int sum[4] = {};
        for (int xx = std::max(0, x - 1); xx <= std::min(width - 1, x + 3); ++xx)
          for (int ch = 0; ch < 4; ++ch) sum[ch] += column[xx * 4 + ch];
        const uint8_t* c = in + x * 4;
        uint8_t* o = out + x * 4;
        const int n = sum[3];
        for (int ch = 0; ch < 3; ++ch)
          o[ch] = n == 0 ? 0 : Clamp255(static_cast<int>(v * c[ch] - w * (sum[ch] / n)));
        o[3] = c[3];
      }
    }
  }, true);
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
