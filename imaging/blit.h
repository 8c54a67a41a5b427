// Blits: one raster or mask drawn into another.
//
// Compositing is source-over with straight alpha: a source pixel of alpha
// a drawn at opacity op has sa = a x op / 255; onto a destination of alpha
// da, t = da x (255 - sa) / 255, the result alpha is sa + t and each colour
// (cs x sa + cd x t) / (sa + t) (all divisions rounded). RGB destinations
// count as opaque. Drawing onto a transparent pixel gives the source pixel
// (at alpha sa); a pixel with sa = 0 is left as it is.
#pragma once

#include "imaging/effect_mask.h"
#include "imaging/raster.h"

namespace imaging {

// Every blit clips the destination rectangle and the source rectangle
// (s, sx, sy, w, h) against their rasters; nothing outside is touched.
// Source and destination are different rasters.
// s drawn over d through its alpha x opacity/255 (source-over).
void BlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity);
// Every byte copied, alpha included (kinds converted where they differ).
void BlockBlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy);
// As BlockCopy, with blend mode 0..7: Normal, Hue, Saturation, Luminosity,
// Screen, Darken, Lighten, Difference (imaging/blend_modes.h). The blended
// colour B(backdrop, source) is weighted by the backdrop's alpha,
// (1 - ab) x source + ab x B, then drawn source-over; other modes draw as Normal.
void BlockBlt(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity,
              int blendMode);
// Mask colour (a colour word) drawn with coverage x opacity/255; mode 0 is
// source-over, mode 1 replaces the pixels (colour at that alpha), other
// modes draw as 0.
void BlockalphaBlt(Raster* d, int x, int y, int w, int h, const EffectMask* mask, int sx, int sy,
                   int opacity, int mode);
// s drawn in grey (its luminance) through its alpha (disabled controls).
void BlockCopyInGray(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy,
                     int opacity);
// s tiled over the rectangle at opacity; (phaseX, phaseY) is the source pixel
// that lands on the rectangle's top-left corner.
void BlockTile(Raster* d, int x, int y, int w, int h, const Raster* s, int phaseX, int phaseY,
               int opacity);

}  // namespace imaging
