// Skin images below res/album: the catalogue album, its corner hint, page
// buttons and the two scroll bars.
#include <cmath>

#include "assets/gen/skin_parts.h"
#include "assets/gen/skin_set.h"
#include "assets/gen/style.h"

namespace assets {

using namespace style;

namespace {

// The album lies against the screen's right edge: a walnut tab (x 5-28),
// then the open book with the category page and the frame page.
void Album(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Tab.
  RoundRect(cr, 5, 10, 30, h - 30, 9);
  // The path has to survive this call and the gradient setup, because the cairo_fill below paints
  // it. The tab runs on to x 35, so its rounded right end disappears under the cover, which starts
  // at x 28 and is drawn later.
  PathShadow(cr, 4, -1, 2, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 10, h - 20, kWalnutLight, kWalnutDark);
  cairo_fill(cr);
  SetColour(cr, kGoldLight);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, 16.5, 40 + i * 8, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  TextStyle t;
  t.pixelSize = 14;
  t.bold = true;
  t.colour = kCream;
  DrawText(cr, "像\n框\n库", 5, 150, 23, 90, t);
  // Cover.
  RoundRect(cr, 28, 2, w - 31, h - 6, 10);
  PathShadow(cr, 5, -1, 3, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 2, h, kWalnut, kWalnutDark);
  cairo_fill(cr);
  // Pages with a soft gutter between them.
  RoundRect(cr, 33, 8, w - 42, h - 18, 6);
  cairo_pattern_t* p = cairo_pattern_create_linear(33, 0, w - 9, 0);
  // Gradient stops are fractions of the span from x 33 to w - 9, so the gutter's x of 182 is
  // converted. At w = 500 that is 149 / 458, about 0.325, and the ivory stops on either side land
  // near x 164 and 205.
  const double gutter = (182.0 - 33) / (w - 42);
  Rgb a = ToRgb(kIvory), b = ToRgb(kPaper), d = ToRgb(kPaperDark);
  cairo_pattern_add_color_stop_rgb(p, 0, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, gutter - 0.04, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, gutter, d.r, d.g, d.b);
  cairo_pattern_add_color_stop_rgb(p, gutter + 0.05, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A faint ruled border on each page.
  SetColour(cr, kGold, 0.55);
  cairo_set_line_width(cr, 1);
  // Half-pixel coordinates centre the 1-pixel line on whole pixels. At w = 500 the two borders
  // span x 38.5 to 174.5 and 186.5 to 486.5, clear of the gutter.
  RoundRect(cr, 38.5, 14.5, 136, h - 30, 4);
  cairo_stroke(cr);
  RoundRect(cr, 186.5, 10.5, w - 200, h - 22, 4);
  cairo_stroke(cr);
}

// The body ends 4 pixels above the canvas bottom, where the shadow shows. At 110 x 36 the text box
// spans x 12 to 82, exactly where the arrow begins, so the two offsets have to change together.
void CornerHint(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 2, 2, w - 4, h - 6, 9);
  PathShadow(cr, 3, 0, 2, kShadow, 0.35);
  SetVerticalGradient(cr, 2, h, kCream, kIvory, 0.95);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  DrawIcon(cr, Icon::kArrowRight, w - 28, (h - 4) / 2 - 10, 20, kWalnut);
  TextStyle t;
  t.pixelSize = 13;
  t.bold = true;
  t.colour = kInk;
  t.align = Align::kLeft;
  DrawText(cr, "选像框", 12, 0, w - 40, h - 4, t);
}

// Pressing reverses the shading and moves the arrow one pixel right and down. The arrow's
// coordinates are fixed numbers that suit a 10 x 18 canvas, with the tip at y 9, half the height.
void PageButton(Canvas& c, bool next, bool pressed) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
  SetVerticalGradient(cr, 0, h, pressed ? kPaperDark : kCream, pressed ? kPaper : kPaperDark);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutLight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double o = pressed ? 1 : 0;
  if (next) {
    cairo_move_to(cr, 3 + o, 5 + o);
    cairo_line_to(cr, 7.5 + o, 9 + o);
    cairo_line_to(cr, 3 + o, 13 + o);
  } else {
    cairo_move_to(cr, 7 + o, 5 + o);
    cairo_line_to(cr, 2.5 + o, 9 + o);
    cairo_line_to(cr, 7 + o, 13 + o);
  }
  cairo_close_path(cr);
  SetColour(cr, kWalnutDark);
  cairo_fill(cr);
}

// Track slices: part -1 start cap, 0 middle, 1 end cap.
void Track(Canvas& c, bool vertical, int part) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double t = vertical ? w : h;
  double x = 0, y = 0, rw = w, rh = h;
  // Each cut side is pushed 10 pixels beyond the canvas, so its rounded end falls outside the clip
  // and neighbouring slices meet without a border. A horizontal middle slice 4 wide gets x = -10
  // and rw = 24; its outline then runs from -8.5 to 12.5, and only the two long edges show between
  // 0 and 4.
  if (part == -1) (vertical ? rh : rw) += 10;
  if (part == 1) (vertical ? y : x) -= 10, (vertical ? rh : rw) += 10;
  if (part == 0) (vertical ? y : x) -= 10, (vertical ? rh : rw) += 20;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  // Clipping also consumes the rectangle, so the track outline starts a new path.
  cairo_clip(cr);
  if (vertical)
    RoundRect(cr, x + 3.5, y + 1.5, rw - 7, rh - 3, t / 2 - 3);
  else
    RoundRect(cr, x + 1.5, y + 3.5, rw - 3, rh - 7, t / 2 - 3);
  SetColour(cr, kPaperDark);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutLight, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void AlbumThumb(Canvas& c, bool vertical) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Half the shorter side less the 1.5 inset makes a pill: 18 / 2 - 1.5 = 7.5, half of the
  // 15-pixel body.
  RoundRect(cr, 1.5, 1.5, w - 3, h - 3, std::min(w, h) / 2 - 1.5);
  SetVerticalGradient(cr, 0, h, kGoldLight, kGold);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetColour(cr, kWalnutDark, 0.6);
  for (int i = -1; i <= 1; ++i) {
    if (vertical)
      cairo_rectangle(cr, w / 2 - 3, h / 2 + i * 3 - 0.5, 6, 1);
    else
      cairo_rectangle(cr, w / 2 + i * 3 - 0.5, h / 2 - 3, 1, 6);
  }
  cairo_fill(cr);
}

}  // namespace

