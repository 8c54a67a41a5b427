// Whole-picture tone effects: destination and source are RGBA rasters of the
// same size; every pixel is written, alpha kept. Both return false, writing
// nothing, for missing rasters, other depths or different sizes.
#pragma once

struct Raster;

namespace adjust {

// Grey of the pixel's HLS lightness (HlsToRgb at saturation 0). Progress per
// row.
bool GrayscaleFilter(Raster* destination, const Raster* source);
// R, G, B become 255 minus their value.
bool InvertFilter(Raster* destination, const Raster* source);

}  // namespace adjust
