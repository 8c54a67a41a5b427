#include "adjust/strokes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "adjust/diagonal.h"
#include "adjust/random_stream.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "base/random.h"
#include "imaging/raster.h"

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
static std::vector<uint64_t> DrawsBefore(const Raster* s, PerRow perRow) {
  std::vector<uint64_t> count(s->height + 1, 0);
  ForRows(s->height, s->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) count[y + 1] = perRow(y);
  }, false);
  for (int y = 0; y < s->height; ++y) count[y + 1] += count[y];
  return count;
}

static uint64_t OpaqueIn(const Raster* s, int y) {
  const uint8_t* p = s->row(y);
  uint64_t n = 0;
  for (int x = 0; x < s->width; ++x, p += 4) n += p[3] != 0;
  return n;
}

namespace {

// Fade[f][diff + 255] = f x diff / 255 truncated toward zero, for every
// strength f and channel difference: a step costs four look-ups instead of
// eight multiplications.
struct FadeTable {
  int16_t v[256][511];
  FadeTable() {
    for (int f = 0; f < 256; ++f)
      for (int diff = -255; diff <= 255; ++diff) v[f][diff + 255] = static_cast<int16_t>(f * diff / 255);
  }
};
const FadeTable& Fade() {
  static const FadeTable table;
  return table;
}

// One fading streak of a row: its next position, remaining strength and
// running colour.
struct Streak {
  int p, f, dec;
  int c[4];
};

// The fading streaks of one row. One after another, each streak's steps
// form a long dependency chain; instead, the streak of pixel x takes its
// k-th step at time 2x + k. Streaks met at one time are at different
// positions, and at every position the streaks still arrive in the order
// of their pixels (the later pixel's streak reaches it later), so each step
// reads exactly the value the sequential order leaves there, while the
// active streaks' chains run side by side.
class FadingRow {
 public:
  explicit FadingRow(int width) { active_.reserve(width > 256 ? 256 : width); }

  // starts[i]: a streak (x, f, dec) in pixel order.
  void Run(uint8_t* row, const uint8_t* in, int width, int dir, const std::vector<Streak>& starts) {
    active_.clear();
    size_t next = 0;
    for (int64_t t = 0; next < starts.size() || !active_.empty(); ++t) {
      while (next < starts.size() && 2 * int64_t(starts[next].p) == t) {
        Streak s = starts[next++];
        const uint8_t* src = in + s.p * 4;
        for (int c = 0; c < 4; ++c) s.c[c] = src[c];
        active_.push_back(s);
      }
      for (size_t i = 0; i < active_.size();) {
        Streak& s = active_[i];
        uint8_t* q = row + s.p * 4;
        const int16_t* fade = Fade().v[s.f] + 255;
        for (int c = 0; c < 4; ++c) {
          s.c[c] = q[c] + fade[s.c[c] - q[c]];
          q[c] = static_cast<uint8_t>(s.c[c]);
        }
        s.p += dir;
        s.f -= s.dec;
        if (s.f > 0 && s.p >= 0 && s.p < width) {
          ++i;
        } else {
          s = active_.back();
          active_.pop_back();
        }
      }
    }
  }

 private:
  std::vector<Streak> active_;
};

}  // namespace

static void SolidStreak(uint8_t* row, int width, const uint8_t* src, int x, int dir, int n,
                        int dec) {
  for (int p = x; n > 0 && p >= 0 && p < width; p += dir, n -= dec)
    std::copy(src, src + 4, row + p * 4);
}

bool WindFilter(Raster* d, const Raster* s, int step, int direction, bool gale) {
  if (!SameRgbaPair(d, s)) return false;
  const int dir = direction == kWindLeft ? -1 : 1, width = s->width;
  const std::vector<uint64_t> before = DrawsBefore(s, [&](int y) { return 2 * OpaqueIn(s, y); });
  const uint32_t first = base::RandomState();
  base::Progress().Start();
  ForRows(s->height, width, [&](int y0, int y1) {
    RandomStream random(SkipRandom(first, before[y0]));
    FadingRow fading(width);
    std::vector<Streak> starts;
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      starts.clear();
      for (int x = 0; x < width; ++x) {
        const uint8_t* src = in + x * 4;
        if (src[3] == 0) continue;
        const int f = random.Scaled(255);
        const int dec = std::max(1, random.Scaled(step));
        if (gale)
          SolidStreak(out, width, src, x, dir, f - 50, dec);
        else if (f > 0)
          starts.push_back({x, f, dec, {}});
      }
      if (!gale) fading.Run(out, in, width, dir, starts);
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
void BandedStrokes(const Raster* s, const std::vector<uint64_t>& before, int margin,
                   Row row) {
  const int height = s->height;
  const int bandHeight = std::max({64, 4 * margin, (height + CoreCount() - 1) / CoreCount()});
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

bool SketchFilter(Raster* d, const Raster* s, int length, int jitter) {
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

bool CrossHatchFilter(Raster* d, const Raster* s, int length, int jitter) {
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
