/*
 * Finds the orientation number in an EXIF block and rearranges a raster to match it.
 * ExifOrientation answers 1 for whatever it cannot follow, and ApplyOrientation treats 1 as
 * nothing to do. ApplyOrientation takes over its input, so callers must go on with the returned
 * pointer only.
 */
#include "imaging/codecs/exif_orientation.h"

#include <cstring>

namespace codecs {

int ExifOrientation(const uint8_t* p, size_t size) {
  if (size < 14 || std::memcmp(p, "Exif\0\0", 6) != 0) return 1;
  const uint8_t* t = p + 6;
  const size_t n = size - 6;
  bool little;
  if (t[0] == 'I' && t[1] == 'I') little = true;
  else if (t[0] == 'M' && t[1] == 'M') little = false;
  else return 1;
  // Offsets count from the TIFF header at t. These readers do not check bounds, so the range is
  // tested against n before each use.
  auto u16 = [&](size_t at) -> unsigned {
    return little ? t[at] | (t[at + 1] << 8) : (t[at] << 8) | t[at + 1];
  };
  auto u32 = [&](size_t at) -> uint32_t {
    return little ? (uint32_t(u16(at + 2)) << 16) | u16(at) : (uint32_t(u16(at)) << 16) | u16(at + 2);
  };
  if (u16(2) != 42) return 1;
  const uint32_t ifd = u32(4);
  // Subtracting from n, once ifd is known to fit, avoids the wrap that ifd + 2 could have.
  if (ifd > n || n - ifd < 2) return 1;
  const unsigned count = u16(ifd);
  for (unsigned i = 0; i < count; ++i) {
    const size_t e = ifd + 2 + size_t(i) * 12;
    if (e + 12 > n) return 1;
    if (u16(e) == 0x0112 && u16(e + 2) == 3) {  // SHORT value held in the entry
      const unsigned v = u16(e + 8);
      return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
    }
  }
  return 1;
}

imaging::Raster* ApplyOrientation(imaging::Raster* r, int orientation) {
  if (!r || orientation < 2 || orientation > 8) return r;
  const bool swap = orientation >= 5;
  const int w = r->width, h = r->height;
  const int ow = swap ? h : w, oh = swap ? w : h;
  imaging::Raster* out = imaging::NewRaster(ow, oh, r->bitsPerPixel);
  if (!out) {
    imaging::zgdi_DeleteObject(r);
    return nullptr;
  }
  const int bpp = r->bytesPerPixel();
  for (int y = 0; y < oh; ++y) {
    uint8_t* d = out->row(y);
    for (int x = 0; x < ow; ++x, d += bpp) {
      // For orientation 6 and a stored 4 x 3 raster, the output is 3 x 4: its pixel (0, 0) comes
      // from (0, 2) and its pixel (2, 3) from (3, 0).
      int sx = x, sy = y;  // stored pixel shown at (x, y)
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
      }
      std::memcpy(d, r->pixel(sx, sy), bpp);
    }
  }
  imaging::zgdi_DeleteObject(r);
  return out;
}

}  // namespace codecs
