/*
 * Plain pixel-by-pixel models of the adjustment filters, giving results that other implementations
 * can be compared with. They read and write mostly through Get and Set, where channel 0 is blue, 1
 * green, 2 red and 3 alpha, and the window filters share Tap, Sum3 and Relief. Argument order
 * varies: the tone functions up to Hls take the source first, most others the destination. The
 * random filters depend on the exact sequence of base::Random calls; Sketch and CrossHatch seed it
 * themselves, while Fragments and Wind continue from the state the caller left.
 */
#include "tests/adjust/reference.h"

#include <algorithm>
#include <vector>

#include "adjust/colour_space.h"
#include "base/random.h"
#include "imaging/blit.h"
#include "tests/adjust/fixtures.h"

using fx::Ch;
using fx::Get;
using fx::Set;
using fx::Word;

namespace ref {

static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
static bool Inside(const imaging::Raster* r, int x, int y) {
  return x >= 0 && y >= 0 && x < r->width && y < r->height;
}

// Opaque here means any alpha but 0. Fully transparent source pixels are skipped, so d keeps
// whatever it held there, and callers have to fill it beforehand if that matters.
template <class F>
static void ForOpaque(const imaging::Raster* s, imaging::Raster* d, F f) {
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      if (Ch(p, 3) != 0) Set(d, x, y, f(p));
    }
}

void Brightness(const imaging::Raster* s, imaging::Raster* d, int k) {
  ForOpaque(s, d, [k](uint32_t p) {
    return Word(Clamp(Ch(p, 0) + k, 0, 255), Clamp(Ch(p, 1) + k, 0, 255), Clamp(Ch(p, 2) + k, 0, 255), Ch(p, 3));
  });
}

void Rgb(const imaging::Raster* s, imaging::Raster* d, int r, int g, int b) {
  ForOpaque(s, d, [=](uint32_t p) {
    return Word(Clamp(Ch(p, 0) + b, 0, 255), Clamp(Ch(p, 1) + g, 0, 255), Clamp(Ch(p, 2) + r, 0, 255), Ch(p, 3));
  });
}

// Stretches each channel's range mn..mx to mn - k..mx + k. With mn = 50, mx = 150 and k = 10, N is
// 120 and D is 100, so 50 becomes 40, 100 stays 100 and 150 becomes 160. On false, d has not been
// touched.
bool Contrast(const imaging::Raster* s, imaging::Raster* d, int k) {
  int mn[3] = {255, 255, 255}, mx[3] = {0, 0, 0};
  bool mid = false;
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      if (Ch(p, 3) == 0) continue;
      for (int c = 0; c < 3; ++c) {
        mn[c] = std::min(mn[c], Ch(p, c));
        mx[c] = std::max(mx[c], Ch(p, c));
        if (Ch(p, c) > 0 && Ch(p, c) < 255) mid = true;
      }
    }
  // A negative k can turn the range inside out: 50..150 with k = -60 would become 110..90, which
  // is refused.
  for (int c = 2; c >= 0; --c)
    if (mn[c] - k > mx[c] + k) return false;
  // A picture whose colour values are all 0 or 255 is left alone. This also stops a fully
  // transparent one, whose mn and mx keep their starting values, when k is large enough to pass
  // the test above.
  if (!mid) return false;
  // A flat channel would make D zero in the division below.
  for (int c = 0; c < 3; ++c)
    if (mn[c] == mx[c]) return false;
  ForOpaque(s, d, [&](uint32_t p) {
    int v[3];
    for (int c = 0; c < 3; ++c) {
      const int N = (mx[c] + k) - (mn[c] - k), D = mx[c] - mn[c];
      v[c] = Clamp((Ch(p, c) - mn[c]) * N / D + (mn[c] - k), 0, 255);
    }
    return Word(v[0], v[1], v[2], Ch(p, 3));
  });
  return true;
}

