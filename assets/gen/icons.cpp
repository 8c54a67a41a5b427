/*
 * Draws each icon as cairo paths in a 24-unit square. DrawIcon maps that square onto the caller's
 * box, sets the ink and a round pen, then hands over to Glyph, which picks the shapes by icon and
 * strokes or fills them. All of it works on one cairo context, so the helpers take colour and pen
 * from whatever is set there, and a shape must be stroked or filled before the next begins. Cases
 * that need another colour or transform put it between save and restore, so later shapes get the
 * ink back.
 */
#include "assets/gen/icons.h"

#include <cmath>

#include "assets/gen/canvas.h"

namespace assets {
namespace {

// All glyphs are drawn on a 24 x 24 grid.
void Stroke(cairo_t* cr) { cairo_stroke(cr); }

// Stroking also empties the path, so two Line calls in a row stay separate and can cross without
// being joined.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Stroke(cr);
}

// The arrow is laid out around the origin pointing up, then turned by angle radians, clockwise on
// screen because y grows downwards. With M_PI / 2 the tip (0, -9) turns to (9, 0) and lands at
// (21, 12), pointing right.
void Arrow(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_translate(cr, 12, 12);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -9);
  cairo_line_to(cr, 7, -1);
  cairo_line_to(cr, 2.5, -1);
  cairo_line_to(cr, 2.5, 8);
  cairo_line_to(cr, -2.5, 8);
  cairo_line_to(cr, -2.5, -1);
  cairo_line_to(cr, -7, -1);
  cairo_close_path(cr);
  cairo_fill_preserve(cr);
  // The path is not part of the state that cairo saves, so this drops only the rotation. The
  // outline kept by cairo_fill_preserve is still there for the stroke, whose round joins soften
  // the corners.
  cairo_restore(cr);
  cairo_stroke(cr);
}

void Frame(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x, y, w, h, 1.5);
  Stroke(cr);
}

// The ridge is placed by fractions of the box, so the same scene fits frames of different sizes,
// while its base stays one unit inside the edge. In the 20 x 16 frame at (2, 4) the first peak is
// at (9.6, 11.2) and the disc has a radius of 1.92.
void Mountains(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x + 1, y + h - 1);
  cairo_line_to(cr, x + w * 0.38, y + h * 0.45);
  cairo_line_to(cr, x + w * 0.6, y + h * 0.7);
  cairo_line_to(cr, x + w * 0.75, y + h * 0.55);
  cairo_line_to(cr, x + w - 1, y + h - 1);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, x + w * 0.72, y + h * 0.3, h * 0.12, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Expects the pen, the colour and an empty path from DrawIcon. There is no default case, so an
