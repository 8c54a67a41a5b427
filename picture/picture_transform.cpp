// Whole-picture transforms: scale, flips and turns of every displayed
// raster with the layer positions mirrored inside the canvas.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "imaging/rotate.h"
#include "imaging/stretch.h"
#include "picture/layer_ops.h"

namespace picture {

namespace {

// New composite of the canvas size, group raster following the top layer,
// thumbnails rebuilt, current layer re-selected by its position.
void Settle(Picture* p) {
  // Callers must have put the new canvas size into the picture already, because the composite and
  // the thumbnails are sized from it.
  p->composite.reset(imaging::NewRGBAPic(p->width, p->height));
  // A picture without a group raster doesn't gain one here, and the old one stays when the top
  // layer shows nothing.
  if (p->groupRaster && p->top && p->top->displayed) {
    const imaging::Raster* t = p->top->displayed.get();
    p->groupRaster.reset(imaging::NewRGBAPic(t->width, t->height));
    p->groupX = p->top->x;
    p->groupY = p->top->y;
  }
  // Must precede the loop, which hands the thumbnail size to each layer.
  ComputeThumbnailSizes(p);
  for (Layer* l = p->bottom; l; l = l->above)
    BuildLayerThumbnail(l, p->thumbWidth, p->thumbHeight, p->width, p->height);
  SetCurrentLayer(p, LayerAt(p, p->currentIndex < 0 ? 0 : p->currentIndex));
  p->modified = 1;
  PictureEvents().LayerListChanged(*p);
}

// Works in double so that the product can't overflow an int, and rounds halves upward, also below
// zero: from 100 to 50, 5 gives 3 and -5 gives -2.
int Scaled(int v, int to, int from) { return int(std::floor(double(v) * to / from + 0.5)); }

// Each layer's raster flipped or half-turned in place and its position
// mirrored.
bool InPlace(Picture* p, void (*turn)(imaging::Raster*), bool mirrorX, bool mirrorY) {
  if (!p || !p->top) return false;
  for (Layer* l = p->bottom; l; l = l->above) {
    imaging::Raster* d = l->displayed.get();
    if (!d) continue;
    turn(d);
    // The gap on the left becomes the gap on the right: on a canvas 100 wide, a layer 30 wide at x
    // 10 moves to 60. The size is read after the turn, so turn must keep width and height.
    if (mirrorX) l->x = int16_t(p->width - d->width - l->x);
    if (mirrorY) l->y = int16_t(p->height - d->height - l->y);
  }
  Settle(p);
  return true;
}

}  // namespace

bool ScaleCanvas(Picture* p, int width, int height) {
  if (!p || (width == p->width && height == p->height)) return false;
  if (!imaging::RasterSizeAllowed(width, height) || p->width <= 0 || p->height <= 0) return false;
  const int ow = p->width, oh = p->height;
  std::vector<imaging::RasterPtr> scaled;  // bottom-up, all made before any is replaced
  for (Layer* l = p->bottom; l; l = l->above) {
    const imaging::Raster* d = l->displayed.get();
    if (!d) {
      scaled.emplace_back();
      continue;
    }
    // A thin layer never vanishes: 3 pixels scaled from 1000 to 100 round to 0 and are raised to
    // 1.
    const int w = std::max(1, Scaled(d->width, width, ow)), h = std::max(1, Scaled(d->height, height, oh));
    scaled.emplace_back(imaging::RasterSizeAllowed(w, h) ? imaging::BlockOrgStretch(d, w, h) : nullptr);
    if (!scaled.back()) return false;
  }
  size_t i = 0;
  for (Layer* l = p->bottom; l; l = l->above, ++i) {
    // Null now only means a layer that had no raster, since a failed stretch has already returned;
    // such a layer keeps its position.
    if (!scaled[i]) continue;
    l->displayed = std::move(scaled[i]);
    l->x = int16_t(Scaled(l->x, width, ow));
    l->y = int16_t(Scaled(l->y, height, oh));
  }
  p->width = width;
  p->height = height;
  Settle(p);
  return true;
}

bool FlipVertical(Picture* p) { return InPlace(p, imaging::DIBFlipVert, false, true); }
bool FlipHorizontal(Picture* p) { return InPlace(p, imaging::DIBFlipHorz, true, false); }
bool Rotate180(Picture* p) { return InPlace(p, imaging::DIBRotate180, true, true); }

bool Rotate90(Picture* p) {
  if (!p || !p->top) return false;
  std::vector<imaging::RasterPtr> turned;
  for (Layer* l = p->bottom; l; l = l->above) {
    turned.emplace_back(l->displayed ? imaging::DIBRotate90(l->displayed.get()) : nullptr);
    if (l->displayed && !turned.back()) return false;
  }
  const int newWidth = p->height;
  size_t i = 0;
  for (Layer* l = p->bottom; l; l = l->above, ++i) {
    if (!turned[i]) continue;
    // A clockwise turn, using the height from before the raster is replaced: on a 100 by 80
    // canvas, a layer at (10, 20) with height 40 goes to x 80 - 20 - 40 = 20, y 10.
    const int h = l->displayed->height, x = l->x, y = l->y;
    l->x = int16_t(newWidth - y - h);
    l->y = int16_t(x);
    l->displayed = std::move(turned[i]);
  }
  std::swap(p->width, p->height);
  Settle(p);
  return true;
}

}  // namespace picture