void BrightnessContrast(const imaging::Raster* s, imaging::Raster* d, int b, int k,
                        bool alwaysWrite) {
  // Contrast comes before brightness. t2 starts as a backup of t1, so if Contrast refuses, the
  // next step still finds the source picture in it. With b and k both 0 and alwaysWrite false, d
  // is not written.
  imaging::RasterPtr t1(imaging::BackupDIB(s)), t2(imaging::BackupDIB(t1.get()));
  if (k != 0) Contrast(t1.get(), t2.get(), k);
  if (b != 0 || alwaysWrite)
    Brightness(k != 0 ? t2.get() : t1.get(), d, b);
  else if (k != 0)
    imaging::CopyDIB(d, t2.get());
}

void Hls(const imaging::Raster* s, imaging::Raster* d, int dh, int dl, int ds) {
  ForOpaque(s, d, [=](uint32_t p) {
    // The colour functions take red in the low byte and blue in the third, hence the reordering
    // here and again on the way back.
    const adjust::Hls c = adjust::RgbToHls(Ch(p, 2) | Ch(p, 1) << 8 | Ch(p, 0) << 16);
    const uint32_t w = adjust::HlsToRgb((c.hue + dh) % 360, Clamp(c.lightness + dl, 0, 1000),
                                        Clamp(c.saturation + ds, 0, 1000));
    return Word((w >> 16) & 255, (w >> 8) & 255, w & 255, Ch(p, 3));
  });
}

// Channel c of the window position, or of the centre when it lies outside.
static int Tap(const imaging::Raster* s, int x, int y, int dx, int dy, int c) {
  // This is not edge replication: at (0, 0) the offset (-1, 1) yields pixel (0, 0), not (0, 1).
  return Inside(s, x + dx, y + dy) ? Ch(Get(s, x + dx, y + dy), c) : Ch(Get(s, x, y), c);
}

void Blur(imaging::Raster* d, const imaging::Raster* s, int a) {
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      int out[4];
      for (int c = 0; c < 4; ++c) {
        int S = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) S += (dx == 0 && dy == 0 ? 8 : 1) * Tap(s, x, y, dx, dy, c);
        const int p = Ch(Get(s, x, y), c);
        // The weights add up to 24 + 8 = 32, hence the shift by 5. The last shift rounds down, not
        // towards zero: with a = 1, a mean one below p gives -1 >> 8 = -1 and lowers p, while one
        // above gives 0.
        out[c] = p + ((((S >> 5) - p) * a) >> 8);
      }
      Set(d, x, y, Word(out[0], out[1], out[2], out[3]));
    }
}

// Weighted 3 x 3 sum (weights top row first); addCentre: a position outside
// adds the centre value with weight +1, otherwise it counts as the centre.
static int Sum3(const imaging::Raster* s, int x, int y, const int* w, int c, bool addCentre) {
  int S = 0;
  for (int i = 0; i < 9; ++i) {
    const int dx = i % 3 - 1, dy = i / 3 - 1;
    // With addCentre the weight of an outside position is ignored, even if it is 0 or negative.
    if (!Inside(s, x + dx, y + dy) && addCentre)
      S += Ch(Get(s, x, y), c);
    else
      S += w[i] * Tap(s, x, y, dx, dy, c);
  }
  return S;
}

void Sharpen(imaging::Raster* d, const imaging::Raster* s, int a) {
  const int k[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      int out[4];
      for (int c = 0; c < 4; ++c) {
        // The clamp has to come before the blend. For p = 200 among neighbours of 100 the sum is
        // 1000 - 400 = 600, cut to 255, and a = 128 gives 200 + (128 * 55 >> 8) = 227; the uncut
        // sum would give 400.
        const int S = Clamp(Sum3(s, x, y, k, c, false), 0, 255), p = Ch(Get(s, x, y), c);
        out[c] = p + ((a * (S - p)) >> 8);
      }
      Set(d, x, y, Word(out[0], out[1], out[2], out[3]));
    }
}

