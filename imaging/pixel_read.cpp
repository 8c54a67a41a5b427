// Single pixel reads.
#include "imaging/pixel.h"

uint32_t GetAlphaPixel(const uint8_t* bits, int width, int height, int x, int y) {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = bits + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t GetMyPixel(const Raster* r, int x, int y) {
  if (!pix::ValidRaster(r) || x < 0 || y < 0 || x >= r->width || y >= r->height) return 0;
  return pix::ToWord(pix::LoadAny(r->pixel(x, y), r->bitsPerPixel));
}
