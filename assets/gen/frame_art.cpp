/*
 * Cairo drawing pieces that frame painters combine, plus the step that makes the opening
 * transparent. HeartPath, OpeningPath and StarPath only append to the current path and leave
 * filling or stroking to the caller, while the other painters draw at once and use up the path.
 * Moulding and WoodRing share SideQuad. CutOpening works on finished pixels, so it has to run
 * after the painting.
 */
#include "assets/gen/frame_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {

// 32-bit FNV-1a hash of the seed. Unsigned bytes make non-ASCII seeds hash alike whether plain
// char is signed or not.
Scatter::Scatter(const std::string& seed) : state_(2166136261u) {
  for (unsigned char ch : seed) state_ = (state_ ^ ch) * 16777619u;
}

double Scatter::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  // Keeps the top 24 bits, since the low bits of such a generator repeat quickly. The largest
  // result is 16777215 / 16777216, so truncating Next() * n gives an index from 0 to n - 1.
  return (state_ >> 8) / 16777216.0;
}

// Runs from the bottom tip up the left lobe to the notch and down the mirrored right one. The
// result is about 0.75 s wide and 0.69 s high.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.55, cy - s * 0.05, cx - s * 0.45, cy - s * 0.55, cx,
                 cy - s * 0.25);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.55, cx + s * 0.55, cy - s * 0.05, cx,
                 cy + s * 0.35);
  cairo_close_path(cr);
}

void OpeningPath(cairo_t* cr, const FrameGeom& g, double grow) {
  const double x = g.ox - grow, y = g.oy - grow, w = g.ow + 2 * grow, h = g.oh + 2 * grow;
  switch (g.shape) {
    case Opening::kRect:
      cairo_rectangle(cr, x, y, w, h);
      break;
    case Opening::kRounded:
      RoundRect(cr, x, y, w, h, std::min(w, h) * 0.06);
      break;
    case Opening::kOval:
      cairo_save(cr);
      cairo_translate(cr, x + w / 2, y + h / 2);
      cairo_scale(cr, w / 2, h / 2);
      // Keeps an existing current point from being joined to the oval by a line. Restoring the
      // scale before the caller strokes keeps the line width even.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      break;
    case Opening::kHeart:
      cairo_save(cr);
      // The unit heart reaches 0.35 below its centre, so the tip lands at 0.56 h + 0.35 h / 0.9,
      // about 0.95 h, just inside the box.
      cairo_translate(cr, x + w / 2, y + h * 0.56);
      cairo_scale(cr, w / 1.1, h / 0.9);
      HeartPath(cr, 0, 0, 1);
      cairo_restore(cr);
      break;
    case Opening::kArch:
      cairo_move_to(cr, x, y + h);
      cairo_line_to(cr, x, y + w / 2);
      // Half circle of radius w / 2 over the top, as y grows downwards; the legs need h to be at
      // least w / 2.
      cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
      cairo_line_to(cr, x + w, y + h);
      cairo_close_path(cr);
      break;
  }
}

// Builds two masks of the opening: the narrowly blurred one removes the frame, the widely blurred
// one darkens what remains near the edge.
void CutOpening(Canvas& c, const FrameGeom& g, int soft, double shade) {
  const int w = c.width(), h = c.height();
  cairo_surface_t* hard = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(hard);
  OpeningPath(mc, g);
  cairo_fill(mc);
  cairo_destroy(mc);
  cairo_surface_t* wide = cairo_surface_create_similar_image(hard, CAIRO_FORMAT_A8, w, h);
  mc = cairo_create(wide);
  // Copied while the first mask is still sharp, so the two blurs don't add up.
  cairo_set_source_surface(mc, hard, 0, 0);
  cairo_paint(mc);
  cairo_destroy(mc);
  BlurSurface(hard, soft);
  BlurSurface(wide, std::max(8, static_cast<int>(std::min(w, h) * 0.03)));
  // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may use stale contents.
  cairo_surface_flush(c.surface());
  uint8_t* px = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  const uint8_t* s = cairo_image_surface_get_data(hard);
  const uint8_t* l = cairo_image_surface_get_data(wide);
  const int mstride = cairo_image_surface_get_stride(hard);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = px + static_cast<size_t>(y) * stride;
    const uint8_t* srow = s + static_cast<size_t>(y) * mstride;
    const uint8_t* lrow = l + static_cast<size_t>(y) * mstride;
    for (int x = 0; x < w; ++x) {
      const double keep = 1.0 - srow[x] / 255.0;
      const double dark = 1.0 - shade * lrow[x] / 255.0;
      uint8_t* p = row + x * 4;
      // Colour shrinks with alpha, as premultiplied pixels require; dark touches colour only. With
      // srow 51, lrow 255 and shade 0.35, keep is 0.8 and dark 0.65, so colour 200 becomes 104 and
      // alpha 255 becomes 204.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] * keep * dark + 0.5);
      p[3] = static_cast<uint8_t>(p[3] * keep + 0.5);
    }
  }
  cairo_surface_mark_dirty(c.surface());
  cairo_surface_destroy(hard);
  cairo_surface_destroy(wide);
}

