#include "adjust/strokes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "adjust/diagonal.h"
#include "adjust/random_stream.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "base/random.h"
#include "imaging/parallel.h"
#include "imaging/raster.h"
#include "imaging/simd.h"

// The effects keep the generator's draw order: every row knows how many draws
// the rows above it take, starts its own stream at that position of the
// sequence (SkipRandom), and the program-wide generator ends where one
// sequential run would leave it.

namespace adjust {

static uint32_t WordAt(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// drawsBefore[y] = perRow(y) summed over the rows above y; [height] the total.
template <class PerRow>
static std::vector<uint64_t> DrawsBefore(const imaging::Raster* s, PerRow perRow) {
  std::vector<uint64_t> count(s->height + 1, 0);
  ForRows(s->height, s->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) count[y + 1] = perRow(y);
  }, false);
  for (int y = 0; y < s->height; ++y) count[y + 1] += count[y];
  return count;
}

static uint64_t OpaqueIn(const imaging::Raster* s, int y) {
  const uint8_t* p = s->row(y);
  uint64_t n = 0;
  for (int x = 0; x < s->width; ++x, p += 4) n += p[3] != 0;
  return n;
}

// The running colour lives in one vector of four 32-bit channels. Per
// channel: c = q + f x (c - q) / 255, the quotient truncated toward zero;
// |f x (c - q)| <= 65025, where t / 255 == (t + (t >> 8) + 1) >> 8.
static void FadingStreak(uint8_t* row, int width, const uint8_t* src, int x, int dir, int f,
                         int dec) {
#if LUMENTA_SSE2
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi32(1);
  auto widen = [&](const uint8_t* p) {
    int32_t w;
    std::memcpy(&w, p, 4);
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(w), zero), zero);
  };
  __m128i c = widen(src);
  for (int p = x; f > 0 && p >= 0 && p < width; p += dir, f -= dec) {
    uint8_t* q = row + p * 4;
    const __m128i qv = widen(q);
    // (c - q) in the low half of each 32-bit lane, f beside it: one madd.
    const __m128i prod = _mm_madd_epi16(_mm_sub_epi32(c, qv), _mm_set1_epi32(f));
    const __m128i sign = _mm_srai_epi32(prod, 31);
    const __m128i t = _mm_sub_epi32(_mm_xor_si128(prod, sign), sign);
    const __m128i quot = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(t, _mm_srli_epi32(t, 8)), one), 8);
    c = _mm_add_epi32(qv, _mm_sub_epi32(_mm_xor_si128(quot, sign), sign));
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(c, zero), zero);
    const int32_t w = _mm_cvtsi128_si32(packed);
    std::memcpy(q, &w, 4);
  }
#else
  int c[4] = {src[0], src[1], src[2], src[3]};
  for (int p = x; f > 0 && p >= 0 && p < width; p += dir, f -= dec) {
    uint8_t* q = row + p * 4;
    for (int k = 0; k < 4; ++k) {
      c[k] = q[k] + f * (c[k] - q[k]) / 255;
      q[k] = static_cast<uint8_t>(std::clamp(c[k], 0, 255));
    }
  }
#endif
}

static void SolidStreak(uint8_t* row, int width, const uint8_t* src, int x, int dir, int n,
                        int dec) {
  for (int p = x; n > 0 && p >= 0 && p < width; p += dir, n -= dec)
    std::copy(src, src + 4, row + p * 4);
}

bool WindFilter(imaging::Raster* d, const imaging::Raster* s, int step, int direction, bool gale) {
  if (!SameRgbaPair(d, s)) return false;
  const int dir = direction == kWindLeft ? -1 : 1, width = s->width;
  const std::vector<uint64_t> before = DrawsBefore(s, [&](int y) { return 2 * OpaqueIn(s, y); });
  const uint32_t first = base::RandomState();
  base::Progress().Start();
  ForRows(s->height, width, [&](int y0, int y1) {
    RandomStream random(SkipRandom(first, before[y0]));
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x < width; ++x) {
        const uint8_t* src = in + x * 4;
        if (src[3] == 0) continue;
        const int f = random.Scaled(255);
        const int dec = std::max(1, random.Scaled(step));
        if (gale)
          SolidStreak(out, width, src, x, dir, f - 50, dec);
        else
          FadingStreak(out, width, src, x, dir, f, dec);
      }
    }
  }, true);
  base::SeedRandom(SkipRandom(first, before[s->height]));
  base::Progress().Stop();
  return true;
}

