// Helpers of the imaging tests: random rasters and pixel comparisons.
#pragma once

#include <cstdint>
#include <random>

#include "imaging/pixel.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"

namespace rt {

// Fills every byte of the pixel memory; alpha takes values from `alphas`
// when given (so tests hit 0, 255 and values between).
inline void Randomise(imaging::Raster* r, std::mt19937& rng, bool mixAlpha = true) {
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      uint8_t* p = r->pixel(x, y);
      for (int k = 0; k < r->bytesPerPixel(); ++k) p[k] = uint8_t(byte(rng));
      if (mixAlpha && r->hasAlpha()) {
        const int c = pick(rng);
        const uint8_t a = c == 0 ? 0 : c == 1 ? 255 : p[3];
        p[3] = a;
        if (r->bitsPerPixel == 40) p[4] = a;
      }
    }
}

inline imaging::RasterPtr RandomRaster(int w, int h, int bpp, uint32_t seed, bool mixAlpha = true) {
  std::mt19937 rng(seed);
  imaging::RasterPtr r(imaging::NewRaster(w, h, bpp));
  Randomise(r.get(), rng, mixAlpha);
  return r;
}

inline uint32_t Word(const imaging::Raster* r, int x, int y) {
  return imaging::GetMyPixel(r, x, y);
}

inline void SetWord(imaging::Raster* r, int x, int y, uint32_t w) {
  imaging::pix::StoreAny(r->pixel(x, y), r->bitsPerPixel, imaging::pix::FromWord(w));
}

// Whole-raster pixel equality (kind and pixel words).
inline bool SamePixels(const imaging::Raster* a, const imaging::Raster* b) {
  if (a->width != b->width || a->height != b->height) return false;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (Word(a, x, y) != Word(b, x, y)) return false;
  return true;
}

// Equal as seen: pixel words equal, or both fully transparent.
inline bool SameLook(const imaging::Raster* a, const imaging::Raster* b) {
  if (a->width != b->width || a->height != b->height) return false;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x) {
      const uint32_t p = Word(a, x, y), q = Word(b, x, y);
      if (p != q && ((p >> 24) || (q >> 24))) return false;
    }
  return true;
}

}  // namespace rt
