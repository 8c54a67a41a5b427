/*
 * Widens 24-bit raster rows into cairo's 32-bit pixels inside one rectangle; data points at the
 * surface's first row, not at the rectangle's.
 */
#include "platform/gtk/present.h"

#include <bit>
#include <cstring>

#include "imaging/raster.h"

namespace platform::gtk {

static_assert(std::endian::native == std::endian::little, "the word packing below is little-endian");

void CopyToSurface(const imaging::Raster& back, const base::Rect& rect, unsigned char* data,
                   int stride) {
  const int w = rect.width();
  for (int y = rect.top; y < rect.bottom; ++y) {
    const uint8_t* s = back.pixel(rect.left, y);
    uint32_t* d = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + rect.left;
    int x = 0;
    // Four pixels from three 32-bit loads where the row allows it.
    for (; x + 4 <= w; x += 4, s += 12) {
      // Bytes 0 to 11 hold four pixels: the second takes byte 3 from the top of a and bytes 4 and
      // 5 from the bottom of b. memcpy allows for rows that are not aligned.
      uint32_t a, b, c;
      std::memcpy(&a, s, 4);
      std::memcpy(&b, s + 4, 4);
      std::memcpy(&c, s + 8, 4);
      d[x] = a & 0xFFFFFF;
      d[x + 1] = ((a >> 24) | (b << 8)) & 0xFFFFFF;
      d[x + 2] = ((b >> 16) | (c << 16)) & 0xFFFFFF;
      d[x + 3] = c >> 8;
    }
    for (; x < w; ++x, s += 3) d[x] = s[0] | (s[1] << 8) | (s[2] << 16);
  }
}

}  // namespace platform::gtk
