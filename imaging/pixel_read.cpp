/*
 * Turns one raster pixel of any kind into a word, after checking raster and position.
 */
#include "imaging/pixel_read.h"

#include "imaging/pixel.h"

namespace imaging {

uint32_t GetMyPixel(const Raster* r, int x, int y) {
  if (!pix::ValidRaster(r) || x < 0 || y < 0 || x >= r->width || y >= r->height) return 0;
  return pix::ToWord(pix::LoadAny(r->pixel(x, y), r->bitsPerPixel));
}

}  // namespace imaging