void UnsharpMask(imaging::Raster* d, const imaging::Raster* s, int a) {
  const double dd = (100 - a) * 0.003 + 0.6;
  // v - w is 1, so flat areas keep their value, apart from rounding. For a = 100, dd is 0.6, v is
  // 3 and w is 2; for a = 50 they are 0.75, 1.5 and 0.5.
  const double v = dd / (2 * dd - 1), w = (1 - dd) / (2 * dd - 1);
  if (s->height < 3) return;
  for (int y = 0; y <= s->height - 3; ++y)
    for (int x = 0; x <= s->width - 3; ++x) {
      int sum[3] = {}, n = 0;
      // The 5 x 5 window is centred on (x + 1, y + 1), not on the pixel written. Outside and
      // transparent positions are left out of the mean.
      for (int yy = y - 1; yy <= y + 3; ++yy)
        for (int xx = x - 1; xx <= x + 3; ++xx) {
          if (!Inside(s, xx, yy) || Ch(Get(s, xx, yy), 3) == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += Ch(Get(s, xx, yy), c);
          ++n;
        }
      const uint32_t p = Get(s, x, y);
      // The window contains the pixel itself, so n = 0 means that p is transparent too; it becomes
      // black with alpha 0.
      int out[3] = {0, 0, 0};
      if (n > 0)
        for (int c = 0; c < 3; ++c) out[c] = Clamp(int(v * Ch(p, c) - w * (sum[c] / n)), 0, 255);
      Set(d, x, y, Word(out[0], out[1], out[2], Ch(p, 3)));
    }
}

// f turns the weighted sum into a channel value. Every pixel is written, transparent ones
// included, with the source alpha.
template <class F>
static void Relief(imaging::Raster* d, const imaging::Raster* s, const int* k, bool addCentre,
                   F f) {
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      int out[3];
      for (int c = 0; c < 3; ++c) out[c] = f(Sum3(s, x, y, k, c, addCentre));
      Set(d, x, y, Word(out[0], out[1], out[2], Ch(p, 3)));
    }
}

void Emboss(imaging::Raster* d, const imaging::Raster* s, int dir) {
  // (minus, plus) positions of each direction, positions 0..8 top row first.
  const int minus[8] = {0, 1, 2, 5, 8, 7, 6, 3}, plus[8] = {8, 7, 6, 4, 0, 1, 2, 5};
  const int i = dir > 7 ? 7 : dir;
  int k[9] = {};
  // Direction 0 gives bottom right minus top left. Direction 3 subtracts the right neighbour from
  // the centre, not from the left neighbour, so plus cannot be derived by mirroring minus.
  k[minus[i]] = -1;
  k[plus[i]] = 1;
  Relief(d, s, k, false, [](int S) { return Clamp(128 + S, 0, 255); });
}

// Each row of weights adds up to 1, so a flat area away from the border keeps its colour.
void ColorEmboss(imaging::Raster* d, const imaging::Raster* s, int dir) {
  static const int k[8][9] = {
      {-1, -1, 0, -1, 1, 1, 0, 1, 1},  {-1, -1, -1, 0, 1, 0, 1, 1, 1},
      {0, -1, -1, 1, 1, -1, 1, 1, 0},  {1, 0, -1, 1, 1, -1, 1, 0, -1},
      {1, 1, 0, 1, 1, -1, 0, -1, -1},  {1, 1, 1, 0, 1, 0, -1, -1, -1},
      {0, 1, 1, -1, 1, 1, -1, -1, 0},  {-1, 0, 1, -1, 1, 1, -1, 0, 1},
  };
  Relief(d, s, k[dir > 7 ? 7 : dir], true, [](int S) { return Clamp(S, 0, 255); });
}

void Outline(imaging::Raster* d, const imaging::Raster* s) {
  // The weights add up to 0, so flat areas turn white. Negative sums are clamped to 0 and turn
  // white as well, so only edges that are brighter towards the bottom left are drawn dark.
  const int k[9] = {0, -1, -2, 1, 0, -1, 2, 1, 0};
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      if (Ch(p, 3) == 0) continue;
      int out[3];
      for (int c = 0; c < 3; ++c) out[c] = 255 - Clamp(Sum3(s, x, y, k, c, false), 0, 255);
      Set(d, x, y, Word(out[0], out[1], out[2], Ch(p, 3)));
    }
}

