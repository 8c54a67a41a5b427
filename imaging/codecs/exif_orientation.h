// The EXIF orientation tag (1-8) and turning a raster upright by it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

namespace codecs {

// Orientation from the payload of an APP1 segment ("Exif\0\0" + TIFF data);
// 1 when absent or unreadable.
int ExifOrientation(const uint8_t* app1, size_t size);

// The upright picture for a raster stored with `orientation`: the same
// raster for 1 or unknown values, otherwise a new raster (the input is
// released). Null when memory runs out (the input is released too).
imaging::Raster* ApplyOrientation(imaging::Raster* r, int orientation);

}  // namespace codecs
