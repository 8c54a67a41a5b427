// Creation, description and release of rasters.
#include "imaging/raster.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace imaging {

bool RasterSizeAllowed(int64_t w, int64_t h) {
  // The sides are tested before the product, so w * h is at most 32767 * 32767 and cannot
  // overflow. Both limits matter: 16384 x 16384 is exactly 2^28 pixels and passes, while 32767 x
  // 32767 has legal sides but too many pixels.
  return w > 0 && h > 0 && w <= kMaxRasterSide && h <= kMaxRasterSide && w * h <= kMaxRasterPixels;
}

Raster* NewRaster(int w, int h, int bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32 && bitsPerPixel != 40) return nullptr;
  if (!RasterSizeAllowed(w, h)) return nullptr;
  // Rounds the row up to a multiple of 4: 5 pixels at 24 bits take 15 bytes, 15 + 3 = 18, and
  // clearing the low two bits gives 16.
  const int64_t rowBytes = ((int64_t(w) * bitsPerPixel / 8) + 3) & ~int64_t(3);
  auto* r = new (std::nothrow) Raster;
  if (!r) return nullptr;
  r->bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(rowBytes * h), 1));
  if (!r->bits) {
    delete r;
    return nullptr;
  }
  r->width = w;
  r->height = h;
  r->bitsPerPixel = bitsPerPixel;
  r->rowBytes = static_cast<int>(rowBytes);
  return r;
}

Raster* NewRGBPic(int w, int h) { return NewRaster(w, h, 24); }
Raster* NewRGBAPic(int w, int h) { return NewRaster(w, h, 32); }
Raster* NewRGBAAPic(int w, int h) { return NewRaster(w, h, 40); }

bool zgdi_GetObject(const Raster* r, BitmapDescription* out) {
  if (!r || !out) return false;
  out->type = 0;
  out->width = r->width;
  out->height = r->height;
  out->widthBytes = r->rowBytes;
  out->planes = 1;
  out->bitsPixel = static_cast<uint16_t>(r->bitsPerPixel);
  // Lends the raster's own pixel memory, bottom row first; the pointer dies with
  // zgdi_DeleteObject.
  out->bits = r->bits;
  return true;
}

void zgdi_DeleteObject(Raster* r) {
  if (!r) return;
  std::free(r->bits);
  delete r;
}

Raster* BackupDIB(const Raster* r) {
  if (!r) return nullptr;
  Raster* c = NewRaster(r->width, r->height, r->bitsPerPixel);
  // Equal width and depth give equal rowBytes, so one copy covers all rows, padding included.
  if (c) std::memcpy(c->bits, r->bits, static_cast<size_t>(r->rowBytes) * r->height);
  return c;
}

bool CopyDIB(Raster* d, const Raster* s) {
  if (!d || !s || d->width != s->width || d->height != s->height || d->bitsPerPixel != s->bitsPerPixel)
    return false;
  std::memcpy(d->bits, s->bits, static_cast<size_t>(s->rowBytes) * s->height);
  return true;
}

Raster* CreateAlphaDIBFromBmp(const Raster* rgb) {
  if (!rgb || rgb->bitsPerPixel != 24) return nullptr;
  Raster* out = NewRGBAPic(rgb->width, rgb->height);
  if (!out) return nullptr;
  for (int y = 0; y < rgb->height; ++y) {
    // Row starts are looked up afresh because the padding differs: 5 pixels take 16 bytes here and
    // 20 in the copy.
    const uint8_t* s = rgb->row(y);
    uint8_t* d = out->row(y);
    for (int x = 0; x < rgb->width; ++x, s += 3, d += 4) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  return out;
}

}  // namespace imaging
