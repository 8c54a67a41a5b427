// The bundled frame library: every frame's design, its category folder and
// size, rendered into frame files below frame/.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/frame_art.h"
#include "assets/gen/frame_file.h"
#include "assets/gen/jobs.h"
#include "assets/gen/style.h"
#include "base/paths.h"

namespace assets {

namespace {

using Painter = std::function<void(cairo_t*, const FrameGeom&, const std::string& seed)>;

// One catalogue entry. Its path serves as output location, job name and random seed, so renaming a
// frame also changes the scatter of its motifs.
struct FrameSpec {
  std::string path;  // below the resource folder
  int width, height;
  double border;     // opening inset as a fraction of the shorter side
  double bottom;     // extra inset at the bottom (same unit)
  Opening shape;
  Painter paint;
};

// Both insets are fractions of the shorter side, which makes the border equally wide all round;
// extra only raises the lower edge of the opening. A 768 x 1024 picture with 0.07 and 0.16 gives b
// = 53.76 and extra = 122.88, hence an opening of 660.48 x 793.6. Nothing is clamped: keep 2 *
// border + bottom below 1 so that the opening stays positive.
FrameGeom Geometry(const FrameSpec& s) {
  const double m = std::min(s.width, s.height);
  const double b = s.border * m, extra = s.bottom * m;
  return {double(s.width), double(s.height), b, b, s.width - 2 * b, s.height - 2 * b - extra,
          s.shape};
}

// ---- Painters -----------------------------------------------------------------

Painter Hearts(uint32_t ground, uint32_t groundDark, std::vector<uint32_t> colours) {
  // The closure holds copies of the colours, because it runs later from a job, when these
  // parameters are gone.
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    // The ground is flat inside the first circle and darkens towards the second. At 1024 x 768 the
    // radii are 230.4 and 716.8 while a corner lies 640 from the centre, so the corners reach
    // about 84 % of the way to groundDark.
    cairo_pattern_t* p = cairo_pattern_create_radial(g.w / 2, g.h / 2, std::min(g.w, g.h) * 0.3,
                                                     g.w / 2, g.h / 2, std::max(g.w, g.h) * 0.7);
    Rgb a = ToRgb(ground), b = ToRgb(groundDark);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source, so this one has to be released here.
    cairo_pattern_destroy(p);
    Scatter rnd(seed);
    const double m = std::min(g.w, g.h);
    // Hearts may land in the middle of the picture too; CutOpening clears that area after the
    // painter is done.
    for (int i = 0; i < 140; ++i) {
      const double x = rnd.Range(0, g.w), y = rnd.Range(0, g.h);
      const double s = m * rnd.Range(0.03, 0.09);
      // Moving the origin to the heart before rotating turns it about its own position instead of
      // the canvas corner. The restore undoes both, so the moves do not add up from heart to
      // heart.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rnd.Range(-0.5, 0.5));
      HeartPath(cr, 0, 0, s);
      PathShadow(cr, 3, 1, 2, style::kShadow, 0.25);
      // Next() stays below 1, which keeps the index in range: with three colours, 0.99 * 3 = 2.97
      // picks index 2. The list must not be empty.
      SetColour(cr, colours[static_cast<size_t>(rnd.Next() * colours.size())], rnd.Range(0.75, 1));
      cairo_fill(cr);
      // Highlight at 35 % of the size, shifted up and left in the heart's own rotated axes, so it
      // turns along with the heart.
      HeartPath(cr, -s * 0.12, -s * 0.08, s * 0.35);
      SetColour(cr, 0xFFFFFF, 0.35);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // The line is centred 0.018 m outside the opening and is 0.012 m wide, so its inner edge stays
    // about 0.012 m away: 9.2 px at m = 768, clear of the 4 px soft edge cut later.
    OpeningPath(cr, g, m * 0.018);
    SetColour(cr, 0xFFFFFF, 0.9);
    cairo_set_line_width(cr, m * 0.012);
    cairo_stroke(cr);
  };
}

// The last band is read without a check, and with ornaments the first one too, so bands needs at
// least one entry.
Painter Gilt(std::vector<Band> bands, uint32_t lip, bool ornaments) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string&) {
    SetColour(cr, bands.back().dark);
    cairo_paint(cr);
    Moulding(cr, g, bands.data(), static_cast<int>(bands.size()));
    // Band widths are pixels, whereas the opening is a fraction of the picture. The mat shows only
    // while total is smaller than the inset: gold(1.25) adds up to 90 px, and an inset of 0.12 *
    // 960 = 115.2 px leaves 25.2 px of mat.
    double total = 0;
    for (const Band& b : bands) total += b.width;
    // Flat mat between the moulding and the opening.
    cairo_rectangle(cr, total, total, g.w - 2 * total, g.h - 2 * total);
    SetColour(cr, lip);
    cairo_fill(cr);
    if (!ornaments) return;
    // Each ornament is centred in the square where two sides of the moulding meet. A radius of
    // 0.42 total around total / 2 leaves 0.08 total to the moulding's edges.
    const double r = total * 0.42;
    const double pts[4][2] = {{total / 2, total / 2}, {g.w - total / 2, total / 2},
                              {g.w - total / 2, g.h - total / 2}, {total / 2, g.h - total / 2}};
    for (const auto& q : pts) {
      FlowerShape(cr, q[0], q[1], r, 8, bands.front().light, bands.front().dark, 0.2);
      cairo_arc(cr, q[0], q[1], r * 0.18, 0, 2 * M_PI);
      SetColour(cr, 0xFFF6DA, 0.8);
      cairo_fill(cr);
    }
  };
}

