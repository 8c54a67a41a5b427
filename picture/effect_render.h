// The three mask renderers: outer (shadow and glow: spread, then box blur),
// inner shadow and inner glow. Each reads the alpha of a source raster and
// rewrites a work area of an EffectMask, returning that area in mask
// coordinates (empty when nothing was rewritten).
//
// A render limited to a rectangle writes exactly the values a whole render
// gives inside its work area, so partial updates leave no seams.
#pragma once

#include <cstddef>

#include "base/geometry.h"
#include "imaging/effect_mask.h"
#include "imaging/raster.h"

namespace picture {

// Radii (size, blur) above this are refused: nothing is rendered.
constexpr int kMaxMaskRadius = 128;

struct MaskParams {
  int size = 0;        // spread / shrink / window radius
  int blur = 0;        // box blur radius (inner shadow: unused)
  int opacity = 255;   // 0..255; 255 and above leave values unscaled
  uint32_t colour = 0;
  int dx = 0, dy = 0;  // inner shadow offset
};

// Shadow offset from angle (degrees) and distance:
// dx = -trunc(distance cos a), dy = trunc(distance sin a).
void ShadowOffset(int angle, int distance, int* dx, int* dy);
// v, or opacity * v / 256 when opacity is below 255.
inline int ScaleByOpacity(int v, int opacity) { return opacity >= 255 ? v : opacity * v / 256; }

// The alpha bytes of a source: pixel (x, y) at first + y * rowStride +
// x * step (y = 0 the top row).
struct AlphaView {
  const uint8_t* first = nullptr;
  ptrdiff_t rowStride = 0;
  int step = 1;
  int width = 0;
  int height = 0;
  const uint8_t* at(int x, int y) const { return first + y * rowStride + ptrdiff_t(x) * step; }
};
// The alpha of a 32-bit raster, or the second alpha of a 40-bit one;
// first is null for other kinds.
AlphaView AlphaOf(const imaging::Raster* r);

// Mask pixel (i, j) is source pixel (i - u, j - u), u = size + blur. The
// work area is the whole mask, or *sourceRect grown by u, clipped to the
// mask. Accepts 32-bit and 40-bit sources (40-bit: second alpha byte).
base::Rect RenderOuterMask(imaging::EffectMask* mask, const imaging::Raster* source,
                           const MaskParams& p, const base::Rect* sourceRect);
// Mask of the source's size; 32-bit sources only.
base::Rect RenderInnerShadowMask(imaging::EffectMask* mask, const imaging::Raster* source,
                                 const MaskParams& p, const base::Rect* sourceRect);
base::Rect RenderInnerGlowMask(imaging::EffectMask* mask, const imaging::Raster* source,
                               const MaskParams& p, const base::Rect* sourceRect);

// The same renderers on an alpha view (which for the inner kinds must be
// the alpha of a 32-bit raster), so several masks can share one copy.
base::Rect RenderOuterMask(imaging::EffectMask* mask, const AlphaView& alpha, const MaskParams& p,
                           const base::Rect* sourceRect);
base::Rect RenderInnerShadowMask(imaging::EffectMask* mask, const AlphaView& alpha,
                                 const MaskParams& p, const base::Rect* sourceRect);
base::Rect RenderInnerGlowMask(imaging::EffectMask* mask, const AlphaView& alpha,
                               const MaskParams& p, const base::Rect* sourceRect);

}  // namespace picture
