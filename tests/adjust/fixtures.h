// Test pictures and literal pixel access for the adjust suite.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"

namespace fx {

// Pixel word (alpha 24-31, R 16-23, G 8-15, B 0-7) at (x, y), y = 0 top;
// 0 outside. Literal address arithmetic on the bottom-up block.
uint32_t Get(const imaging::Raster* r, int x, int y);
void Set(imaging::Raster* r, int x, int y, uint32_t word);
inline int Ch(uint32_t word, int c) { return (word >> (8 * c)) & 255; }  // 0 B, 1 G, 2 R, 3 A
inline uint32_t Word(int b, int g, int r, int a) {
  return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24;
}

// Random RGBA picture: about a sixth of the pixels transparent (with random
// colour bytes), a sixth half-transparent, the rest opaque; all opaque when
// not mixed.
imaging::RasterPtr RandomImage(int w, int h, uint32_t seed, bool mixedAlpha = true);
// A w x h picture of one pixel word.
imaging::RasterPtr Uniform(int w, int h, uint32_t word);
imaging::RasterPtr Copy(const imaging::Raster* r);

// Empty when the pixels of both rasters are equal, else the first
// difference.
std::string Difference(const imaging::Raster* a, const imaging::Raster* b);

// The picture sizes every reference comparison runs over; the last ones are
// large enough to run on several threads.
extern const base::Size kSizes[];
extern const int kSizeCount;

}  // namespace fx
