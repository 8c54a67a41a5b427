#include "adjust/colour_adjust.h"

#include <algorithm>
#include <array>
#include <atomic>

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
static void MapChannels(const Raster* s, Raster* d, const Table& b, const Table& g,
                        const Table& r) {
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

bool AdjustBrightness(const Raster* source, Raster* destination, int amount) {
  if (!SameRgbaPair(source, destination)) return false;
  const Table t = AddTable(amount);
  MapChannels(source, destination, t, t, t);
  return true;
}

bool AdjustRgb(const Raster* source, Raster* destination, int red, int green, int blue) {
  if (!SameRgbaPair(source, destination)) return false;
  MapChannels(source, destination, AddTable(blue), AddTable(green), AddTable(red));
  return true;
}

namespace {
struct Ranges {
  int min[3] = {255, 255, 255};  // memory order B, G, R
  int max[3] = {0, 0, 0};
  bool midTone = false;
};
}  // namespace

static Ranges ScanRanges(const Raster* s) {
  Ranges all;
  for (int y = 0; y < s->height; ++y) {
    const uint8_t* in = s->row(y);
    for (int x = 0; x < s->width; ++x, in += 4) {
      if (in[3] == 0) continue;
      for (int c = 0; c < 3; ++c) {
        all.min[c] = std::min<int>(all.min[c], in[c]);
        all.max[c] = std::max<int>(all.max[c], in[c]);
        if (in[c] != 0 && in[c] != 255) all.midTone = true;
      }
    }
  }
  return all;
}

bool AdjustContrast(const Raster* source, Raster* destination, int k) {
  if (!SameRgbaPair(source, destination)) return false;
  const Ranges r = ScanRanges(source);
  for (int c = 2; c >= 0; --c)  // R, then G, then B
    if (r.min[c] - k > r.max[c] + k) return false;
  if (!r.midTone) return false;
  for (int c = 0; c < 3; ++c)
    if (r.min[c] == r.max[c]) return false;
  Table t[3];
  for (int c = 0; c < 3; ++c) {
    const int n = (r.max[c] + k) - (r.min[c] - k), d = r.max[c] - r.min[c];
    for (int v = 0; v < 256; ++v) {
      // Values outside the scanned range never occur; keep them defined.
      const int x = std::clamp(v, r.min[c], r.max[c]);
      t[c][v] = Clamp8((x - r.min[c]) * n / d + (r.min[c] - k));
    }
  }
  MapChannels(source, destination, t[0], t[1], t[2]);
  return true;
}

bool AdjustHls(const Raster* source, Raster* destination, int dh, int dl, int ds) {
  if (!SameRgbaPair(source, destination)) return false;
  ForRows(source->height, source->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = source->row(y);
      uint8_t* out = destination->row(y);
      for (int x = 0; x < source->width; ++x, in += 4, out += 4) {
        if (in[3] == 0) continue;
        const Hls c = RgbToHls(in[2] | in[1] << 8 | in[0] << 16);
        const uint32_t w = HlsToRgb((c.hue + dh) % 360, std::clamp(c.lightness + dl, 0, 1000),
                                    std::clamp(c.saturation + ds, 0, 1000));
        out[0] = (w >> 16) & 255;
        out[1] = (w >> 8) & 255;
        out[2] = w & 255;
        out[3] = in[3];
      }
    }
  }, false);
  return true;
}

bool AdjustBrightnessContrast(const Raster* source, Raster* destination, int b, int k,
                              bool alwaysWrite) {
  if (!SameRgbaPair(source, destination)) return false;
  if (k == 0) {
    if (b != 0 || alwaysWrite) return AdjustBrightness(source, destination, b);
    return true;
  }
  RasterPtr t1(BackupDIB(source));
  RasterPtr t2(t1 ? BackupDIB(t1.get()) : nullptr);
  if (!t2) return false;
  AdjustContrast(t1.get(), t2.get(), k);
  if (b != 0 || alwaysWrite) return AdjustBrightness(t2.get(), destination, b);
  return CopyDIB(destination, t2.get());
}

}  // namespace adjust
