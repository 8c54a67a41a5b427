// Resampling a rectangle of one raster into a rectangle of another.
#pragma once

#include "imaging/raster.h"

namespace imaging {

// The mapping is fixed by the two full rectangles; destination pixels outside
// d are skipped, source samples are clamped to the part of the source
// rectangle inside s.
// Smooth: area average when shrinking, bilinear when enlarging, each axis on
// its own; colours weighted by alpha so transparent pixels leave no fringe.
// Writes the pixels (no blending). Returns false when stopped by cancel
// (the destination rows above the stopping row are then written, the rest
// keep their previous pixels) or when out of memory (nothing written).
bool BlockStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy,
                  int sw, int sh, const CancelFlag* cancel = nullptr);
// Fast: nearest neighbour, writes the pixels.
void BlockRapidStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy,
                       int sw, int sh);
// Whole-raster smooth resample into a new raster of the same kind.
Raster* BlockOrgStretch(const Raster* s, int w, int h);

}  // namespace imaging
