// Whole-picture tone effects: destination and source are RGBA rasters of the
// same size; every pixel is written, alpha kept. Both return false, writing
// nothing, for missing rasters, other depths or different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// Grey of the pixel's HLS lightness (HlsToRgb at saturation 0). Progress per
// row.
bool GrayscaleFilter(imaging::Raster* destination, const imaging::Raster* source);
// R, G, B become 255 minus their value.
bool InvertFilter(imaging::Raster* destination, const imaging::Raster* source);

}  // namespace adjust
