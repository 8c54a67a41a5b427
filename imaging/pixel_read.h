// Reading single pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

namespace imaging {

// Pixel word at (x, y) (y = 0 top) of a 32-bit pixel block; 0 outside.
// Inline: filters read every pixel through it.
inline uint32_t GetAlphaPixel(const uint8_t* bits, int width, int height, int x, int y) {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = bits + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// Pixel word of any raster kind (alpha 255 for RGB); 0 outside.
uint32_t GetMyPixel(const Raster* r, int x, int y);

}  // namespace imaging
