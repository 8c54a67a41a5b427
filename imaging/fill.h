// Rectangle fills in a pixel word.
#pragma once

#include <cstdint>

#include "imaging/raster.h"

namespace imaging {

// Rectangle set to the 32-bit pixel word (0 = transparent). RGB takes the
// colour bytes only; RGBAA gets the alpha byte in both alpha planes.
void BlockSet(Raster* d, int x, int y, int w, int h, uint32_t value);
// Pixel word drawn over the rectangle through its own alpha (source-over).
// mode 0 blends; mode 1 replaces.
void alphaBlockSet(Raster* d, int x, int y, int w, int h, uint32_t value, int mode);

}  // namespace imaging