Painter Wood(uint32_t base, uint32_t grain, uint32_t mat) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    // The wood takes 70 % of the narrower border and the mat shows in the rest. A border of 99.84
    // px gives a ring of about 69.9 px.
    const double ring = std::min(g.ox, g.oy) * 0.7;
    SetColour(cr, mat);
    cairo_paint(cr);
    WoodRing(cr, g, 0, ring, base, grain, seed);
    const Band lipBand[] = {{ring * 0.08, 0xF2D9A0, 0x9C7640}};
    // Moulding works inwards from the outer edge of the geometry it is given. Shrinking a copy by
    // the ring on both sides and moving the origin by the same amount puts the thin lip on the
    // inner edge of the wood.
    FrameGeom inner = g;
    cairo_save(cr);
    cairo_translate(cr, ring, ring);
    inner.w -= 2 * ring;
    inner.h -= 2 * ring;
    Moulding(cr, inner, lipBand, 1);
    cairo_restore(cr);
  };
}

Painter Film() {
  return [](cairo_t* cr, const FrameGeom& g, const std::string&) {
    SetColour(cr, 0x1C1A18);
    cairo_paint(cr);
    // All sizes follow the border height. With g.oy = 92.16 a hole is 29.5 high and 33.9 wide, and
    // a pitch of 56 leaves gaps of about 22 px. At a width of 1024 this makes 18 holes in a row.
    const double hole = g.oy * 0.32, pitch = hole * 1.9;
    for (double x = pitch * 0.4; x < g.w - hole; x += pitch) {
      // The lower row mirrors the upper one; the hole's own height is subtracted because y is its
      // top edge.
      for (double y : {g.oy * 0.34, g.h - g.oy * 0.34 - hole}) {
        RoundRect(cr, x, y, hole * 1.15, hole, hole * 0.2);
        SetColour(cr, 0xF3EBDD);
        cairo_fill(cr);
      }
    }
    TextStyle t;
    t.pixelSize = g.oy * 0.2;
    t.bold = true;
    t.colour = 0xE89A3C;
    t.align = Align::kLeft;
    // Labels 12 to 15 start a quarter of the width apart and are 0.24 wide, so they cannot share
    // space. The holes end at 0.34 + 0.32 = 0.66 of the border and the text box spans 0.74 to
    // 0.96, between the holes and the opening.
    for (int i = 0; i < 4; ++i)
      DrawText(cr, std::to_string(12 + i) + "  ▸  LUMENTA 400", g.w * 0.04 + i * g.w * 0.25,
               g.oy * 0.74, g.w * 0.24, g.oy * 0.22, t);
  };
}

Painter Instant(uint32_t paper) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    PaperFill(cr, g, paper, seed);
    TextStyle t;
    // The caption scales with the strip below the opening, which is border plus bottom inset:
    // 53.76 + 122.88 = 176.64 px gives text of about 38.9 px.
    t.pixelSize = (g.h - g.oy - g.oh) * 0.22;
    t.colour = 0x4A5A7A;
    t.alpha = 0.85;
    t.align = Align::kRight;
    DrawText(cr, "美好时光 ♡", g.ox, g.oy + g.oh, g.ow, g.h - g.oy - g.oh, t);
  };
}

