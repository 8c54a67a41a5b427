// The copy from a 24-bit back buffer into a cairo RGB24 image (one 32-bit
// word x R G B per pixel, native byte order).
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace imaging {
struct Raster;
}  // namespace imaging

namespace platform::gtk {

// rect must lie inside both the raster and the surface.
void CopyToSurface(const imaging::Raster& back, const base::Rect& rect, unsigned char* data,
                   int stride);

}  // namespace platform::gtk
