// Order-statistic filters: destination and source are RGBA rasters of the
// same size; only pixels whose window lies inside the picture are written.
// Each reports progress per row and returns false, writing nothing, for
// missing rasters, other depths or different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

enum RankMode { kRankMinimum = 0, kRankMaximum = 1, kRankMedian = 2 };

// Minimum, maximum or lower median of R, G and B separately over the opaque
// pixels of the 3 x 3 window; alpha is the centre's. A window without opaque
// pixels copies the source pixel. The one-pixel border is not written.
bool RankFilter(imaging::Raster* destination, const imaging::Raster* source, int mode);

enum DenoiseMode { kDenoiseBlackSpecks = 0, kDenoiseWhiteSpecks = 1 };

// Over the cross of 2 pixels each way, for A, R, G, B: the largest of the
// minima (white specks) or the smallest of the maxima (black specks) of the
// seven runs of three along the sequence left-to-right then top-to-bottom.
// The two-pixel border is not written.
bool DenoiseFilter(imaging::Raster* destination, const imaging::Raster* source, int mode);

}  // namespace adjust