Painter Crayon(uint32_t ground, std::vector<uint32_t> colours, bool stars) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    SetColour(cr, ground);
    cairo_paint(cr);
    Scatter rnd(seed);
    const double m = std::min(g.w, g.h);
    for (int i = 0; i < 90; ++i) {
      const double x = rnd.Range(0, g.w), y = rnd.Range(0, g.h), r = m * rnd.Range(0.015, 0.05);
      SetColour(cr, colours[static_cast<size_t>(rnd.Next() * colours.size())], 0.9);
      // Stars replace every second dot and get a larger radius, as their notches reach in to 0.45
      // of it.
      if (stars && i % 2 == 0)
        StarPath(cr, x, y, r * 1.4, 5, 0.45);
      else
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // Wavy crayon line around the opening.
    cairo_set_line_width(cr, m * 0.012);
    // Two outlines, 0.02 m and 0.045 m outside the opening, which is 15.4 and 34.6 px at m = 768.
    // The modulo lets a list with a single colour serve both.
    for (int k = 0; k < 2; ++k) {
      SetColour(cr, colours[k % colours.size()], 0.9);
      const double grow = m * (0.02 + 0.025 * k);
      const double x0 = g.ox - grow, y0 = g.oy - grow, x1 = g.ox + g.ow + grow,
                   y1 = g.oy + g.oh + grow, a = m * 0.006;
      // Adding 0.01 a hundred times may land slightly above 1, and a plain limit of 1 could then
      // drop the corner point. The margin admits that rounding but not the next step at 1.01, so
      // there are 101 points.
      for (double t = 0; t <= 1.0001; t += 0.01) {
        const double x = x0 + (x1 - x0) * t;
        // Only the first point starts a path. The other sides continue it clockwise, so the small
        // offsets between wave ends at the corners are bridged by short lines and the whole
        // outline is a single stroke.
        t == 0 ? cairo_move_to(cr, x, y0 + a * std::sin(t * 60)) : cairo_line_to(cr, x, y0 + a * std::sin(t * 60));
      }
      // On the upright sides the wave shifts x instead of y. The factor 50 gives about 8 waves per
      // side, against about 9.5 for the factor 60 along the top and bottom.
      for (double t = 0; t <= 1.0001; t += 0.01) cairo_line_to(cr, x1 + a * std::sin(t * 50), y0 + (y1 - y0) * t);
      for (double t = 0; t <= 1.0001; t += 0.01) cairo_line_to(cr, x1 - (x1 - x0) * t, y1 + a * std::sin(t * 60));
      for (double t = 0; t <= 1.0001; t += 0.01) cairo_line_to(cr, x0 + a * std::sin(t * 50), y1 - (y1 - y0) * t);
      cairo_close_path(cr);
      cairo_stroke(cr);
    }
  };
}

Painter Floral(uint32_t ground, std::vector<uint32_t> petals, uint32_t leaf) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    PaperFill(cr, g, ground, seed);
    // The suffix gives the flowers a random sequence of their own, apart from the one seeded for
    // the paper.
    Scatter rnd(seed + "f");
    const double m = std::min(g.w, g.h);
    for (int i = 0; i < 70; ++i) {
      // Keep flowers on the border: pick a side, then a spot along it.
      const int side = static_cast<int>(rnd.Next() * 4);
      double x, y;
      // Sides 0 to 3 are top, bottom, left and right. Only the centre is kept out of the opening's
      // bounding box; leaves and petals may reach into it and are trimmed by CutOpening.
      if (side < 2) {
        x = rnd.Range(0, g.w);
        y = side == 0 ? rnd.Range(0, g.oy) : rnd.Range(g.oy + g.oh, g.h);
      } else {
        y = rnd.Range(0, g.h);
        x = side == 2 ? rnd.Range(0, g.ox) : rnd.Range(g.ox + g.ow, g.w);
      }
      Leaf(cr, x, y, m * rnd.Range(0.05, 0.09), rnd.Range(0, 6.28), leaf);
      // Each spot gets a leaf but only even ones a flower on top, so 70 leaves carry 35 flowers.
      // The petal count is 5 plus 0, 1 or 2.
      if (i % 2 == 0)
        FlowerShape(cr, x, y, m * rnd.Range(0.03, 0.055), 5 + static_cast<int>(rnd.Next() * 3),
                    petals[static_cast<size_t>(rnd.Next() * petals.size())], 0xE8B93A,
                    rnd.Range(0, 1));
    }
  };
}

