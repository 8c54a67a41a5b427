/*
 * Works out the fitted size of a photo and decides whether a canvas point lies on the framed
 * picture, the frame or the photo. The hit tests read alpha bytes and count a point as hit above
 * 100.
 */
#include "picture/framing.h"

#include <cmath>

#include "picture/layer_rebuild.h"

namespace picture {

void TurnPoint(int* x, int* y, int cx, int cy, int degrees) {
  double s, c;
  AngleSinCos(degrees, &s, &c);
  const double dx = *x - cx, dy = *y - cy;
  *x = cx + int(std::trunc(dx * c - dy * s));
  *y = cy + int(std::trunc(dx * s + dy * c));
}

base::Size FittedPhotoSize(const Picture* p, base::Size photo, PhotoFit fit) {
  const Layer* frame = p ? LayerAt(p, 0) : nullptr;
  if (!frame || !frame->displayed || photo.width < 1 || photo.height < 1) return photo;
  const int fw = frame->displayed->width, fh = frame->displayed->height;
  // For a 400 x 300 frame and a 1000 x 500 photo the limit is 400 * 500 / 300 = 666, so the photo
  // is not narrower: Cover gives 600 x 300, Contain 400 x 200.
  const bool narrower = photo.width < int64_t(fw) * photo.height / fh;
  if (narrower == (fit == PhotoFit::Cover))
    return {fw, int(int64_t(fw) * photo.height / photo.width)};
  return {int(int64_t(fh) * photo.width / photo.height), fh};
}

static uint8_t alphaAt(const imaging::Raster* r, int x, int y, int plane) {
  if (!r || x < 0 || y < 0 || x >= r->width || y >= r->height || r->bitsPerPixel < 32) return 0;
  return r->pixel(x, y)[3 + plane];
}

bool OnFramedPicture(int x, int y) {
  Picture* p = CurrentPicture();
  Layer* f = LayerAt(p, 0);
  if (!f || !f->displayed) return false;
  const base::Rect r = LayerBounds(f);
  if (x < r.left || y < r.top || x >= r.right || y >= r.bottom) return false;
  return alphaAt(p->composite.get(), x, y, 0) > 100;
}

bool OnFrame(int x, int y) {
  Layer* f = LayerAt(CurrentPicture(), 0);
  if (!f || !f->displayed) return false;
  const imaging::Raster* d = f->displayed.get();
  const int lx = x - f->x, ly = y - f->y;
  if (alphaAt(d, lx, ly, 0) <= 100) return false;
  // The second alpha exists only from 40 bits per pixel; the depth test must come first, or byte 4
  // would belong to the next pixel.
  return d->bitsPerPixel < 40 || alphaAt(d, lx, ly, 1) > 100;
}

bool OnPhoto(int x, int y) {
  if (!HasPhoto()) return true;
  Layer* l = PhotoLayer();
  return alphaAt(l->displayed.get(), x - l->x, y - l->y, 0) > 100;
}

}  // namespace picture