namespace {

// The four trapezoids of a ring between the rectangles inset by a and b.
void SideQuad(cairo_t* cr, const FrameGeom& g, int side, double a, double b) {
  const double x0 = a, y0 = a, x1 = g.w - a, y1 = g.h - a;
  const double u0 = b, v0 = b, u1 = g.w - b, v1 = g.h - b;
  // Sides run clockwise from the top, the order both callers' light tables use. Neighbouring quads
  // share a corner diagonal, which forms the mitre.
  switch (side) {
    case 0: cairo_move_to(cr, x0, y0); cairo_line_to(cr, x1, y0); cairo_line_to(cr, u1, v0);
            cairo_line_to(cr, u0, v0); break;
    case 1: cairo_move_to(cr, x1, y0); cairo_line_to(cr, x1, y1); cairo_line_to(cr, u1, v1);
            cairo_line_to(cr, u1, v0); break;
    case 2: cairo_move_to(cr, x1, y1); cairo_line_to(cr, x0, y1); cairo_line_to(cr, u0, v1);
            cairo_line_to(cr, u1, v1); break;
    default: cairo_move_to(cr, x0, y1); cairo_line_to(cr, x0, y0); cairo_line_to(cr, u0, v0);
             cairo_line_to(cr, u0, v1); break;
  }
  cairo_close_path(cr);
}

}  // namespace