namespace {

struct Jitter {
  int q;
  int h;
  Jitter(int length, int jitter) : q(length * jitter / 100), h(q / 2) {}
  int Around(RandomStream& r, int v, int limit) const {
    return std::clamp(r.Scaled(q) + v - h, 0, limit - 1);
  }
};

// Strokes of source row y reach at most `margin` rows away from it. Each
// band of destination rows replays, in order, every source row whose strokes
// can reach it, drawing clipped to the band; a pixel's last stroke is then
// the same as in one sequential run.
template <class Row>
void BandedStrokes(const imaging::Raster* s, const std::vector<uint64_t>& before, int margin,
                   Row row) {
  const int height = s->height;
  const int bandHeight = std::max({64, 4 * margin, (height + par::CoreBudget() - 1) / par::CoreBudget()});
  const int bands = (height + bandHeight - 1) / bandHeight;
  ForBands(bands, [&](int band) {
    const int b0 = band * bandHeight, b1 = std::min(height, b0 + bandHeight);
    const int first = std::max(0, b0 - margin), last = std::min(height - 1, b1 - 1 + margin);
    RandomStream random(SkipRandom(10, before[first]));
    for (int y = first; y <= last; ++y) row(random, y, b0, b1 - b0);
  }, true);
  base::SeedRandom(SkipRandom(10, before[height]));
}

}  // namespace

bool SketchFilter(imaging::Raster* d, const imaging::Raster* s, int length, int jitter) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height, L = length;
  const Jitter j(length, jitter);
  const std::vector<uint64_t> before = DrawsBefore(s, [&](int) { return uint64_t(width) + 1; });
  base::Progress().Start();
  BandedStrokes(s, before, std::abs(L) + j.q + 6, [&](RandomStream& r, int y, int top, int rows) {
    const int yr = j.Around(r, y, height);
    const uint8_t* in = s->row(y);
    for (int x = 0; x < width; ++x) {
      const int xr = j.Around(r, x, width);
      const uint8_t* src = in + x * 4;
      if (src[3] != 0) DiagonalLine(d, xr, yr, xr + L, yr - L, WordAt(src), 0, top, width, rows);
    }
  });
  base::Progress().Stop();
  return true;
}

bool CrossHatchFilter(imaging::Raster* d, const imaging::Raster* s, int length, int jitter) {
  if (!SameRgbaPair(d, s)) return false;
  const int width = s->width, height = s->height, L = length;
  const Jitter j(length, jitter);
  const std::vector<uint64_t> before =
      DrawsBefore(s, [&](int y) { return 1 + uint64_t(width) + 2 * OpaqueIn(s, y); });
  base::Progress().Start();
  BandedStrokes(s, before, std::abs(L) + j.q + 6, [&](RandomStream& r, int y, int top, int rows) {
    int yc = j.Around(r, y, height);
    const uint8_t* in = s->row(y);
    for (int x = 0; x < width; ++x) {
      const int xr = j.Around(r, x, width);
      const uint8_t* src = in + x * 4;
      if (src[3] == 0) continue;
      const uint32_t word = WordAt(src);
      DiagonalLine(d, xr - L, yc + L, xr + L, yc - L, word, 0, top, width, rows);
      const int fx = std::clamp(r.Scaled(10) + x - 5, 0, width - 1);
      yc = std::clamp(r.Scaled(10) + y - 5, 0, height - 1);
      DiagonalLine(d, fx + L, yc + L, fx - L, yc - L, word, 0, top, width, rows);
    }
  });
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
