/*
 * Recolours the pixels of an RGBA raster one by one. Brightness, RGB and contrast changes first
 * become 256-entry tables, and contrast has to scan the whole source before its tables can be
 * built. The HLS shift depends on all three channels together, so it converts whole colours and
 * caches the results. Rows are handled in bands that share only read-only tables and settings,
 * except for the scan's result, which is locked.
 */
#include "adjust/colour_adjust.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "adjust/colour_space.h"
#include "adjust/rows.h"
#include "imaging/raster.h"

namespace adjust {

using Table = std::array<uint8_t, 256>;

static uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

static Table AddTable(int amount) {
  Table t;
  for (int i = 0; i < 256; ++i) t[i] = Clamp8(i + amount);
  return t;
}

// Maps B, G, R of every pixel with alpha != 0 through per-channel tables.
static void MapChannels(const imaging::Raster* s, imaging::Raster* d, const Table& b,
                        const Table& g, const Table& r) {
  ForRows(s->height, s->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x < s->width; ++x, in += 4, out += 4) {
        if (in[3] == 0) continue;
        out[0] = b[in[0]];
        out[1] = g[in[1]];
        out[2] = r[in[2]];
        out[3] = in[3];
      }
    }
  }, false);
}

bool AdjustBrightness(const imaging::Raster* source, imaging::Raster* destination, int amount) {
  if (!SameRgbaPair(source, destination)) return false;
  const Table t = AddTable(amount);
  MapChannels(source, destination, t, t, t);
  return true;
}

bool AdjustRgb(const imaging::Raster* source, imaging::Raster* destination, int red, int green,
               int blue) {
  if (!SameRgbaPair(source, destination)) return false;
  // MapChannels takes its tables in memory order B, G, R, the reverse of this function's
  // parameters.
  MapChannels(source, destination, AddTable(blue), AddTable(green), AddTable(red));
  return true;
}

namespace {
// Starts out empty with min above max, so the first value seen sets both ends and merging a band
// without visible pixels changes nothing.
struct Ranges {
  int min[3] = {255, 255, 255};  // memory order B, G, R
  int max[3] = {0, 0, 0};
  bool midTone = false;
};
}  // namespace

static void Merge(Ranges* all, const Ranges& part) {
  for (int c = 0; c < 3; ++c) {
    all->min[c] = std::min(all->min[c], part.min[c]);
    all->max[c] = std::max(all->max[c], part.max[c]);
  }
  all->midTone = all->midTone || part.midTone;
}

// Each band collects into its own part and takes the lock once at its end, so the pixel loop runs
// unlocked. Bands may finish in any order because minimum, maximum and OR do not depend on it.
// Without a visible pixel midTone stays false, and ContrastTables declines.
static Ranges ScanRanges(const imaging::Raster* s) {
  Ranges all;
  std::mutex lock;
  ForRows(s->height, s->width, [&](int y0, int y1) {
    Ranges part;
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      for (int x = 0; x < s->width; ++x, in += 4) {
        if (in[3] == 0) continue;
        for (int c = 0; c < 3; ++c) {
          part.min[c] = std::min<int>(part.min[c], in[c]);
          part.max[c] = std::max<int>(part.max[c], in[c]);
          part.midTone = part.midTone || (in[c] != 0 && in[c] != 255);
        }
      }
    }
    std::lock_guard<std::mutex> hold(lock);
    Merge(&all, part);
  }, false);
  return all;
}

// The contrast tables of memory channels B, G, R; false when contrast
// declines.
static bool ContrastTables(const imaging::Raster* source, int k, Table (&t)[3]) {
  // Every reason to decline is checked before t is touched, because AdjustBrightnessContrast
  // relies on its identity tables surviving a refusal.
  const Ranges r = ScanRanges(source);
  // A negative k can make the new ends cross: range 100..120 with k = -15 would become 115..105.
  for (int c = 2; c >= 0; --c)  // R, then G, then B
    if (r.min[c] - k > r.max[c] + k) return false;
  if (!r.midTone) return false;
  // A flat channel would make the divisor d below zero.
  for (int c = 0; c < 3; ++c)
    if (r.min[c] == r.max[c]) return false;
  for (int c = 0; c < 3; ++c) {
    // The old width d is scaled to the new width n: range 50..200 with k = 20 has d = 150 and n =
    // 190, so 50 becomes 30, 125 stays 125 and 200 becomes 220.
    const int n = (r.max[c] + k) - (r.min[c] - k), d = r.max[c] - r.min[c];
    for (int v = 0; v < 256; ++v) {
      // Values outside the scanned range never occur; keep them defined.
      const int x = std::clamp(v, r.min[c], r.max[c]);
      t[c][v] = Clamp8((x - r.min[c]) * n / d + (r.min[c] - k));
    }
  }
  return true;
}

