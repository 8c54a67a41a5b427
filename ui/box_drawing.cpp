#include "ui/box_drawing.h"

#include "imaging/fill.h"
#include "ui/colour_swatch.h"

namespace ui {

namespace {

void InvertPixel(imaging::Raster* target, int x, int y, const base::Rect& clip) {
  if (!clip.Contains({x, y}) || x < 0 || y < 0 || x >= target->width || y >= target->height) return;
  uint8_t* p = target->pixel(x, y);
  p[0] = static_cast<uint8_t>(255 - p[0]);
  p[1] = static_cast<uint8_t>(255 - p[1]);
  p[2] = static_cast<uint8_t>(255 - p[2]);
}

}  // namespace

void DrawEdges(imaging::Raster* image, const base::Rect& r, uint32_t topLeft,
               uint32_t bottomRight) {
  if (!image || r.empty()) return;
  imaging::alphaBlockSet(image, r.left, r.top, r.width(), 1, topLeft, 1);
  imaging::alphaBlockSet(image, r.left, r.top, 1, r.height(), topLeft, 1);
  imaging::alphaBlockSet(image, r.right - 1, r.top, 1, r.height(), bottomRight, 1);
  imaging::alphaBlockSet(image, r.left, r.bottom - 1, r.width(), 1, bottomRight, 1);
}

imaging::Raster* MakeEdgedBox(int w, int h, uint32_t colour, uint32_t topLeft,
                              uint32_t bottomRight) {
  if (!imaging::RasterSizeAllowed(w, h)) return nullptr;
  imaging::Raster* box = imaging::NewRGBAPic(w, h);
  if (!box) return nullptr;
  imaging::alphaBlockSet(box, 0, 0, w, h, PixelWord(colour), 1);
  DrawEdges(box, {0, 0, w, h}, topLeft, bottomRight);
  return box;
}

void InvertOutline(imaging::Raster* target, const base::Rect& r, const base::Rect& clip) {
  if (!target || r.empty()) return;
  for (int x = r.left; x < r.right; ++x) {
    InvertPixel(target, x, r.top, clip);
    if (r.bottom - 1 > r.top) InvertPixel(target, x, r.bottom - 1, clip);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    InvertPixel(target, r.left, y, clip);
    if (r.right - 1 > r.left) InvertPixel(target, r.right - 1, y, clip);
  }
}

}  // namespace ui