// Icon value added without a case here draws nothing.
void Glyph(cairo_t* cr, Icon icon) {
  switch (icon) {
    case Icon::kOpen:
      cairo_move_to(cr, 2, 6); cairo_line_to(cr, 9, 6); cairo_line_to(cr, 11, 8);
      cairo_line_to(cr, 20, 8); cairo_line_to(cr, 20, 19); cairo_line_to(cr, 2, 19);
      cairo_close_path(cr); Stroke(cr);
      // The front flap is left open on purpose of shape: its lower side would run along y = 19,
      // where the outline above has already drawn a line.
      cairo_move_to(cr, 2, 19); cairo_line_to(cr, 6, 11); cairo_line_to(cr, 23, 11);
      cairo_line_to(cr, 20, 19); Stroke(cr);
      break;
    case Icon::kSave:
      RoundRect(cr, 3, 3, 18, 18, 2); Stroke(cr);
      cairo_rectangle(cr, 7, 3, 10, 6); Stroke(cr);
      cairo_rectangle(cr, 6, 13, 12, 8); cairo_fill(cr);
      break;
    case Icon::kMail:
      RoundRect(cr, 2, 5, 20, 14, 2); Stroke(cr);
      cairo_move_to(cr, 3, 6); cairo_line_to(cr, 12, 13); cairo_line_to(cr, 21, 6); Stroke(cr);
      break;
    case Icon::kPrinter:
      cairo_rectangle(cr, 6, 2, 12, 6); Stroke(cr);
      RoundRect(cr, 2, 8, 20, 9, 2); Stroke(cr);
      cairo_rectangle(cr, 6, 13, 12, 9); Stroke(cr);
      Line(cr, 8, 17, 16, 17); Line(cr, 8, 19.5, 14, 19.5);
      break;
    case Icon::kScanner:
      RoundRect(cr, 2, 11, 20, 8, 2); Stroke(cr);
      Line(cr, 3, 9, 21, 5);
      cairo_rectangle(cr, 5, 14, 8, 1.6); cairo_fill(cr);
      cairo_arc(cr, 18, 15, 1.3, 0, 2 * M_PI); cairo_fill(cr);
      break;
    case Icon::kToWall:
      Frame(cr, 2, 6, 14, 12); Mountains(cr, 2, 6, 14, 12);
      Line(cr, 19, 4, 19, 12); Line(cr, 15, 8, 23, 8);
      break;
    case Icon::kWall:
      Frame(cr, 2, 3, 9, 8); Frame(cr, 13, 3, 9, 8); Frame(cr, 2, 13, 9, 8);
      Frame(cr, 13, 13, 9, 8);
      break;
    case Icon::kCheck:
      cairo_move_to(cr, 4, 12.5); cairo_line_to(cr, 10, 18); cairo_line_to(cr, 20, 6);
      Stroke(cr);
      break;
    case Icon::kCross:
      Line(cr, 6, 6, 18, 18); Line(cr, 18, 6, 6, 18);
      break;
    case Icon::kUndo:
      // cairo_arc runs towards larger angles, clockwise on screen. The arc therefore starts at the
      // left, (5, 13), passes over the top and stops 0.3 pi past the right side; the arrow head is
      // placed around its start.
      cairo_arc(cr, 12, 13, 7, M_PI, 2.3 * M_PI); Stroke(cr);
      cairo_move_to(cr, 2, 9); cairo_line_to(cr, 5, 14); cairo_line_to(cr, 9, 10);
      Stroke(cr);
      break;
    case Icon::kNext:
      cairo_move_to(cr, 7, 5); cairo_line_to(cr, 15, 12); cairo_line_to(cr, 7, 19); Stroke(cr);
      cairo_move_to(cr, 12, 5); cairo_line_to(cr, 20, 12); cairo_line_to(cr, 12, 19);
      Stroke(cr);
      break;
    case Icon::kPicture:
      Frame(cr, 2, 4, 20, 16); Mountains(cr, 2, 4, 20, 16);
      break;
    case Icon::kSun:
      cairo_arc(cr, 12, 12, 4.5, 0, 2 * M_PI); cairo_fill(cr);
      // Eight rays, 45 degrees apart, run from radius 7 to 10 and leave a gap around the disc of
      // radius 4.5. Ray 1 goes from about (16.95, 16.95) to (19.07, 19.07).
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        Line(cr, 12 + 7 * cos(a), 12 + 7 * sin(a), 12 + 10 * cos(a), 12 + 10 * sin(a));
      }
      break;
    case Icon::kContrast:
      cairo_arc(cr, 12, 12, 9, 0, 2 * M_PI); Stroke(cr);
      // The arc covers the right half from top to bottom, and closing the path adds the vertical
      // diameter that bounds the filled half.
      cairo_arc(cr, 12, 12, 9, -M_PI / 2, M_PI / 2); cairo_close_path(cr); cairo_fill(cr);
      break;
    case Icon::kColours: {
      const uint32_t c[3] = {0xD0574E, 0x5FA35A, 0x4F7FC0};
      const double p[3][2] = {{12, 8}, {8, 15}, {16, 15}};
      for (int i = 0; i < 3; ++i) {
        // The fixed colours replace the caller's ink and alpha until the restore. The centres are
        // closer together than two radii, so at alpha 0.8 the discs show through one another where
        // they overlap.
        cairo_save(cr);
        SetColour(cr, c[i], 0.8);
        cairo_arc(cr, p[i][0], p[i][1], 6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    }
    case Icon::kHue:
      for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        // h runs from 0 up to 6 around the colour wheel, and each channel is a ramp that cl cuts
        // to 0..1. Wedge 2 has h = 1, which gives r = 1, g = 1 and b = -1, cut to 0: yellow. The
        // factors after that tone the pure colours down.
        double h = i / 12.0 * 6;
        double r = std::fabs(h - 3) - 1, g = 2 - std::fabs(h - 2), b = 2 - std::fabs(h - 4);
        auto cl = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
        cairo_set_source_rgb(cr, cl(r) * 0.85, cl(g) * 0.8, cl(b) * 0.85);
        // Starting at the centre makes cairo_arc add a straight line out to the arc, and closing
        // the path adds the way back, so the fill is a pie slice.
        cairo_move_to(cr, 12, 12);
        cairo_arc(cr, 12, 12, 10, i * M_PI / 6, (i + 1) * M_PI / 6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      cairo_save(cr);
      // The white disc goes on last to cover the tips of the wedges and turn the pie into a ring.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_arc(cr, 12, 12, 4, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Icon::kGear:
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // Saving for each tooth keeps the turns from adding up. A tooth spans 5 to 10 units from
        // the centre, so its inner end lies under the ring stroked at 6.5 and no gap shows.
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -2, -10, 4, 5);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      cairo_arc(cr, 12, 12, 6.5, 0, 2 * M_PI); Stroke(cr);
      cairo_arc(cr, 12, 12, 2.2, 0, 2 * M_PI); cairo_fill(cr);
      break;
    case Icon::kInfo:
      cairo_arc(cr, 12, 12, 9.5, 0, 2 * M_PI); Stroke(cr);
      cairo_arc(cr, 12, 7, 1.5, 0, 2 * M_PI); cairo_fill(cr);
      Line(cr, 12, 10.5, 12, 18);
      break;
    case Icon::kArrowUp: Arrow(cr, 0); break;
    case Icon::kArrowRight: Arrow(cr, M_PI / 2); break;
    case Icon::kArrowDown: Arrow(cr, M_PI); break;
    case Icon::kArrowLeft: Arrow(cr, -M_PI / 2); break;
    case Icon::kDropper:
      cairo_move_to(cr, 2, 22); cairo_line_to(cr, 4, 16); cairo_line_to(cr, 14, 6);
      cairo_line_to(cr, 18, 10); cairo_line_to(cr, 8, 20); cairo_close_path(cr);
      cairo_fill_preserve(cr); Stroke(cr);
      RoundRect(cr, 14, 1, 9, 9, 4); cairo_fill(cr);
      break;
    case Icon::kBucket:
      cairo_move_to(cr, 3, 11); cairo_line_to(cr, 11, 3); cairo_line_to(cr, 19, 11);
      cairo_line_to(cr, 11, 19); cairo_close_path(cr); cairo_fill_preserve(cr); Stroke(cr);
      cairo_move_to(cr, 21, 15); cairo_curve_to(cr, 24, 19, 23, 22, 21, 22);
      cairo_curve_to(cr, 19, 22, 18, 19, 21, 15); cairo_fill(cr);
      break;
    case Icon::kMove:  // four-way arrows
      Line(cr, 12, 3, 12, 21); Line(cr, 3, 12, 21, 12);
      // One upward arrow head is repeated in quarter turns around the centre. For k = 1 its tip
      // (0, -11) turns to (11, 0), which is (23, 12) on the grid, at the right end of the
      // horizontal line.
      for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        cairo_rotate(cr, k * M_PI / 2);
        cairo_move_to(cr, 0, -11); cairo_line_to(cr, 4, -6.5); cairo_line_to(cr, -4, -6.5);
        cairo_close_path(cr); cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    case Icon::kLasso:
      // The squashed circle becomes an ellipse of 9 by 5.4. The restore has to come before the
      // stroke: cairo shapes the pen by the transform in force when stroking, so the line would
      // otherwise be thinner at the top and bottom.
      cairo_save(cr); cairo_translate(cr, 13, 9); cairo_scale(cr, 1, 0.6);
      cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI); cairo_restore(cr); Stroke(cr);
      cairo_move_to(cr, 6, 13); cairo_curve_to(cr, 4, 17, 8, 18, 5, 23); Stroke(cr);
      break;
    case Icon::kFolder:
      cairo_move_to(cr, 2, 5); cairo_line_to(cr, 9, 5); cairo_line_to(cr, 11, 8);
      cairo_line_to(cr, 22, 8); cairo_line_to(cr, 22, 20); cairo_line_to(cr, 2, 20);
      cairo_close_path(cr); cairo_fill(cr);
      break;
    case Icon::kPlus:
      Line(cr, 6, 12, 18, 12); Line(cr, 12, 6, 12, 18);
      break;
    case Icon::kMinus:
      Line(cr, 6, 12, 18, 12);
      break;
    case Icon::kBack:
      cairo_move_to(cr, 10, 5); cairo_line_to(cr, 3, 12); cairo_line_to(cr, 10, 19); Stroke(cr);
      cairo_move_to(cr, 3, 12); cairo_curve_to(cr, 12, 12, 21, 12, 21, 20); Stroke(cr);
      break;
    case Icon::kMore:
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 6 + i * 6, 12, 2, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
  }
}

}  // namespace

// Translating before scaling keeps x and y in the caller's units. The pen scales with the glyph:
// at size 48 the factor is 2 and lines are 3.8 wide. The size must not be zero, as cairo treats a
// zero scale as an error.
void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, uint32_t ink,
              double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 24.0, size / 24.0);
  SetColour(cr, ink, alpha);
  cairo_set_line_width(cr, 1.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Save and restore do not cover the path, so anything the caller left pending would be drawn
  // with the first shape. It is dropped here, which means a caller cannot keep a path across this
  // call.
  cairo_new_path(cr);
  Glyph(cr, icon);
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace assets
