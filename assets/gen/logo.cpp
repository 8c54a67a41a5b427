/*
 * Paints the mark from back to front in a 100-unit square scaled to the caller's box: shadow and
 * walnut frame, gold rim, then sky, sun and hill clipped to the opening. Each smaller rounded
 * rectangle leaves only a border of the one below.
 */
#include "assets/gen/logo.h"

#include <cmath>

#include "assets/gen/canvas.h"
#include "assets/gen/style.h"

namespace assets {

using namespace style;

void DrawLogo(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // Slightly tilted frame, as if leaning on a shelf.
  cairo_translate(cr, 50, 50);
  // The shifts before and after make the turn, about 4.6 degrees counter-clockwise, pivot on the
  // centre (50, 50).
  cairo_rotate(cr, -0.08);
  cairo_translate(cr, -50, -50);
  RoundRect(cr, 8, 8, 84, 84, 12);
  PathShadow(cr, 5, 0, 3, kShadow, 0.5);
  SetVerticalGradient(cr, 8, 92, kWalnutLight, kWalnutDark);
  cairo_fill(cr);
  RoundRect(cr, 14, 14, 72, 72, 7);
  SetColour(cr, kGold);
  cairo_fill(cr);
  RoundRect(cr, 18, 18, 64, 64, 5);
  cairo_save(cr);
  // Keeping the path lets the sky fill the same opening that now clips the sun and hill.
  cairo_clip_preserve(cr);
  SetVerticalGradient(cr, 18, 82, 0xF6D9A0, 0xE79B6B);
  cairo_fill(cr);
  cairo_arc(cr, 50, 62, 15, 0, 2 * M_PI);
  SetColour(cr, 0xFFF4D6);
  cairo_fill(cr);
  cairo_move_to(cr, 18, 82);
  cairo_line_to(cr, 18, 66);
  cairo_curve_to(cr, 34, 56, 46, 74, 60, 64);
  cairo_curve_to(cr, 70, 57, 76, 60, 82, 63);
  cairo_line_to(cr, 82, 82);
  cairo_close_path(cr);
  SetColour(cr, kSage);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace assets
