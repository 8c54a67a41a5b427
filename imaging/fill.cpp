/*
 * Fills rectangles by clipping them to the raster and writing row by row. Blending is left for
 * partly transparent colours; the other cases become a plain fill or nothing.
 */
#include "imaging/fill.h"

#include <algorithm>

#include "imaging/pixel.h"

namespace imaging {

void BlockSet(Raster* d, int x, int y, int w, int h, uint32_t value) {
  if (!pix::ValidRaster(d)) return;
  const base::Rect r = pix::ClipTo(x, y, w, h, d->width, d->height);
  if (r.empty()) return;
  const pix::Px c = pix::FromWord(value);
  // At 32 bits the word already has the pixel's layout and is stored whole; other depths go
  // through the unpacked colour and a store chosen by depth.
  if (d->bitsPerPixel == 32) {
    for (int j = 0; j < r.height(); ++j) {
      uint32_t* p = reinterpret_cast<uint32_t*>(d->pixel(r.left, r.top + j));  // rows are 4-byte aligned
      std::fill(p, p + r.width(), value);
    }
    return;
  }
  pix::DispatchKind(d->bitsPerPixel, [&]<int DB>() {
    for (int j = 0; j < r.height(); ++j) {
      uint8_t* p = d->pixel(r.left, r.top + j);
      for (int i = 0; i < r.width(); ++i, p += DB / 8) pix::Store<DB>(p, c);
    }
  });
}

void alphaBlockSet(Raster* d, int x, int y, int w, int h, uint32_t value, int mode) {
  if (!pix::ValidRaster(d)) return;
  // Comes before the alpha test, so replacing with a fully transparent word clears the rectangle,
  // whereas blending with it changes nothing.
  if (mode == 1) return BlockSet(d, x, y, w, h, value);
  const base::Rect r = pix::ClipTo(x, y, w, h, d->width, d->height);
  if (r.empty()) return;
  const pix::Px c = pix::FromWord(value);
  if (c.a == 0) return;
  if (c.a == 255) return BlockSet(d, x, y, w, h, value);  // an opaque colour covers what was there
  pix::DispatchKind(d->bitsPerPixel, [&]<int DB>() {
    for (int j = 0; j < r.height(); ++j) {
      uint8_t* p = d->pixel(r.left, r.top + j);
      for (int i = 0; i < r.width(); ++i, p += DB / 8)
        pix::Store<DB>(p, pix::OverFor<DB>(c, c.a, pix::Load<DB>(p)));
    }
  });
}

}  // namespace imaging
