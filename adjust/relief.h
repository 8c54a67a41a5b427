// Edge and relief filters over a 3 x 3 window: destination and source are
// RGBA rasters of the same size; R, G, B are computed, alpha is the centre's.
// Each reports progress per row and returns false, writing nothing, for
// missing rasters, other depths or different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// 128 + (the +1 neighbour - the -1 neighbour) for direction 0..7 (top-left,
// top, top-right, right, bottom-right, bottom, bottom-left, left; larger
// values count as left). Direction 3 subtracts the right neighbour from the
// centre itself.
bool EmbossFilter(imaging::Raster* destination, const imaging::Raster* source, int direction);
// Kernels with centre 1 and sum 1 for the same eight directions; a position
// outside the picture adds the centre's value.
bool ColorEmbossFilter(imaging::Raster* destination, const imaging::Raster* source, int direction);
// 255 - clamp(kernel 0 -1 -2 / 1 0 -1 / 2 1 0); pixels with alpha 0 are not
// written.
bool OutlineFilter(imaging::Raster* destination, const imaging::Raster* source);
// clamp(kernel 0 -1 0 / -1 4 -1 / 0 -1 0, -128, 127) + 128; a position
// outside the picture adds the centre's value.
bool LaplacianReliefFilter(imaging::Raster* destination, const imaging::Raster* source);

}  // namespace adjust