Painter Christmas() {
  return [](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    SetVerticalGradient(cr, 0, g.h, 0x24553A, 0x143524);
    cairo_paint(cr);
    Scatter rnd(seed);
    const double m = std::min(g.w, g.h);
    for (int i = 0; i < 60; ++i)
      Snowflake(cr, rnd.Range(0, g.w), rnd.Range(0, g.h), m * rnd.Range(0.012, 0.035), 0xFFFFFF);
    for (int i = 0; i < 18; ++i) {
      // Baubles sit in the middle of 18 equal columns and swing around 0.45 of the top border by
      // 0.12. With g.oy = 107.52 and a radius of 16.9 the lowest point is near 78, above the
      // opening.
      const double x = g.w * (i + 0.5) / 18, y = g.oy * 0.45 + std::sin(i * 0.9) * g.oy * 0.12;
      cairo_arc(cr, x, y, m * 0.022, 0, 2 * M_PI);
      // Indices 0, 3, 6 and so on are gold: six of the eighteen.
      SetColour(cr, i % 3 == 0 ? 0xE8C15A : 0xC8383A);
      cairo_fill(cr);
    }
    OpeningPath(cr, g, m * 0.015);
    SetColour(cr, 0xE8C15A);
    cairo_set_line_width(cr, m * 0.008);
    cairo_stroke(cr);
  };
}

Painter NewYear() {
  return [](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    SetVerticalGradient(cr, 0, g.h, 0xC0282B, 0x8E1B1E);
    cairo_paint(cr);
    Scatter rnd(seed);
    const double m = std::min(g.w, g.h);
    for (int i = 0; i < 50; ++i) {
      const double x = rnd.Range(0, g.w), y = rnd.Range(0, g.h), r = m * rnd.Range(0.01, 0.03);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      SetColour(cr, 0xF2C75C, 0.7);
      cairo_set_line_width(cr, r * 0.3);
      cairo_stroke(cr);
    }
    TextStyle t;
    t.pixelSize = g.oy * 0.45;
    t.bold = true;
    t.colour = 0xF6D77A;
    // The greeting's box is the top border itself, so its text, at 0.45 of that height, stays
    // clear of the opening.
    DrawText(cr, "新 年 快 乐", 0, 0, g.w, g.oy, t);
    const Band lip[] = {{m * 0.012, 0xF6D77A, 0xA87A2A}};
    FrameGeom inner = g;
    cairo_save(cr);
    // The lip has to end exactly at the opening, so its geometry is the opening widened by one lip
    // width per side. At 1024 x 768 the lip is 9.2 px, e is 115.2 - 9.2 = 106 and inner.w is 793.6
    // + 18.4 = 812. This fits a rectangular opening.
    const double e = g.ox - m * 0.012;
    cairo_translate(cr, e, g.oy - m * 0.012);
    inner.w = g.ow + 2 * m * 0.012;
    inner.h = g.oh + 2 * m * 0.012;
    Moulding(cr, inner, lip, 1);
    cairo_restore(cr);
  };
}

