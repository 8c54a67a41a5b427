#include "adjust/strokes.h"

#include <algorithm>

#include "adjust/draw.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "base/random.h"
#include "imaging/raster.h"

namespace adjust {

// rand x k / 32767 in integers, in that order.
static int Draw(int k) { return static_cast<int>(int64_t(base::Random()) * k / 32767); }

static void FadingStreak(Raster* d, const uint8_t* src, int x, int y, int dir, int f, int dec) {
  int run[4] = {src[0], src[1], src[2], src[3]};
  uint8_t* row = d->row(y);
  for (int p = x; f > 0 && p >= 0 && p < d->width; p += dir, f -= dec) {
    uint8_t* q = row + p * 4;
    for (int c = 0; c < 4; ++c) {
      run[c] = q[c] + f * (run[c] - q[c]) / 255;
      q[c] = static_cast<uint8_t>(run[c]);
    }
  }
}

static void SolidStreak(Raster* d, const uint8_t* src, int x, int y, int dir, int n, int dec) {
  uint8_t* row = d->row(y);
  for (int p = x; n > 0 && p >= 0 && p < d->width; p += dir, n -= dec)
    std::copy(src, src + 4, row + p * 4);
}

bool WindFilter(Raster* d, const Raster* s, int step, int direction, bool gale) {
  if (!SameRgbaPair(d, s)) return false;
  const int dir = direction == kWindLeft ? -1 : 1;
  base::Progress().Start();
  SequentialProgress progress(s->height);
  for (int y = 0; y < s->height; ++y) {
    const uint8_t* in = s->row(y);
    for (int x = 0; x < s->width; ++x) {
      const uint8_t* src = in + x * 4;
      if (src[3] == 0) continue;
      const int f = Draw(255);
      const int dec = std::max(1, Draw(step));
      if (gale)
        SolidStreak(d, src, x, y, dir, f - 50, dec);
      else
        FadingStreak(d, src, x, y, dir, f, dec);
    }
    progress.Done(y);
  }
  base::Progress().Stop();
  return true;
}

namespace {
struct Jitter {
  int q;
  int h;
  Jitter(int length, int jitter) : q(length * jitter / 100), h(q / 2) {}
  int Around(int v, int limit) const { return std::clamp(Draw(q) + v - h, 0, limit - 1); }
};
}  // namespace

bool SketchFilter(Raster* d, const Raster* s, int length, int jitter) {
  if (!SameRgbaPair(d, s)) return false;
  base::SeedRandom(10);
  const int width = s->width, height = s->height;
  const Jitter j(length, jitter);
  base::Progress().Start();
  SequentialProgress progress(height);
  for (int y = 0; y < height; ++y) {
    const int yr = j.Around(y, height);
    const uint8_t* in = s->row(y);
    for (int x = 0; x < width; ++x) {
      const int xr = j.Around(x, width);
      const uint8_t* src = in + x * 4;
      if (src[3] != 0)
        SetLine(d, xr, yr, xr + length, yr - length, WordAt(src), 0, 0, width, height);
    }
    progress.Done(y);
  }
  base::Progress().Stop();
  return true;
}

bool CrossHatchFilter(Raster* d, const Raster* s, int length, int jitter) {
  if (!SameRgbaPair(d, s)) return false;
  base::SeedRandom(10);
  const int width = s->width, height = s->height, L = length;
  const Jitter j(length, jitter);
  base::Progress().Start();
  SequentialProgress progress(height);
  for (int y = 0; y < height; ++y) {
    int yc = j.Around(y, height);
    const uint8_t* in = s->row(y);
    for (int x = 0; x < width; ++x) {
      const int xr = j.Around(x, width);
      const uint8_t* src = in + x * 4;
      if (src[3] == 0) continue;
      const uint32_t word = WordAt(src);
      SetLine(d, xr - L, yc + L, xr + L, yc - L, word, 0, 0, width, height);
      const int fx = std::clamp(Draw(10) + x - 5, 0, width - 1);
      yc = std::clamp(Draw(10) + y - 5, 0, height - 1);
      SetLine(d, fx + L, yc + L, fx - L, yc - L, word, 0, 0, width, height);
    }
    progress.Done(y);
  }
  base::Progress().Stop();
  return true;
}

}  // namespace adjust