void Moulding(cairo_t* cr, const FrameGeom& g, const Band* bands, int count) {
  static const double kLight[4] = {1.0, 0.78, 0.62, 0.9};  // top, right, bottom, left
  double inset = 0;
  for (int i = 0; i < count; ++i) {
    const Band& b = bands[i];
    for (int side = 0; side < 4; ++side) {
      cairo_pattern_t* p;
      // Bands stack inwards: widths 30 and 12.5 cover insets 0 to 30 and 30 to 42.5. Every
      // gradient runs from the outer edge in, so the stops below fit all sides.
      const double a = inset, e = inset + b.width;
      switch (side) {
        case 0: p = cairo_pattern_create_linear(0, a, 0, e); break;
        case 1: p = cairo_pattern_create_linear(g.w - a, 0, g.w - e, 0); break;
        case 2: p = cairo_pattern_create_linear(0, g.h - a, 0, g.h - e); break;
        default: p = cairo_pattern_create_linear(a, 0, e, 0); break;
      }
      const double k = kLight[side];
      Rgb l = Mix(0x000000, b.light, k), d = Mix(0x000000, b.dark, k);
      cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
      cairo_pattern_add_color_stop_rgb(p, 0.45, l.r, l.g, l.b);
      cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
      cairo_set_source(cr, p);
      // The extra half pixel hides the antialiased seam; the next band paints over it.
      SideQuad(cr, g, side, a, e + 0.5);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    inset += b.width;
  }
}

void WoodRing(cairo_t* cr, const FrameGeom& g, double a, double b, uint32_t base,
              uint32_t grain, const std::string& seed) {
  static const double kLight[4] = {1.08, 0.85, 0.72, 0.96};
  // One stream serves all four sides, so an added draw changes the grain of all later sides.
  Scatter rnd(seed);
  for (int side = 0; side < 4; ++side) {
    cairo_save(cr);
    SideQuad(cr, g, side, a, b);
    cairo_clip(cr);
    SetColour(cr, Blend(0x000000, base, std::min(1.0, kLight[side])));
    cairo_paint(cr);
    const bool horizontal = side == 0 || side == 2;
    const double length = horizontal ? g.w : g.h;
    // Smaller coordinate of the strip across the grain, such as g.w - b on the right.
    const double lo = side == 0 || side == 3 ? a : side == 1 ? g.w - b : g.h - b;
    const double span = b - a;
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < static_cast<int>(span * 0.9); ++i) {
      const double pos = lo + rnd.Range(0, span);
      const double amp = rnd.Range(0.5, 3.5), freq = rnd.Range(0.004, 0.02);
      const double phase = rnd.Range(0, 6.28);
      SetColour(cr, grain, rnd.Range(0.08, 0.3));
      // The shortest wave is 2 pi / 0.02, about 314 px, so 8 px steps look smooth. The clip trims
      // lines that stray off the strip.
      for (double t = 0; t <= length; t += 8) {
        const double off = pos + amp * std::sin(t * freq + phase);
        if (horizontal)
          t == 0 ? cairo_move_to(cr, t, off) : cairo_line_to(cr, t, off);
        else
          t == 0 ? cairo_move_to(cr, off, t) : cairo_line_to(cr, off, t);
      }
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  // Mitre joints.
  SetColour(cr, 0x000000, 0.25);
  cairo_set_line_width(cr, 1);
  const double c[4][4] = {{a, a, b, b}, {g.w - a, a, g.w - b, b}, {g.w - a, g.h - a, g.w - b, g.h - b},
                          {a, g.h - a, b, g.h - b}};
  for (const auto& m : c) {
    cairo_move_to(cr, m[0], m[1]);
    cairo_line_to(cr, m[2], m[3]);
  }
  cairo_stroke(cr);
}

void FlowerShape(cairo_t* cr, double cx, double cy, double r, int petals, uint32_t petal,
                 uint32_t centre, double turn) {
  for (int i = 0; i < petals; ++i) {
    const double a = turn + i * 2 * M_PI / petals;
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a));
    cairo_rotate(cr, a);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r * 0.5, 0, 2 * M_PI);
    cairo_restore(cr);
    // Petals reach 0.55 r + 0.5 r, hence the outer radius 1.05 r. The gradient is set after the
    // restore, so it stays centred on the flower.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r * 1.05);
    Rgb lite = Mix(petal, 0xFFFFFF, 0.55), full = ToRgb(petal);
    cairo_pattern_add_color_stop_rgb(p, 0, lite.r, lite.g, lite.b);
    cairo_pattern_add_color_stop_rgb(p, 1, full.r, full.g, full.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
  SetColour(cr, centre);
  cairo_fill(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up and alternates outer and inner points; five points give steps of 36
    // degrees.
    const double a = -M_PI / 2 + i * M_PI / points;
    const double rr = i % 2 ? r * inner : r;
    i == 0 ? cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a))
           : cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double x, double y, double len, double angle, uint32_t colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.7, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.7, len * 0.3, len * 0.3, len * 0.3, 0, 0);
  SetColour(cr, colour);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, len * 0.9, 0);
  SetColour(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, std::max(1.0, len * 0.03));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Snowflake(cairo_t* cr, double cx, double cy, double r, uint32_t colour) {
  SetColour(cr, colour, 0.9);
  cairo_set_line_width(cr, std::max(1.2, r * 0.12));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, ex, ey);
    const double mx = cx + r * 0.6 * std::cos(a), my = cy + r * 0.6 * std::sin(a);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, mx, my);
      cairo_line_to(cr, mx + r * 0.3 * std::cos(a + s * 0.8), my + r * 0.3 * std::sin(a + s * 0.8));
    }
  }
  // One stroke for all arms keeps the translucent colour from doubling where they cross.
  cairo_stroke(cr);
}

void Balloon(cairo_t* cr, double cx, double cy, double r, uint32_t colour) {
  cairo_move_to(cr, cx, cy + r * 1.2);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 1.8, cx + r * 0.3, cy + r * 2.2, cx, cy + r * 2.8);
  SetColour(cr, 0x6E6258, 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.05));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 1.2);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  // The off-centre inner circle puts the highlight at the upper left.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.2);
  Rgb lite = Mix(colour, 0xFFFFFF, 0.6), full = ToRgb(colour);
  cairo_pattern_add_color_stop_rgb(p, 0, lite.r, lite.g, lite.b);
  cairo_pattern_add_color_stop_rgb(p, 1, full.r, full.g, full.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PaperFill(cairo_t* cr, const FrameGeom& g, uint32_t colour, const std::string& seed) {
  SetColour(cr, colour);
  cairo_paint(cr);
  Scatter rnd(seed);
  // One speck per 900 square pixels: 1024 x 768 gives 873.
  const int n = static_cast<int>(g.w * g.h / 900);
  for (int i = 0; i < n; ++i) {
    SetColour(cr, rnd.Next() < 0.5 ? 0xFFFFFF : 0x7A6650, rnd.Range(0.03, 0.09));
    cairo_rectangle(cr, rnd.Range(0, g.w), rnd.Range(0, g.h), rnd.Range(1, 3), rnd.Range(1, 3));
    cairo_fill(cr);
  }
}

}  // namespace assets
