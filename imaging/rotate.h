// Rotated copies, flips and quarter turns.
#pragma once

#include "imaging/raster.h"

namespace imaging {

// Rotated copy on its bounding box (each side rounded up) with transparent
// corners (black for RGB), same kind. A positive angle turns clockwise on screen: the point
// (x, y) relative to the centre moves to (x cos - y sin, x sin + y cos).
// Smooth (bilinear, alpha-weighted) returns null when stopped by cancel
// (nothing is kept). sin = 1, cos = 0 gives exactly DIBRotate90.
Raster* DIBRotate(const Raster* s, double sinA, double cosA, const CancelFlag* cancel = nullptr);
Raster* DIBRapidRotate(const Raster* s, double sinA, double cosA);
void DIBFlipHorz(Raster* r);
void DIBFlipVert(Raster* r);
void DIBRotate180(Raster* r);
Raster* DIBRotate90(const Raster* r);  // a quarter turn clockwise

}  // namespace imaging
