// Thumbnail sizes, layer thumbnails and trimming to the opaque pixels.
#include <algorithm>
#include <cstring>

#include "picture/picture.h"

namespace picture {

void ComputeThumbnailSizes(Picture* p) {
  const int w = p->width, h = p->height;
  if (w <= 0 || h <= 0) {
    // An empty canvas gives zero sizes, so neither division below can meet a zero divisor.
    p->thumbWidth = p->panelItemWidth = 0;
    p->thumbHeight = p->panelItemHeight = 0;
  } else if (h < w) {
    p->thumbWidth = p->panelItemWidth = 40;
    // A very wide canvas still gets a one-pixel-high thumbnail.
    p->thumbHeight = p->panelItemHeight = std::max(1, h * 40 / w);
    // Only the panel item has a minimum height; the thumbnail stays thin. A 400 x 100 canvas gives
    // a 40 x 10 thumbnail in a 40 x 22 item.
    if (p->panelItemHeight < 22) p->panelItemHeight = 22;
  } else {
    p->thumbHeight = p->panelItemHeight = 40;
    p->thumbWidth = p->panelItemWidth = std::max(1, w * 40 / h);
  }
  PictureEvents().LayerListRelayout(*p);
}

namespace {

// Nearly transparent pixels leave the checkerboard visible. In a 40-bit raster both alpha bytes
// must exceed 20; a raster without alpha is drawn whole.
bool OpaqueEnough(const imaging::Raster& r, const uint8_t* px) {
  if (r.bitsPerPixel == 32) return px[3] > 10;
  if (r.bitsPerPixel == 40) return px[3] > 20 && px[4] > 20;
  return true;
}

}  // namespace

// Paints a checkerboard of 4-pixel squares, then samples the displayed raster over it by nearest
// pixel. A layer with nothing to draw still succeeds and keeps the bare checkerboard.
bool BuildLayerThumbnail(Layer* layer, int tw, int th, [[maybe_unused]] int cw, int ch) {
  if (!layer) return false;
  layer->thumbnail.reset(imaging::NewRGBPic(tw, th));
  imaging::Raster* t = layer->thumbnail.get();
  if (!t) return false;
  for (int j = 0; j < th; ++j) {
    const int storageRow = th - 1 - j;
    uint8_t* px = t->row(j);
    for (int k = 0; k < tw; ++k, px += 3) {
      const uint8_t v = ((storageRow / 4) % 2 == (k / 4) % 2) ? 192 : 255;
      px[0] = px[1] = px[2] = v;
    }
  }
  const imaging::Raster* s = layer->displayed.get();
  if (!s || ch <= 0) return true;
  const int rw = s->width, rh = s->height, x = layer->x, y = layer->y;
  // The layer's height in thumbnail pixels; the other measures derive from it. With th 30 and ch
  // 600, a 400 x 200 layer at y 100 gives g 10, top 5 and m 20.
  const int g = th * rh / ch;
  if (g <= 0) return true;
  const int top = g * y / rh;
  const int m = rw * g / rh;
  if (m <= 0) return true;
  const int left = m * x / rw;
  const base::Rect place = base::Rect::Sized(left, top, m, g).Intersect({0, 0, tw, th});
  const int bpp = s->bytesPerPixel();
  for (int j = place.top; j < place.bottom; ++j) {
    // Maps the thumbnail row back to a canvas row, then to a layer row: with the numbers above, j
    // 5 gives 5 * 200 / 10 - 100 = 0. Truncation can land just outside the raster, hence the
    // check.
    const int sy = j * rh / g - y;
    if (sy < 0 || sy >= rh) continue;
    uint8_t* d = t->pixel(place.left, j);
    for (int k = place.left; k < place.right; ++k, d += 3) {
      const int sx = k * rw / m - x;
      if (sx < 0 || sx >= rw) continue;
      const uint8_t* sp = s->row(sy) + size_t(sx) * bpp;
      if (!OpaqueEnough(*s, sp)) continue;
      d[0] = sp[0];
      d[1] = sp[1];
      d[2] = sp[2];
    }
  }
  return true;
}

// Smallest half-open box around the pixels with non-zero alpha, read from the second alpha byte in
// 40-bit rasters. It is empty for a raster without alpha or with no such pixel.
base::Rect OpaqueBox(const imaging::Raster* r) {
  if (!r || !r->hasAlpha()) return {};
  const int bpp = r->bytesPerPixel();
  const int a = r->bitsPerPixel == 40 ? 4 : 3;
  int minX = r->width, maxX = -1, minY = r->height, maxY = -1;
  for (int y = 0; y < r->height; ++y) {
    const uint8_t* p = r->row(y) + a;
    int first = -1, last = -1;
    for (int x = 0; x < r->width; ++x, p += bpp) {
      if (*p) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, y);
    // Rows are visited in ascending order, so the latest row with a hit is the maximum.
    maxY = y;
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX + 1, maxY + 1};
}

imaging::Raster* TrimToOpaque(const imaging::Raster* r) {
  const base::Rect box = OpaqueBox(r);
  // The empty test must come first: a null raster yields an empty box, and r is then not
  // dereferenced. Null also means that there is nothing to cut off.
  if (box.empty() || box == base::Rect{0, 0, r->width, r->height}) return nullptr;
  imaging::Raster* d = imaging::NewRaster(box.width(), box.height(), r->bitsPerPixel);
  if (!d) return nullptr;
  const int bpp = r->bytesPerPixel();
  for (int y = 0; y < box.height(); ++y)
    std::memcpy(d->row(y), r->pixel(box.left, box.top + y), size_t(box.width()) * bpp);
  return d;
}

bool TrimToOpaque(Layer* layer) {
  if (!layer || !layer->displayed) return false;
  // The box is needed after the reset below has destroyed the raster it was measured on. Adding
  // its corner to the position keeps the remaining pixels at the same place on the canvas.
  const base::Rect box = OpaqueBox(layer->displayed.get());
  imaging::Raster* cropped = TrimToOpaque(layer->displayed.get());
  if (!cropped) return false;
  layer->displayed.reset(cropped);
  layer->x = int16_t(layer->x + box.left);
  layer->y = int16_t(layer->y + box.top);
  return true;
}

}  // namespace picture
