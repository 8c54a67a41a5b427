// A cairo drawing surface for generated images, with the few shapes, fills
// and text calls the generators share, and the conversion into a Raster.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "imaging/raster.h"

namespace assets {

// Colours are 0xRRGGBB.
struct Rgb {
  double r, g, b;
};
Rgb ToRgb(uint32_t rgb);
Rgb Mix(uint32_t a, uint32_t b, double t);  // t = 0 gives a, 1 gives b
uint32_t Blend(uint32_t a, uint32_t b, double t);  // the same, packed

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() { return cr_; }
  cairo_surface_t* surface() { return surface_; }

  // Straight-alpha copy: RGBA, or RGB when opaque is set (alpha dropped).
  imaging::RasterPtr ToRaster(bool opaque = false);
  // Writes the bitmap file (creating the folder); false on failure.
  bool Save(const std::string& path, bool opaque = false);
  // Writes a PNG file (creating the folder), replacing it only when complete.
  bool SavePng(const std::string& path);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void SetColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Vertical linear gradient from top colour to bottom colour over [y0, y1].
void SetVerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom,
                         double alpha = 1.0);
// Soft shadow of the current path: filled into a mask, blurred by radius,
// painted in colour at (dx, dy). The path is kept.
void PathShadow(cairo_t* cr, int radius, double dx, double dy, uint32_t rgb, double alpha);
// Box-blurs an A8 or ARGB32 surface in place (three passes approximate a
// gaussian of the radius).
void BlurSurface(cairo_surface_t* s, int radius);

enum class Align { kLeft, kCentre, kRight };
struct TextStyle {
  double pixelSize = 14;
  bool bold = false;
  uint32_t colour = 0x000000;
  double alpha = 1.0;
  Align align = Align::kCentre;
  bool serif = false;
};
// Text laid out in the box, vertically centred; wraps at the box width.
void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
              const TextStyle& style);

// Folder of a path created when missing.
bool EnsureParent(const std::string& path);

}  // namespace assets
