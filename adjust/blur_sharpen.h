// Softening and sharpening filters: destination and source are RGBA rasters
// of the same size. Each reports progress per row and returns false, writing
// nothing, for missing rasters, other depths or different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// 5 x 5 window, weight 1 with centre 8 (sum 32), on A, R, G, B alike; amount
// 0..256 blends from the source (0) to the full blur (256).
bool BlurFilter(imaging::Raster* destination, const imaging::Raster* source, int amount);
// Cross kernel 0 -1 0 / -1 5 -1 / 0 -1 0 on A, R, G, B, blended by amount
// 0..256.
bool SharpenFilter(imaging::Raster* destination, const imaging::Raster* source, int amount);
// Centre against the average of the opaque pixels of the 5 x 5 block that
// reaches one pixel up-left and three down-right; amount 0..100. The last two
// rows and columns keep the destination's content.
bool UnsharpMaskFilter(imaging::Raster* destination, const imaging::Raster* source, int amount);

}  // namespace adjust
