/*
 * Makes, reads and compares the test pictures. Get and Set work out byte addresses themselves, so
 * the tests do not lean on the library's pixel access, and the other helpers are built on them.
 * They take four bytes a pixel, so rasters of another depth do not belong here.
 */
#include "tests/adjust/fixtures.h"

#include <cstdio>
#include <random>

namespace fx {

const base::Size kSizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {6, 2}, {2, 7}, {17, 13}, {300, 260}};
const int kSizeCount = sizeof kSizes / sizeof kSizes[0];

uint32_t Get(const imaging::Raster* r, int x, int y) {
  if (x < 0 || y < 0 || x >= r->width || y >= r->height) return 0;
  // Rows are stored from the bottom up: in a picture 3 high, y = 0 is the last stored row, 2, and
  // y = 2 is row 0.
  const uint8_t* p = r->bits + size_t(r->height - 1 - y) * r->rowBytes + size_t(x) * 4;
  return Word(p[0], p[1], p[2], p[3]);
}

// Unlike Get it has no range check: x and y must lie inside the picture.
void Set(imaging::Raster* r, int x, int y, uint32_t w) {
  uint8_t* p = r->bits + size_t(r->height - 1 - y) * r->rowBytes + size_t(x) * 4;
  for (int c = 0; c < 4; ++c) p[c] = Ch(w, c);
}

imaging::RasterPtr RandomImage(int w, int h, uint32_t seed, bool mixedAlpha) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  std::mt19937 gen(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = gen();
      const int kind = mixedAlpha ? int(gen() % 6) : 5;
      // Kind 0 is transparent, kind 1 gets an alpha of 1..255, kinds 2 to 5 are opaque. The number
      // of draws depends on the kind, so one seed gives different colours with and without
      // mixedAlpha.
      const int a = kind == 0 ? 0 : kind == 1 ? int(gen() % 255) + 1 : 255;
      Set(r.get(), x, y, (v & 0xFFFFFF) | uint32_t(a) << 24);
    }
  return r;
}

imaging::RasterPtr Uniform(int w, int h, uint32_t word) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Set(r.get(), x, y, word);
  return r;
}

imaging::RasterPtr Copy(const imaging::Raster* r) {
  return imaging::RasterPtr(imaging::BackupDIB(r));
}

std::string Difference(const imaging::Raster* a, const imaging::Raster* b) {
  if (a->width != b->width || a->height != b->height) return "sizes differ";
  // Goes row by row from the top and stops at the first difference. Colour bytes under alpha 0
  // count as well.
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (Get(a, x, y) != Get(b, x, y)) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%dx%d: at (%d,%d) %08x != %08x", a->width, a->height, x,
                      y, Get(a, x, y), Get(b, x, y));
        return buf;
      }
  return {};
}

}  // namespace fx
