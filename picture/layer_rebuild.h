// Size measure, target sizes and the full-quality rebuild of a layer's
// displayed raster from its source (used when reading files and by the
// background rebuild workers).
#pragma once

#include "imaging/raster.h"

namespace picture {

// How a layer's size value is measured, from its source's proportions:
// by width (slider 50..1024) when w * 768 / h > 1024, else by height (50..768).
struct SizeMeasure {
  bool byWidth = false;
  int minimum = 50;
  int maximum = 768;
};
SizeMeasure LayerSizeMeasure(int sourceWidth, int sourceHeight);

// Unrotated (width, height) and rotated (rotatedWidth, rotatedHeight) target
// sizes for size value s and angle a in degrees (integer, truncating).
struct TargetSize {
  int width = 0;
  int height = 0;
  int rotatedWidth = 0;
  int rotatedHeight = 0;
};
TargetSize TargetSizes(int sourceWidth, int sourceHeight, int size, int angle);

// Sine and cosine of a whole-degree angle, exact at multiples of 90.
void AngleSinCos(int degrees, double* sinA, double* cosA);

// The rebuilt raster (RGBAA when asAlpha2, else RGBA) from source at the
// target size and angle: enlarging rotates first then resamples, reducing
// resamples first then rotates; angle 0 makes no rotation. Null when stopped
// through cancel, on allocation failure or for an empty target.
imaging::Raster* RebuildFromSource(const imaging::Raster* source, const TargetSize& target,
                                   int angle, bool asAlpha2,
                                   const imaging::CancelFlag* cancel = nullptr);

}  // namespace picture