void Laplacian(imaging::Raster* d, const imaging::Raster* s) {
  const int k[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
  Relief(d, s, k, true, [](int S) { return Clamp(S, -128, 127) + 128; });
}

void Rank(imaging::Raster* d, const imaging::Raster* s, int mode) {
  for (int y = 1; y <= s->height - 2; ++y)
    for (int x = 1; x <= s->width - 2; ++x) {
      std::vector<int> lists[3];
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const uint32_t q = Get(s, x + dx, y + dy);
          if (Ch(q, 3) == 0) continue;
          for (int c = 0; c < 3; ++c) lists[c].push_back(Ch(q, c));
        }
      const uint32_t p = Get(s, x, y);
      if (lists[0].empty()) {  // our choice: the source pixel is kept
        Set(d, x, y, p);
        continue;
      }
      int out[3];
      for (int c = 0; c < 3; ++c) {
        std::sort(lists[c].begin(), lists[c].end());
        const int n = int(lists[c].size());
        // With all nine pixels the median is index 4, the fifth smallest; with eight it is index
        // 3, the lower of the two middle values.
        out[c] = mode == 0 ? lists[c][0] : mode == 1 ? lists[c][n - 1] : lists[c][(n - 1) / 2];
      }
      Set(d, x, y, Word(out[0], out[1], out[2], Ch(p, 3)));
    }
}

void Denoise(imaging::Raster* d, const imaging::Raster* s, int mode) {
  for (int y = 2; y <= s->height - 3; ++y)
    for (int x = 2; x <= s->width - 3; ++x) {
      const int pos[10][2] = {{x - 2, y}, {x - 1, y}, {x, y},     {x + 1, y}, {x + 2, y},
                              {x, y - 2}, {x, y - 1}, {x, y},     {x, y + 1}, {x, y + 2}};
      int out[4];
      for (int c = 0; c < 4; ++c) {
        int q[10];
        for (int i = 0; i < 10; ++i) q[i] = Ch(Get(s, pos[i][0], pos[i][1]), c);
        // Both starting values lie outside 0..255, so the first run always replaces them. Mode 1
        // then keeps the largest minimum of three successive values, other modes the smallest
        // maximum. The centre appears as q[2] and q[7].
        int best = mode == 1 ? -1 : 256;
        for (int r = 0; r < 7; ++r) {
          const int lo = std::min({q[r], q[r + 1], q[r + 2]}), hi = std::max({q[r], q[r + 1], q[r + 2]});
          best = mode == 1 ? std::max(best, lo) : std::min(best, hi);
        }
        out[c] = best;
      }
      Set(d, x, y, Word(out[0], out[1], out[2], out[3]));
    }
}

void Mosaic(imaging::Raster* d, const imaging::Raster* s, int cw, int ch) {
  for (int cy = 0; cy < s->height; cy += ch)
    for (int cx = 0; cx < s->width; cx += cw) {
      long sum[4] = {}, n = 0;
      for (int y = cy; y < cy + ch; ++y)
        for (int x = cx; x < cx + cw; ++x) {
          if (!Inside(s, x, y) || Ch(Get(s, x, y), 3) == 0) continue;
          for (int c = 0; c < 4; ++c) sum[c] += Ch(Get(s, x, y), c);
          ++n;
        }
      // Transparent pixels do not count in the average but are still painted with it: one pixel of
      // alpha 200 beside a transparent one makes both 200. A cell with no visible pixel becomes
      // all zero.
      int avg[4] = {};
      if (n > 0)
        for (int c = 0; c < 4; ++c) avg[c] = int(sum[c] / n);
      for (int y = cy; y < cy + ch; ++y)
        for (int x = cx; x < cx + cw; ++x)
          if (Inside(s, x, y)) Set(d, x, y, Word(avg[0], avg[1], avg[2], avg[3]));
    }
}