bool AdjustContrast(const imaging::Raster* source, imaging::Raster* destination, int k) {
  if (!SameRgbaPair(source, destination)) return false;
  Table t[3];
  if (!ContrastTables(source, k, t)) return false;
  MapChannels(source, destination, t[0], t[1], t[2]);
  return true;
}

namespace {
// Remembers recent conversions: photographs repeat colours, and a
// conversion pair costs far more than a look-up. Entry: colour word in the
// high half, result in the low half; the top bit marks an empty slot.
class HlsMemo {
 public:
  HlsMemo(int dh, int dl, int ds) : dh_(dh), dl_(dl), ds_(ds), slots_(kSlots, kEmpty) {}
  uint32_t Shift(uint32_t colour) {
    // The top 12 bits of the wrapped product pick the slot, and a different colour landing there
    // replaces the old entry, so the table never grows. The 24-bit words from AdjustHls cannot
    // match an empty slot, whose high half has bit 31 set.
    uint64_t& slot = slots_[(colour * 2654435761u) >> (32 - kBits)];
    if ((slot >> 32) == colour) return static_cast<uint32_t>(slot);
    const Hls c = RgbToHls(colour);
    // The remainder keeps its sign, so hue 10 shifted by -30 passes -20, which HlsToRgb accepts.
    const uint32_t w = HlsToRgb((c.hue + dh_) % 360, std::clamp(c.lightness + dl_, 0, 1000),
                                std::clamp(c.saturation + ds_, 0, 1000));
    slot = uint64_t(colour) << 32 | w;
    return w;
  }

 private:
  static constexpr int kBits = 12, kSlots = 1 << kBits;
  static constexpr uint64_t kEmpty = uint64_t(1) << 63;
  int dh_, dl_, ds_;
  std::vector<uint64_t> slots_;
};
}  // namespace

bool AdjustHls(const imaging::Raster* source, imaging::Raster* destination, int dh, int dl,
               int ds) {
  if (!SameRgbaPair(source, destination)) return false;
  ForRows(source->height, source->width, [&](int y0, int y1) {
    // One memo per band, since Shift writes to its slots without a lock.
    HlsMemo memo(dh, dl, ds);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = source->row(y);
      uint8_t* out = destination->row(y);
      for (int x = 0; x < source->width; ++x, in += 4, out += 4) {
        if (in[3] == 0) continue;
        const uint32_t w = memo.Shift(in[2] | in[1] << 8 | in[0] << 16);
        out[0] = (w >> 16) & 255;
        out[1] = (w >> 8) & 255;
        out[2] = w & 255;
        out[3] = in[3];
      }
    }
  }, false);
  return true;
}

// Contrast then brightness compose into one table per channel: the pair
// runs as one pass without temporary copies.
bool AdjustBrightnessContrast(const imaging::Raster* source, imaging::Raster* destination, int b,
                              int k, bool alwaysWrite) {
  if (!SameRgbaPair(source, destination)) return false;
  const bool brighten = b != 0 || alwaysWrite;
  // Zero contrast skips the scan; if brightness is 0 as well and alwaysWrite is off, this succeeds
  // without writing.
  if (k == 0) return brighten ? AdjustBrightness(source, destination, b) : true;
  Table t[3];
  for (auto& table : t)
    for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(v);
  ContrastTables(source, k, t);  // declining leaves the identity
  if (brighten) {
    const Table add = AddTable(b);
    // Running each contrast result through the brightness table keeps the clamping of two separate
    // passes: a contrast result of 280 is held at 255, and b = -20 then gives 235.
    for (auto& table : t)
      for (auto& v : table) v = add[v];
    MapChannels(source, destination, t[0], t[1], t[2]);
    return true;
  }
  // Contrast alone hands over a whole copy: transparent pixels too.
  ForRows(source->height, source->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = source->row(y);
      uint8_t* out = destination->row(y);
      for (int x = 0; x < source->width; ++x, in += 4, out += 4) {
        const bool opaque = in[3] != 0;
        out[0] = opaque ? t[0][in[0]] : in[0];
        out[1] = opaque ? t[1][in[1]] : in[1];
        out[2] = opaque ? t[2][in[2]] : in[2];
        out[3] = in[3];
      }
    }
  }, false);
  return true;
}

}  // namespace adjust