Painter Birthday() {
  return [](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    SetVerticalGradient(cr, 0, g.h, 0xFDF3E1, 0xF7DCCB);
    cairo_paint(cr);
    Scatter rnd(seed);
    const double m = std::min(g.w, g.h);
    const uint32_t colours[] = {0xE8756B, 0x6FB3D9, 0xF2C14E, 0x8CC084, 0xB58ED6};
    for (int i = 0; i < 120; ++i) {  // confetti
      SetColour(cr, colours[i % 5], 0.8);
      cairo_save(cr);
      cairo_translate(cr, rnd.Range(0, g.w), rnd.Range(0, g.h));
      // Half a turn covers all slants, since a rectangle turned by 180 degrees has the same slant
      // again.
      cairo_rotate(cr, rnd.Range(0, 3.14));
      cairo_rectangle(cr, 0, 0, m * 0.012, m * 0.028);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Seven balloons run from 0.06 to 0.93 of the width and alternate between 0.32 and 0.42 of the
    // top border. The modulo gives the last two the first two colours again.
    for (int i = 0; i < 7; ++i)
      Balloon(cr, g.w * (0.06 + 0.145 * i), g.oy * 0.32 + (i % 2) * g.oy * 0.1, m * 0.04,
              colours[i % 5]);
    TextStyle t;
    // The strip below the opening is border plus bottom inset, 0.2 * 768 = 153.6 px, which gives
    // letters of 76.8 px.
    t.pixelSize = (g.h - g.oy - g.oh) * 0.5;
    t.bold = true;
    t.colour = 0xC8574F;
    DrawText(cr, "生日快乐", 0, g.oy + g.oh, g.w, g.h - g.oy - g.oh, t);
  };
}

Painter Plain(uint32_t outer, uint32_t mat, double line, uint32_t lineColour) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string&) {
    SetColour(cr, outer);
    cairo_paint(cr);
    const double edge = std::min(g.w, g.h) * 0.03;
    cairo_rectangle(cr, edge, edge, g.w - 2 * edge, g.h - 2 * edge);
    SetColour(cr, mat);
    cairo_fill(cr);
    // A line width of 0 leaves the outline out, as the thinblack entry does. Unlike the offset
    // from the opening, the width is in pixels and does not scale.
    if (line > 0) {
      OpeningPath(cr, g, std::min(g.w, g.h) * 0.02);
      SetColour(cr, lineColour);
      cairo_set_line_width(cr, line);
      cairo_stroke(cr);
    }
  };
}

