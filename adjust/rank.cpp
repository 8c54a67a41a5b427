#include "adjust/rank.h"

#include <algorithm>

#include "adjust/rows.h"
#include "base/observers.h"
#include "imaging/raster.h"

namespace adjust {

static inline void Order(uint8_t& a, uint8_t& b) {
  const uint8_t lo = std::min(a, b), hi = std::max(a, b);
  a = lo;
  b = hi;
}

// Median of nine values by the 19-exchange network.
static uint8_t MedianOfNine(uint8_t* p) {
  Order(p[1], p[2]); Order(p[4], p[5]); Order(p[7], p[8]);
  Order(p[0], p[1]); Order(p[3], p[4]); Order(p[6], p[7]);
  Order(p[1], p[2]); Order(p[4], p[5]); Order(p[7], p[8]);
  Order(p[0], p[3]); Order(p[5], p[8]); Order(p[4], p[7]);
  Order(p[3], p[6]); Order(p[1], p[4]); Order(p[2], p[5]);
  Order(p[4], p[7]); Order(p[4], p[2]); Order(p[6], p[4]);
  Order(p[4], p[2]);
  return p[4];
}

static uint8_t Pick(uint8_t* v, int n, int mode) {
  if (mode == kRankMinimum) return *std::min_element(v, v + n);
  if (mode == kRankMaximum) return *std::max_element(v, v + n);
  if (n == 9) return MedianOfNine(v);
  std::sort(v, v + n);
  return v[(n - 1) / 2];
}

bool RankFilter(Raster* d, const Raster* s, int mode) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height;
  base::Progress().Start();
  if (width >= 3 && height >= 3) {
    ForRows(height - 2, width, [&](int y0, int y1) {
      for (int y = y0 + 1; y < y1 + 1; ++y) {
        const uint8_t* rows[3] = {s->row(y - 1), s->row(y), s->row(y + 1)};
        uint8_t* out = d->row(y);
        for (int x = 1; x + 1 < width; ++x) {
          uint8_t v[3][9];
          int n = 0;
          for (int i = 0; i < 9; ++i) {
            const uint8_t* p = rows[i / 3] + (x + i % 3 - 1) * 4;
            if (p[3] == 0) continue;
            v[0][n] = p[0];
            v[1][n] = p[1];
            v[2][n] = p[2];
            ++n;
          }
          const uint8_t* c = rows[1] + x * 4;
          uint8_t* o = out + x * 4;
          if (n == 0) {
            std::copy(c, c + 4, o);
            continue;
          }
          for (int ch = 0; ch < 3; ++ch) o[ch] = Pick(v[ch], n, mode);
          o[3] = c[3];
        }
      }
    }, true);
  }
  base::Progress().Stop();
  return true;
}

bool DenoiseFilter(Raster* d, const Raster* s, int mode) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height;
  const bool white = mode == kDenoiseWhiteSpecks;
  base::Progress().Start();
  if (width >= 5 && height >= 5) {
    ForRows(height - 4, width, [&](int y0, int y1) {
      for (int y = y0 + 2; y < y1 + 2; ++y) {
        const uint8_t* up2 = s->row(y - 2), *up1 = s->row(y - 1), *mid = s->row(y);
        const uint8_t* dn1 = s->row(y + 1), *dn2 = s->row(y + 2);
        uint8_t* out = d->row(y);
        for (int x = 2; x + 2 < width; ++x) {
          const int i = x * 4;
          for (int ch = 0; ch < 4; ++ch) {
            const uint8_t q[10] = {mid[i - 8 + ch], mid[i - 4 + ch], mid[i + ch], mid[i + 4 + ch],
                                   mid[i + 8 + ch], up2[i + ch],     up1[i + ch], mid[i + ch],
                                   dn1[i + ch],     dn2[i + ch]};
            int best = white ? 0 : 255;
            for (int r = 0; r < 7; ++r) {
              if (white)
                best = std::max<int>(best, std::min({q[r], q[r + 1], q[r + 2]}));
              else
                best = std::min<int>(best, std::max({q[r], q[r + 1], q[r + 2]}));
            }
            out[i + ch] = static_cast<uint8_t>(best);
          }
        }
      }
    }, true);
  }
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
