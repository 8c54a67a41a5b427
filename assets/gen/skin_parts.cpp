/*
 * Draws the shared skin shapes with cairo straight onto the canvas passed in, at that canvas's own
 * size. TextButton and IconButton first paint a ButtonFace and then put their label or icon on
 * top, repeating its one-pixel pressed shift so face and content move together. The shapes follow
 * one order: build a path, cast the shadow from it, fill while keeping the path, then stroke.
 * Changing that order would lay the shadow over the face or leave nothing to stroke.
 */
#include "assets/gen/skin_parts.h"

#include <cmath>

#include "assets/gen/style.h"

namespace assets {

using namespace style;

void ButtonFace(Canvas& c, Look look, double radius) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double off = look == Look::kPressed ? 1 : 0;
  // On a 28-pixel-high button the face covers y 1 to 26, or 2 to 27 when pressed, so the shift
  // never runs off the canvas.
  RoundRect(cr, 1, 1 + off, w - 2, h - 3, radius);
  // A pressed face casts no shadow, which makes it look pushed in. At 0.35 the alpha is about 89
  // of 255, under the hit-area limit of 100 described in style.h.
  if (look != Look::kPressed) PathShadow(cr, 2, 0, 1, kShadow, 0.35);
  switch (look) {
    case Look::kNormal: SetVerticalGradient(cr, 1, h - 2, kCream, kPaper); break;
    case Look::kHover: SetVerticalGradient(cr, 1, h - 2, 0xFFFFFF, kGoldLight); break;
    case Look::kPressed: SetVerticalGradient(cr, 1, h - 2, kPaperDark, kPaper); break;
  }
  cairo_fill_preserve(cr);
  SetColour(cr, look == Look::kHover ? kGold : look == Look::kPressed ? kWalnut : kWalnutLight);
  cairo_set_line_width(cr, 1);
  cairo_save(cr);
  cairo_new_path(cr);
  // The outline sits half a pixel inside the filled face, so the one-pixel stroke covers whole
  // pixels instead of blurring across two.
  RoundRect(cr, 1.5, 1.5 + off, w - 3, h - 4, radius);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  if (look != Look::kPressed) {  // top highlight
    SetColour(cr, 0xFFFFFF, 0.7);
    cairo_move_to(cr, 1.5 + radius, 2.5);
    cairo_line_to(cr, w - 1.5 - radius, 2.5);
    cairo_stroke(cr);
  }
}

void TextButton(Canvas& c, Look look, const std::string& label, double pixelSize) {
  // The radius is 6 from 18 pixels of height upwards; lower buttons get a third of their height,
  // so the corners cannot meet.
  ButtonFace(c, look, std::min(6.0, c.height() / 3.0));
  TextStyle t;
  t.pixelSize = pixelSize;
  t.bold = true;
  t.colour = look == Look::kPressed ? kWalnutDark : kInk;
  const double off = look == Look::kPressed ? 1 : 0;
  DrawText(c.cr(), label, 0, off, c.width(), c.height() - 2, t);
}

void IconButton(Canvas& c, Look look, Icon icon, double iconSize, const std::string& label) {
  ButtonFace(c, look, 7);
  const double off = look == Look::kPressed ? 1 : 0;
  const double labelH = label.empty() ? 0 : 14;
  const double x = (c.width() - iconSize) / 2;
  // Icon and label are centred as one block: 48 x 50 with a 22-pixel icon and a label gives y =
  // (50 - 2 - 22 - 14) / 2 = 6, and the label starts at 28.
  const double y = (c.height() - 2 - iconSize - labelH) / 2 + off;
  DrawIcon(c.cr(), icon, x, y, iconSize, look == Look::kHover ? kWalnut : kWalnutDark);
  if (!label.empty()) {
    TextStyle t;
    t.pixelSize = 11;
    t.colour = kInk;
    DrawText(c.cr(), label, 0, y + iconSize, c.width(), labelH, t);
  }
}

void CaptionButton(Canvas& c, Look look, Icon glyph) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  PathShadow(cr, 2, 0, 1, kShadow, kShadowAlpha);
  // Pressed counts as hover here; only the cross turns rose with a white glyph.
  const bool closeHover = glyph == Icon::kCross && look != Look::kNormal;
  if (closeHover)
    SetVerticalGradient(cr, 0, h, 0xE0847A, kRose);
  else if (look == Look::kNormal)
    SetVerticalGradient(cr, 0, h, kIvory, kPaperDark);
  else
    SetVerticalGradient(cr, 0, h, 0xFFFFFF, kGoldLight);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double s = r * 1.35;
  DrawIcon(cr, glyph, w / 2 - s / 2, h / 2 - s / 2, s, closeHover ? 0xFFFFFF : kWalnutDark);
}

// The bar behind menus, the caption strip and drawer strips: golden oak, light
// enough for the menus' dark blue text and dark enough for their white hover
// glow, with a walnut edge line.
void BarStrip(Canvas& c, bool vertical) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The gradient runs across the bar's thickness, so the strip looks the same at each point along
  // its length and middle pieces join without a seam.
  cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, 0, w, 0)
                                : cairo_pattern_create_linear(0, 0, 0, h);
  Rgb a = ToRgb(kGoldLight), m = ToRgb(kGold), b = ToRgb(0xA67A3E);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, m.r, m.g, m.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kWalnutLight, 0.9);
  if (vertical)
    cairo_rectangle(cr, w - 1, 0, 1, h);
  else
    cairo_rectangle(cr, 0, h - 1, w, 1);
  cairo_fill(cr);
}

void PaperPanel(Canvas& c, double margin, double radius) {
  cairo_t* cr = c.cr();
  RoundRect(cr, margin, margin, c.width() - 2 * margin, c.height() - 2 * margin, radius);
  // The shadow grows with the margin that has to hold it: a margin of 6 passes 6 and an offset of
  // 2. The cast drops any fraction.
  PathShadow(cr, static_cast<int>(margin), 0, margin / 3, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, margin, c.height() - margin, kCream, kIvory);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutLight);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace assets
