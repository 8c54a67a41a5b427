/*
 * Turns a layer's source raster into the raster shown at a given size and angle. LayerSizeMeasure
 * decides which side the size value sets, TargetSizes derives the unrotated and rotated dimensions
 * from it, and RebuildFromSource takes these to resample and rotate. No state is kept between
 * calls, and the returned raster belongs to the caller.
 */
#include "picture/layer_rebuild.h"

#include "imaging/rotate.h"
#include "imaging/stretch.h"

#include <cmath>
#include <cstdlib>

namespace picture {

SizeMeasure LayerSizeMeasure(int w, int h) {
  SizeMeasure m;
  if (w <= 0 || h <= 0) return m;
  // The width the source would have at height 768. 1600 x 900 gives 1365 and is measured by width;
  // 1024 x 768 gives exactly 1024 and is measured by height.
  const long long c = static_cast<long long>(w) * 768 / h;
  if (c > 1024) {
    m.byWidth = true;
    m.maximum = 1024;
  }
  return m;
}

void AngleSinCos(int degrees, double* sinA, double* cosA) {
  // Brings negative angles into 0..359 as well: -90 becomes 270.
  int d = ((degrees % 360) + 360) % 360;
  switch (d) {
    case 0: *sinA = 0; *cosA = 1; return;
    case 90: *sinA = 1; *cosA = 0; return;
    case 180: *sinA = 0; *cosA = -1; return;
    case 270: *sinA = -1; *cosA = 0; return;
    default: break;
  }
  const double r = d * M_PI / 180.0;
  *sinA = std::sin(r);
  *cosA = std::cos(r);
}

TargetSize TargetSizes(int w, int h, int size, int angle) {
  TargetSize t;
  if (w <= 0 || h <= 0 || size <= 0) return t;
  if (LayerSizeMeasure(w, h).byWidth) {
    t.width = size;
    // Truncation can make the short side 0 for extreme proportions; RebuildFromSource refuses such
    // a target.
    t.height = static_cast<int>(static_cast<long long>(size) * h / w);
  } else {
    t.height = size;
    t.width = static_cast<int>(static_cast<long long>(size) * w / h);
  }
  if (angle % 360 == 0) {
    t.rotatedWidth = t.width;
    t.rotatedHeight = t.height;
    return t;
  }
  double s, c;
  AngleSinCos(angle, &s, &c);
  // The bounding box depends only on the magnitudes. 800 x 450 turned by 30 degrees gives 450 *
  // 0.5 + 800 * 0.866 = 917 wide and 789 high.
  s = std::fabs(s);
  c = std::fabs(c);
  t.rotatedWidth = static_cast<int>(t.height * s + t.width * c);
  t.rotatedHeight = static_cast<int>(t.height * c + t.width * s);
  return t;
}

static imaging::Raster* resampled(const imaging::Raster* s, int w, int h, bool asAlpha2,
                                  const imaging::CancelFlag* cancel) {
  imaging::Raster* out = asAlpha2 ? imaging::NewRGBAAPic(w, h) : imaging::NewRGBAPic(w, h);
  if (!out) return nullptr;
  // Same size and depth: a plain copy keeps the pixels exact and avoids the stretch.
  if (s->width == w && s->height == h && s->bitsPerPixel == out->bitsPerPixel) {
    imaging::CopyDIB(out, s);
    return out;
  }
  if (!imaging::BlockStretch(out, 0, 0, w, h, s, 0, 0, s->width, s->height, cancel)) {
    imaging::zgdi_DeleteObject(out);
    return nullptr;
  }
  return out;
}

imaging::Raster* RebuildFromSource(const imaging::Raster* source, const TargetSize& t, int angle,
                                   bool asAlpha2, const imaging::CancelFlag* cancel) {
  if (!source || t.width <= 0 || t.height <= 0 || t.rotatedWidth <= 0 || t.rotatedHeight <= 0)
    return nullptr;
  const bool rotate = angle % 360 != 0;
  double s = 0, c = 1;
  AngleSinCos(angle, &s, &c);
  if (source->width < t.rotatedWidth) {
    // Enlarging: rotate at full resolution, then resample to the rotated size.
    imaging::RasterPtr rotated;
    const imaging::Raster* r = source;
    if (rotate) {
      rotated.reset(imaging::DIBRotate(source, s, c, cancel));
      if (!rotated) return nullptr;
      r = rotated.get();
    }
    return resampled(r, t.rotatedWidth, t.rotatedHeight, asAlpha2, cancel);
  }
  // Reducing: resample to the unrotated size, then rotate.
  imaging::RasterPtr reduced(resampled(source, t.width, t.height, asAlpha2, cancel));
  // Also passes on the null of a failed or cancelled resampling.
  if (!reduced || !rotate) return reduced.release();
  return imaging::DIBRotate(reduced.get(), s, c, cancel);
}

}  // namespace picture