void AddAlbumSkins(SkinSet* s) {
  s->Add("res/album/album.img", 500, 396, Album);
  s->Add("res/album/mouse.img", 110, 36, CornerHint);
  s->Add("res/album/leftup.img", 10, 18, [](Canvas& c) { PageButton(c, false, false); });
  s->Add("res/album/leftdown.img", 10, 18, [](Canvas& c) { PageButton(c, false, true); });
  s->Add("res/album/rightup.img", 10, 18, [](Canvas& c) { PageButton(c, true, false); });
  s->Add("res/album/rightd.img", 10, 18, [](Canvas& c) { PageButton(c, true, true); });
  // Slices of one bar share their thickness, 18 here and 14 for the vertical bar, because Track
  // derives the outline and corner radius from it.
  s->Add("res/album/slide-l.img", 8, 18, [](Canvas& c) { Track(c, false, -1); });
  s->Add("res/album/slide-m.img", 4, 18, [](Canvas& c) { Track(c, false, 0); });
  s->Add("res/album/slide-r.img", 8, 18, [](Canvas& c) { Track(c, false, 1); });
  s->Add("res/album/slider.img", 28, 18, [](Canvas& c) { AlbumThumb(c, false); });
  s->Add("res/album/vslide-t.img", 14, 8, [](Canvas& c) { Track(c, true, -1); });
  s->Add("res/album/vslide-m.img", 14, 4, [](Canvas& c) { Track(c, true, 0); });
  s->Add("res/album/vslide-b.img", 14, 8, [](Canvas& c) { Track(c, true, 1); });
  s->Add("res/album/vslider.img", 14, 28, [](Canvas& c) { AlbumThumb(c, true); });
}

SkinSet AllSkins() {
  SkinSet s;
  AddToolSkins(&s);
  AddAlbumSkins(&s);
  return s;
}


}  // namespace assets
