#include "ui/box_drawing.h"

#include "ui/colour_swatch.h"

namespace ui {

namespace {

void InvertPixel(Raster* target, int x, int y, const Rect& clip) {
  if (!clip.Contains({x, y}) || x < 0 || y < 0 || x >= target->width || y >= target->height) return;
  uint8_t* p = target->pixel(x, y);
  p[0] = static_cast<uint8_t>(255 - p[0]);
  p[1] = static_cast<uint8_t>(255 - p[1]);
  p[2] = static_cast<uint8_t>(255 - p[2]);
}

}  // namespace

void DrawEdges(Raster* image, const Rect& r, uint32_t topLeft, uint32_t bottomRight) {
  if (!image || r.Empty()) return;
  alphaBlockSet(image, r.left, r.top, r.Width(), 1, topLeft, 1);
  alphaBlockSet(image, r.left, r.top, 1, r.Height(), topLeft, 1);
  alphaBlockSet(image, r.right - 1, r.top, 1, r.Height(), bottomRight, 1);
  alphaBlockSet(image, r.left, r.bottom - 1, r.Width(), 1, bottomRight, 1);
}

Raster* MakeEdgedBox(int w, int h, uint32_t colour, uint32_t topLeft, uint32_t bottomRight) {
  if (!RasterSizeAllowed(w, h)) return nullptr;
  Raster* box = NewRGBAPic(w, h);
  if (!box) return nullptr;
  alphaBlockSet(box, 0, 0, w, h, PixelWord(colour), 1);
  DrawEdges(box, {0, 0, w, h}, topLeft, bottomRight);
  return box;
}

void InvertOutline(Raster* target, const Rect& r, const Rect& clip) {
  if (!target || r.Empty()) return;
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