void Fragments(imaging::Raster* d, const imaging::Raster* s, int a, uint32_t bg) {
  const int W = s->width, H = s->height, half = a / 2, quarter = half / 2;
  const uint32_t fill = Word((bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
  for (int x = 0; x < W; x += a)
    for (int y = 0; y < H; y += a) {
      // The cell is filled just before its own fragment is drawn, so it also erases what earlier
      // fragments left there. The column-by-column order is therefore part of the result.
      for (int yy = y; yy < y + a; ++yy)
        for (int xx = x; xx < x + a; ++xx)
          if (Inside(d, xx, yy)) Set(d, xx, yy, fill);
      int bw = x + a >= W ? W - x : a;
      int bh = y + a >= H ? H - y : a;
      // With a = 8, half is 4 and quarter 2, so draws from 0 to 32767 shift the fragment by -2 to
      // 2.
      int sx = base::Random() * half / 32767 - quarter + x;
      int sy = base::Random() * half / 32767 - quarter + y;
      if (sx < 0) sx = 0;
      if (sy < 0) sy = 0;
      if (sx > W) sx = W - bw;
      if (sx + bw > W) bw = W - sx;
      if (sy > H) sy = H - bh;
      const int copied = sy + bh > H ? H - sy : bh;
      imaging::BlockCopy(d, sx, sy, bw, copied, s, x, y, 255);  // the raster library's source-over
    }
}

void Wind(imaging::Raster* d, const imaging::Raster* s, int step, int direction, bool gale) {
  const int dir = direction == 1 ? -1 : 1;
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t src = Get(s, x, y);
      if (Ch(src, 3) == 0) continue;
      // A transparent pixel uses no draws, others use two: starting strength, then loss per step.
      // The loss is at least 1, or the loops below would not end. Strength 200 and loss 20 give 10
      // pixels, or 8 with gale, which starts at 150.
      int f = base::Random() * 255 / 32767;
      int dec = base::Random() * step / 32767;
      if (dec < 1) dec = 1;
      if (!gale) {
        int run[4];
        for (int c = 0; c < 4; ++c) run[c] = Ch(src, c);
        for (int p = x; f > 0; p += dir, f -= dec) {
          if (!Inside(s, p, y)) continue;
          // The blend reads d, not s, so streaks drawn earlier in the row show through, and d must
          // hold a picture beforehand.
          const uint32_t q = Get(d, p, y);
          for (int c = 0; c < 4; ++c) run[c] = Ch(q, c) + f * (run[c] - Ch(q, c)) / 255;
          Set(d, p, y, Word(run[0], run[1], run[2], run[3]));
        }
      } else {
        for (int p = x, n = f - 50; n > 0; p += dir, n -= dec)
          if (Inside(s, p, y)) Set(d, p, y, src);
      }
    }
}

// The pixels of a 45-degree line from (x0, y0) with n + 1 steps of (sx, sy).
static void Diagonal(imaging::Raster* d, int x0, int y0, int n, int sx, int sy, uint32_t w) {
  // Clipping is done pixel by pixel, because a line may start outside and enter later.
  for (int i = 0; i <= n; ++i)
    if (Inside(d, x0 + i * sx, y0 + i * sy)) Set(d, x0 + i * sx, y0 + i * sy, w);
}

void Sketch(imaging::Raster* d, const imaging::Raster* s, int L, int J) {
  base::SeedRandom(10);
  const int q = L * J / 100, h = q / 2;
  for (int y = 0; y < s->height; ++y) {
    const int yr = Clamp(q * base::Random() / 32767 + y - h, 0, s->height - 1);
    for (int x = 0; x < s->width; ++x) {
      // The draw is made before the alpha test, so transparent pixels use one too; moving it would
      // shift all later strokes. With L = 10 and J = 50, q is 5 and h is 2, an offset of -2 to 3.
      const int xr = Clamp(q * base::Random() / 32767 + x - h, 0, s->width - 1);
      const uint32_t p = Get(s, x, y);
      if (Ch(p, 3) != 0) Diagonal(d, xr, yr, L, 1, -1, p);  // (xr, yr) to (xr + L, yr - L)
    }
  }
}

void CrossHatch(imaging::Raster* d, const imaging::Raster* s, int L, int J) {
  base::SeedRandom(10);
  const int q = L * J / 100, h = q / 2;
  for (int y = 0; y < s->height; ++y) {
    int yc = q * base::Random() / 32767 + y - h;
    if (yc < 0) yc = 0;
    if (yc > s->height - 1) yc = s->height - 1;
    for (int x = 0; x < s->width; ++x) {
      const int xr = Clamp(q * base::Random() / 32767 + x - h, 0, s->width - 1);
      const uint32_t p = Get(s, x, y);
      if (Ch(p, 3) == 0) continue;
      Diagonal(d, xr - L, yc + L, 2 * L, 1, -1, p);  // to (xr + L, yc - L)
      const int fx = Clamp(base::Random() * 10 / 32767 + x - 5, 0, s->width - 1);
      // yc is redrawn for the second stroke and carried over to the first stroke of the next
      // visible pixel; the value drawn per row serves only until then.
      yc = Clamp(base::Random() * 10 / 32767 + y - 5, 0, s->height - 1);
      Diagonal(d, fx + L, yc + L, 2 * L, -1, -1, p);  // to (fx - L, yc - L)
    }
  }
}

void Grayscale(imaging::Raster* d, const imaging::Raster* s) {
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      const adjust::Hls c = adjust::RgbToHls(Ch(p, 2) | Ch(p, 1) << 8 | Ch(p, 0) << 16);
      // Saturation 0 leaves a grey of the same lightness. Unlike Hls, this also writes transparent
      // pixels.
      const uint32_t g = adjust::HlsToRgb(c.hue, c.lightness, 0);
      Set(d, x, y, Word((g >> 16) & 255, (g >> 8) & 255, g & 255, Ch(p, 3)));
    }
}