Painter Lace(uint32_t ground, uint32_t lace) {
  return [=](cairo_t* cr, const FrameGeom& g, const std::string& seed) {
    // Builds a Hearts painter and runs it at once, with one pale tint of the ground as its only
    // colour. It paints the entire canvas, so it must come before the lace.
    Hearts(ground, Blend(ground, 0x000000, 0.15), {Blend(ground, 0xFFFFFF, 0.5)})(cr, g, seed);
    const double m = std::min(g.w, g.h), r = m * 0.03;
    SetColour(cr, lace, 0.95);
    OpeningPath(cr, g, r * 1.2);
    // The band reaches from about 0.012 m to 0.06 m outside the opening and so covers the white
    // outline that Hearts has just drawn there.
    cairo_set_line_width(cr, r * 1.6);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.18);
    // Saving the state confines the dash pattern to the stitched line. That line runs 0.063 m out,
    // just beyond the edge of the lace band.
    cairo_save(cr);
    OpeningPath(cr, g, r * 2.1);
    const double dash[] = {r * 0.3, r * 0.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
}

// ---- Catalogue ---------------------------------------------------------------

std::vector<FrameSpec> Catalogue() {
  using namespace style;
  const std::string romance = "frame/浪漫风格/", classic = "frame/经典画框/",
                    wood = "frame/经典画框/木纹/", fun = "frame/生活趣味/",
                    holiday = "frame/节日庆典/", nature = "frame/花草自然/";
  const uint32_t kRed = 0xC8333D, kPink = 0xE87F93, kBlush = 0xF4B7C0;
  // The widths add up to 72 * s pixels here and to 64 * s in metal, which is the figure to compare
  // with a frame's border.
  auto gold = [](double s) {
    return std::vector<Band>{{24 * s, 0xF4DC9A, 0x9C7331}, {10 * s, 0x7A5A28, 0x4A3316},
                             {30 * s, 0xEBCB7E, 0xA47A34}, {8 * s, 0xFFF1C4, 0xB88D3F}};
  };
  auto metal = [](double s, uint32_t light, uint32_t dark) {
    return std::vector<Band>{{22 * s, light, dark}, {8 * s, dark, Blend(dark, 0, 0.4)},
                             {28 * s, light, dark}, {6 * s, 0xFFFFFF, light}};
  };
  // Fields follow the order of FrameSpec. Paths must be unique, because two jobs with the same
  // path would write the same file. The Gilt entries keep their band total below border times the
  // shorter side; a new one has to as well, or the moulding runs into the opening.
  return {
      {romance + "redhearts.sfm", 1024, 768, 0.16, 0, Opening::kRounded,
       Hearts(0xF9E1E3, 0xEDB3B9, {kRed, 0xE04B55, kPink})},
      {romance + "pinkhearts.sfm", 768, 1024, 0.15, 0, Opening::kOval,
       Hearts(0xFCEEF0, 0xF3C9D0, {kPink, kBlush, 0xD35D76})},
      {romance + "heartwindow.sfm", 1024, 768, 0.1, 0, Opening::kHeart,
       Hearts(0xFBE8EA, 0xE9A9B2, {kRed, kPink})},
      {romance + "roselace.sfm", 1024, 768, 0.15, 0, Opening::kOval, Lace(0xF2C4CB, 0xFFFFFF)},
      {classic + "gilt.sfm", 1280, 960, 0.12, 0, Opening::kRect, Gilt(gold(1.25), kIvory, false)},
      {classic + "baroque.sfm", 1024, 768, 0.14, 0, Opening::kRect, Gilt(gold(1.1), kCream, true)},
      {classic + "goldoval.sfm", 1024, 768, 0.12, 0, Opening::kOval, Gilt(gold(0.9), kPaper, false)},
      {classic + "goldportrait.sfm", 768, 1024, 0.13, 0, Opening::kRect,
       Gilt(gold(1.0), kIvory, true)},
      {classic + "silver.sfm", 1024, 768, 0.12, 0, Opening::kRect,
       Gilt(metal(1, 0xEEF0F2, 0x8A9098), 0xF4F4F2, false)},
      {classic + "pewter.sfm", 1024, 768, 0.11, 0, Opening::kRounded,
       Gilt(metal(0.9, 0xB8BCC0, 0x5C6066), 0xE6E4DF, false)},
      {classic + "bronze.sfm", 1024, 768, 0.12, 0, Opening::kRect,
       Gilt(metal(1, 0xD9A66A, 0x7A4E24), 0xF1E6D2, true)},
      {classic + "antique.sfm", 768, 1024, 0.13, 0, Opening::kArch,
       Gilt(metal(1, 0xB9B07A, 0x5E5A34), 0xEDE6CF, false)},
      {classic + "champagne.sfm", 1024, 768, 0.12, 0, Opening::kRect,
       Gilt(metal(1, 0xF6E7C8, 0xB59C72), 0xFFFBF2, false)},
      {classic + "ebony.sfm", 1024, 768, 0.12, 0, Opening::kRect,
       Gilt(metal(1, 0x4A4440, 0x141210), 0xF5F0E6, false)},
      {classic + "museum.sfm", 1600, 1200, 0.16, 0, Opening::kRect,
       Gilt({{40, 0x5A4030, 0x2A1D14}, {12, 0xF2D58E, 0x9C7331}}, 0xF3EDE0, false)},
      {classic + "doublemat.sfm", 1024, 768, 0.18, 0, Opening::kRect,
       Gilt({{18, 0xE2C27A, 0x8E6A2C}, {40, 0xF7F2E6, 0xE4DCCB}, {6, 0x9A3F3A, 0x6A2522}},
            0xF7F2E6, false)},
      {classic + "rosewood.sfm", 1024, 768, 0.12, 0, Opening::kRounded,
       Gilt({{20, 0x9E4E3C, 0x4E2016}, {8, 0xF0CF8C, 0x9A7434}, {24, 0x8E4434, 0x4A1E14}},
            0xF6EDE2, false)},
      {wood + "walnut.sfm", 1024, 768, 0.13, 0, Opening::kRect, Wood(kWalnut, 0x2A1A0E, kIvory)},
      {wood + "oak.sfm", 1024, 768, 0.13, 0, Opening::kRect, Wood(0xC49A62, 0x6E4A24, 0xF8F3E8)},
      {wood + "maple.sfm", 768, 1024, 0.13, 0, Opening::kRect, Wood(0xE3C08E, 0x9C7445, 0xFFFFFF)},
      {fun + "filmstrip.sfm", 1024, 768, 0.12, 0, Opening::kRect, Film()},
      {fun + "instant.sfm", 768, 1024, 0.07, 0.16, Opening::kRect, Instant(0xFBF9F4)},
      {fun + "crayon.sfm", 1024, 768, 0.14, 0, Opening::kRounded,
       Crayon(0xFFF7E0, {0xE8544E, 0x3FA7D6, 0xF7B32B, 0x59A96A, 0x9A6FC0}, true)},
      {fun + "polkadot.sfm", 768, 1024, 0.13, 0, Opening::kRounded,
       Crayon(0xE8F3F8, {0xF28C8C, 0x8CC7F2, 0xF2D98C}, false)},
      {holiday + "christmas.sfm", 1024, 768, 0.14, 0, Opening::kRounded, Christmas()},
      {holiday + "newyear.sfm", 1024, 768, 0.15, 0, Opening::kRect, NewYear()},
      {holiday + "birthday.sfm", 1024, 768, 0.14, 0.06, Opening::kRounded, Birthday()},
      {nature + "spring.sfm", 1024, 768, 0.15, 0, Opening::kOval,
       Floral(0xF6F3E6, {0xF2A7B8, 0xFFFFFF, 0xF7D36B}, 0x7FA66A)},
      {nature + "meadow.sfm", 768, 1024, 0.15, 0, Opening::kRounded,
       Floral(0xEEF3E2, {0xB9A3E3, 0xF6E27A, 0xFFFFFF}, 0x5E8F57)},
      {"frame/simplewhite.sfm", 1024, 768, 0.1, 0, Opening::kRect,
       Plain(0xD9D4CA, 0xFFFFFF, 1.5, 0xB8AE9C)},
      {"frame/thinblack.sfm", 768, 1024, 0.06, 0, Opening::kRect,
       Plain(0x1A1A1A, 0x262626, 0, 0)},
  };
}

// A quiet stand-in photograph shown through the opening of a preview.
void PlaceholderPhoto(cairo_t* cr, double w, double h) {
  SetVerticalGradient(cr, 0, h, 0xBFD6E6, 0xF4E6CC);
  cairo_paint(cr);
  cairo_move_to(cr, 0, h);
  // The hill's edge starts at 0.7 of the height on the left and ends at 0.62 on the right;
  // everything beneath it is filled.
  cairo_line_to(cr, 0, h * 0.7);
  cairo_curve_to(cr, w * 0.3, h * 0.55, w * 0.55, h * 0.8, w, h * 0.62);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  SetColour(cr, 0x9DB48E);
  cairo_fill(cr);
}

// Paints the frame at full size, cuts the opening, then derives the preview from that finished
// picture. Returns false when a raster is missing or the file cannot be written.
bool RenderFrame(const FrameSpec& spec, const std::string& share) {
  const FrameGeom g = Geometry(spec);
  Canvas frame(spec.width, spec.height);
  spec.paint(frame.cr(), g, spec.path);
  // Has to follow the painter, which covers the opening as well. The soft edge grows with the
  // picture but never drops below 2 px: a shorter side of 768 gives 4, one of 1200 gives 7.
  CutOpening(frame, g, std::max(2, static_cast<int>(std::min(g.w, g.h) * 0.006)), 0.35);
  // Preview: the frame over a placeholder photo, fitted into 84 x 84.
  const double scale = 84.0 / std::max(spec.width, spec.height);
  // The longer side sets the scale, so 1024 x 768 becomes 84 x 63. Fractions are cut off.
  const int pw = static_cast<int>(spec.width * scale), ph = static_cast<int>(spec.height * scale);
  Canvas preview(pw, ph);
  cairo_t* cr = preview.cr();
  // Drawn before the scaling because it takes its size in preview pixels, while the frame is
  // placed in full-size coordinates.
  PlaceholderPhoto(cr, pw, ph);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, frame.surface(), 0, 0);
  // The filter belongs to the source pattern, so it can be set only after the frame has become the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  imaging::RasterPtr p = preview.ToRaster(), f = frame.ToRaster();
  return p && f && WriteFrameFile(base::JoinPath(share, spec.path), p.get(), f.get());
}

}  // namespace

// Each closure owns a copy of its spec; the catalogue is a temporary that ends with the loop, long
// before the jobs run.
void AddFrameJobs(JobList* jobs) {
  for (const FrameSpec& spec : Catalogue())
    jobs->push_back({spec.path, [spec](const std::string& share) { return RenderFrame(spec, share); }});
}

}  // namespace assets
