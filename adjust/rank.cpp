#include "adjust/rank.h"

#include <algorithm>
#include <vector>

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

static inline uint8_t Med3(uint8_t a, uint8_t b, uint8_t c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The window of (x, y) with some transparent pixel: lists of the opaque ones.
static void RankSlow(const uint8_t* const rows[3], int x, int mode, uint8_t* o) {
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
  if (n == 0) {
    std::copy(c, c + 4, o);
    return;
  }
  for (int ch = 0; ch < 3; ++ch) o[ch] = Pick(v[ch], n, mode);
  o[3] = c[3];
}

namespace {
// Each column of a row's window sorted per channel (low, middle, high), and
// whether all three of its pixels are opaque.
struct Columns {
  std::vector<uint8_t> lo, mid, hi;  // width x 4, channels B G R (A unused)
  std::vector<uint8_t> opaque;
  explicit Columns(int width) : lo(width * 4), mid(width * 4), hi(width * 4), opaque(width) {}
  void Fill(const uint8_t* const rows[3], int width) {
    for (int x = 0; x < width; ++x) {
      const int i = x * 4;
      opaque[x] = rows[0][i + 3] && rows[1][i + 3] && rows[2][i + 3];
      for (int ch = 0; ch < 3; ++ch) {
        uint8_t a = rows[0][i + ch], b = rows[1][i + ch], c = rows[2][i + ch];
        Order(a, b);
        Order(b, c);
        Order(a, b);
        lo[i + ch] = a;
        mid[i + ch] = b;
        hi[i + ch] = c;
      }
    }
  }
};
}  // namespace

// With three sorted columns the minimum is the least low, the maximum the
// greatest high and the median of nine the median of (greatest low, median
// middle, least high).
static void RankRow(const uint8_t* const rows[3], Columns& k, int width, int mode, uint8_t* out) {
  k.Fill(rows, width);
  for (int x = 1; x + 1 < width; ++x) {
    uint8_t* o = out + x * 4;
    if (!(k.opaque[x - 1] && k.opaque[x] && k.opaque[x + 1])) {
      RankSlow(rows, x, mode, o);
      continue;
    }
    const int l = (x - 1) * 4, c = x * 4, r = (x + 1) * 4;
    for (int ch = 0; ch < 3; ++ch) {
      if (mode == kRankMinimum)
        o[ch] = std::min({k.lo[l + ch], k.lo[c + ch], k.lo[r + ch]});
      else if (mode == kRankMaximum)
        o[ch] = std::max({k.hi[l + ch], k.hi[c + ch], k.hi[r + ch]});
      else
        o[ch] = Med3(std::max({k.lo[l + ch], k.lo[c + ch], k.lo[r + ch]}),
                     Med3(k.mid[l + ch], k.mid[c + ch], k.mid[r + ch]),
                     std::min({k.hi[l + ch], k.hi[c + ch], k.hi[r + ch]}));
    }
    o[3] = rows[1][c + 3];
  }
}

bool RankFilter(imaging::Raster* d, const imaging::Raster* s, int mode) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height;
  base::Progress().Start();
  if (width >= 3 && height >= 3) {
    ForRows(height - 2, width, [&](int y0, int y1) {
      Columns columns(width);
      for (int y = y0 + 1; y < y1 + 1; ++y) {
        const uint8_t* rows[3] = {s->row(y - 1), s->row(y), s->row(y + 1)};
        RankRow(rows, columns, width, mode, d->row(y));
      }
    }, true);
  }
  base::Progress().Stop();
  return true;
}

// Every byte of a pixel is one channel of the same kind as the bytes 4 and
// 8 places away, so a whole row runs as one byte loop.
template <bool White>
static void DenoiseRow(const uint8_t* up2, const uint8_t* up1, const uint8_t* mid,
                       const uint8_t* dn1, const uint8_t* dn2, uint8_t* out, int width) {
  for (int i = 8; i < (width - 2) * 4; ++i) {
    const uint8_t q[10] = {mid[i - 8], mid[i - 4], mid[i], mid[i + 4], mid[i + 8],
                           up2[i],     up1[i],     mid[i], dn1[i],     dn2[i]};
    uint8_t best = White ? 0 : 255;
    for (int r = 0; r < 7; ++r) {
      if (White)
        best = std::max(best, std::min(std::min(q[r], q[r + 1]), q[r + 2]));
      else
        best = std::min(best, std::max(std::max(q[r], q[r + 1]), q[r + 2]));
    }
    out[i] = best;
  }
}

bool DenoiseFilter(imaging::Raster* d, const imaging::Raster* s, int mode) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height;
  const auto row = mode == kDenoiseWhiteSpecks ? DenoiseRow<true> : DenoiseRow<false>;
  base::Progress().Start();
  if (width >= 5 && height >= 5) {
    ForRows(height - 4, width, [&](int y0, int y1) {
      for (int y = y0 + 2; y < y1 + 2; ++y)
        row(s->row(y - 2), s->row(y - 1), s->row(y), s->row(y + 1), s->row(y + 2), d->row(y), width);
    }, true);
  }
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