void CanvasTexture(imaging::Raster* layer, const imaging::Raster* t) {
  for (int y = 0; y < layer->height; ++y)
    for (int x = 0; x < layer->width; ++x) {
      const uint32_t p = Get(layer, x, y);
      // The texture has 3 bytes per pixel and its bottom row first, so y is flipped; the
      // remainders repeat it across the layer.
      const uint8_t* q = t->bits + size_t(t->height - 1 - y % t->height) * t->rowBytes + (x % t->width) * 3;
      int out[3];
      // The weights add up to 256, so the shift by 8 completes an average: 100 over 200 gives
      // 31200 >> 8 = 121.
      for (int c = 0; c < 3; ++c) out[c] = (200 * Ch(p, c) + 56 * q[c]) >> 8;
      Set(layer, x, y, Word(out[0], out[1], out[2], Ch(p, 3)));
    }
}

imaging::RasterPtr DropShadow(const imaging::Raster* image, int r, uint32_t colour) {
  imaging::RasterPtr out(imaging::NewRGBAPic(image->width + 2 * r, image->height + 2 * r));
  const uint32_t shade = Word((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 0);
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x) {
      long sum = 0;
      for (int yy = y - 2 * r; yy <= y; ++yy)
        for (int xx = x - 2 * r; xx <= x; ++xx)
          if (Inside(image, xx, yy)) sum += Ch(Get(image, xx, yy), 3);
      // The window reaches back 2 * r from (x, y), which moves the shadow r to the right and down.
      // Halving limits it to 127. For an opaque image and r = 2, the last output corner sees one
      // of 25 pixels: 255 / 25 = 10, then 5.
      const int alpha = int(sum / ((2 * r + 1) * (2 * r + 1))) / 2;
      const uint32_t p = Get(image, x, y);
      // Image pixels of alpha 128 or more replace the shadow; weaker ones are dropped, not
      // blended. shade has alpha 0, so the shift can simply be or-ed in.
      Set(out.get(), x, y, Inside(image, x, y) && Ch(p, 3) >= 128 ? p : shade | uint32_t(alpha) << 24);
    }
  return out;
}

void Invert(imaging::Raster* d, const imaging::Raster* s) {
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const uint32_t p = Get(s, x, y);
      Set(d, x, y, Word(255 - Ch(p, 0), 255 - Ch(p, 1), 255 - Ch(p, 2), Ch(p, 3)));
    }
}

}  // namespace ref
