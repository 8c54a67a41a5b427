// Skin images below res/tools: bars, thumbs, caption buttons, hints,
// progress, message box, panels and every button family.
#include <cmath>

#include "assets/gen/canvas.h"
#include "assets/gen/logo.h"
#include "assets/gen/skin_parts.h"
#include "assets/gen/skin_set.h"
#include "assets/gen/style.h"

namespace assets {

using namespace style;

namespace {

// Paints a full BarStrip on a scratch canvas and uses it as the source for a rounded shape, so the
// cap's gradient and edge line match the middle pieces exactly. For a vertical bar, left means the
// top end.
void BarCap(Canvas& c, bool left, bool vertical) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  Canvas strip(c.width(), c.height());
  BarStrip(strip, vertical);
  if (vertical)
    RoundRect(cr, 0, left ? 0 : -10, w, h + 10, 6);
  else
    RoundRect(cr, left ? 0 : -10, 0, w + 10, h, 6);
  // The shape reaches 10 pixels past the inner end, more than its radius of 6, so the rounding
  // there falls off the canvas and the cap meets the middle piece with a straight edge.
  cairo_set_source_surface(cr, strip.surface(), 0, 0);
  cairo_fill(cr);
  SetColour(cr, kWalnut, 0.8);  // rivet
  if (vertical)
    cairo_arc(cr, w / 2, left ? 6 : h - 6, 2, 0, 2 * M_PI);
  else
    cairo_arc(cr, left ? 6 : w - 6, h / 2, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Draws an engraved groove: a dark line with a light one directly below. At a height of 7, y is
// 3.5, so the dark line fills row 2 and the light one row 3.
void Separator(Canvas& c, int end) {  // end: -1 left cap, 0 middle, 1 right cap
  cairo_t* cr = c.cr();
  const double w = c.width(), y = c.height() / 2.0;
  // The middle piece has the same alpha, 0.9, at both stops, so its gradient length of 1 has no
  // effect. The left cap fades in from 0 to 0.9 and the right cap fades back out, which lets the
  // three pieces join.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, end == 0 ? 1 : w, 0);
  Rgb a = ToRgb(kWalnutLight);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, end == 1 ? 0.9 : end == -1 ? 0 : 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, a.r, a.g, a.b, end == -1 ? 0.9 : end == 1 ? 0 : 0.9);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, std::floor(y) - 1, w, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, 0xFFFFFF, 0.6);
  // The light line stops two pixels short of a cap's faded end: on an 8-pixel cap it covers 2 to 8
  // on the left and 0 to 6 on the right.
  cairo_rectangle(cr, end == -1 ? 2 : 0, std::floor(y), end == 0 ? w : w - 2, 1);
  cairo_fill(cr);
}

void Thumb(Canvas& c, bool vertical) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Half the short side less the one-pixel margin gives fully round ends: 32 x 14 yields a radius
  // of 6 on a body 12 high.
  RoundRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 2 - 1);
  PathShadow(cr, 2, 0, 1, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 0, h, kGoldLight, kWalnutLight);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetColour(cr, kWalnutDark, 0.6);  // grip lines
  // Three 7 x 1 bars, 3 pixels apart around the centre, lie across the direction of travel. They
  // gather in one path and are painted by the single fill after the loop.
  for (int i = -1; i <= 1; ++i) {
    if (vertical)
      cairo_rectangle(cr, w / 2 - 3.5, h / 2 + i * 3 - 0.5, 7, 1);
    else
      cairo_rectangle(cr, w / 2 + i * 3 - 0.5, h / 2 - 3.5, 1, 7);
  }
  cairo_fill(cr);
}

// The side inset and the tip follow the canvas size. At 11 x 18 the sides run down to y 12 and the
// point lands at (5.5, 17), leaving one row below it for the shadow.
void SliderThumb(Canvas& c) {  // a pointed brass tab for value sliders
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_move_to(cr, 1.5, 2);
  cairo_line_to(cr, w - 1.5, 2);
  cairo_line_to(cr, w - 1.5, h - 6);
  cairo_line_to(cr, w / 2, h - 1);
  cairo_line_to(cr, 1.5, h - 6);
  cairo_close_path(cr);
  PathShadow(cr, 2, 0, 1, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 0, h, kGoldLight, kGold);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Serves two sizes, so the body and header band stretch with the canvas while the lamp and its
// caption stay at fixed places in the top left corner.
void Hint(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 4, 4, w - 8, h - 9, 12);
  PathShadow(cr, 4, 1, 2, kShadow, 0.35);
  SetVerticalGradient(cr, 4, h - 5, 0xFFFEF8, kIvory, 0.97);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  SetColour(cr, kPaper);  // header band behind the lamp
  RoundRect(cr, 10, 10, w - 20, 20, 8);
  cairo_fill(cr);
  // The 18-pixel icon at y 11 is centred in the band, which spans 10 to 30; the caption uses the
  // same 20-pixel height and so lines up with it.
  DrawIcon(cr, Icon::kInfo, 14, 11, 18, kWalnut);
  TextStyle t;
  t.pixelSize = 12;
  t.bold = true;
  t.colour = kWalnut;
  t.align = Align::kLeft;
  DrawText(cr, "提示", 36, 10, 100, 20, t);
}

void Progress(Canvas& c, bool done) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Both states share this outline, a bar 10 pixels high centred on the canvas (y 7 to 17 at a
  // height of 24), so the two images match in shape and differ only in fill.
  RoundRect(cr, 1, h / 2 - 5, w - 2, 10, 5);
  if (done)
    SetVerticalGradient(cr, h / 2 - 5, h / 2 + 5, kGoldLight, kWalnutLight);
  else
    SetVerticalGradient(cr, h / 2 - 5, h / 2 + 5, kPaperDark, kCream);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void ClickMe(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 3, 3, w - 6, h - 6, 14);
  SetColour(cr, kCream, 0.92);
  cairo_fill_preserve(cr);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, kWalnutLight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The dash pattern belongs to the cairo context, not to one stroke; without this reset, later
  // strokes on this canvas, including any made for the icon, would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  DrawIcon(cr, Icon::kPicture, 16, h / 2 - 20, 40, kWalnut);
  TextStyle t;
  t.pixelSize = 16;
  t.bold = true;
  t.colour = kInk;
  t.align = Align::kLeft;
  // The text column starts 10 pixels right of the icon (16 + 40 + 10 = 66) and ends 10 before the
  // right edge. At a height of 90 the two lines take y 21 to 47 and 47 to 69, meeting just below
  // the middle.
  DrawText(cr, "点击这里，插入一张照片", 66, h / 2 - 24, w - 76, 26, t);
  t.pixelSize = 12;
  t.bold = false;
  t.colour = kWalnut;
  DrawText(cr, "也可以从菜单“文件”中打开", 66, h / 2 + 2, w - 76, 22, t);
}

// Builds the box in layers: dark body with shadow, title plate, paper strip, then the outline. The
// horizontal positions are fixed and the canvas width is not read, so a wider image would not
// widen the body.
void MessageBox(Canvas& c) {
  cairo_t* cr = c.cr();
  const double h = c.height();
  // The body spans x 4..300, centred (152) between the title (154.5), the
  // one OK button (148) and the button pairs (156.5) the box places on it.
  const double left = 4, width = 296;
  RoundRect(cr, left, 6, width, h - 14, 14);
  PathShadow(cr, 6, 0, 3, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 6, h - 8, kWalnut, kWalnutDark);
  cairo_fill(cr);
  // Title plate behind the title text (85,23)-(224,43): near black, so both
  // the white titles and the tip box's red one read on it.
  RoundRect(cr, 76, 17, 157, 32, 10);
  SetVerticalGradient(cr, 17, 49, kWalnutDeep, 0x2A1C12);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Lower paper strip holding the buttons and the tip check box.
  cairo_save(cr);
  // The body shape is repeated as a clip because the fill above consumed the path. The strip below
  // is deliberately too tall (164 + h runs past the canvas), and the clip trims it to the rounded
  // bottom corners.
  RoundRect(cr, left, 6, width, h - 14, 14);
  cairo_clip(cr);
  cairo_rectangle(cr, left, 164, width, h);
  SetVerticalGradient(cr, 164, h, kIvory, kPaper);
  cairo_fill(cr);
  SetColour(cr, kGold, 0.8);
  cairo_rectangle(cr, left, 164, width, 1.2);
  cairo_fill(cr);
  // Restoring is what lifts the clip; cairo can otherwise only narrow it.
  cairo_restore(cr);
  // Drawn last so the edge runs unbroken over both the dark body and the paper strip; the
  // half-pixel inset keeps the one-pixel line on whole pixels inside the body.
  RoundRect(cr, left + 0.5, 6.5, width - 1, h - 15, 14);
  SetColour(cr, kGoldLight, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Paints a paper body, then a walnut band over its upper part, and finally the logo, texts and
// outline. The vertical layout is fixed around y 178, where band and paper meet.
void AboutBox(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 5, 5, w - 10, h - 12, 16);
  PathShadow(cr, 6, 0, 3, kShadow, kShadowAlpha);
  SetVerticalGradient(cr, 5, h, kCream, kIvory);
  cairo_fill(cr);
  // Upper picture: a walnut band with the logo and the name.
  cairo_save(cr);
  // Clipping to the body gives the square-cornered band the body's rounded top corners, and keeps
  // it off the shadow at the sides.
  RoundRect(cr, 5, 5, w - 10, h - 12, 16);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, 178);
  SetVerticalGradient(cr, 0, 178, kWalnutLight, kWalnutDark);
  cairo_fill(cr);
  cairo_restore(cr);
  DrawLogo(cr, 40, 40, 96);
  TextStyle t;
  t.pixelSize = 34;
  t.bold = true;
  t.colour = kCream;
  t.align = Align::kLeft;
  DrawText(cr, "Lumenta", 150, 52, 220, 44, t);
  t.pixelSize = 15;
  t.bold = false;
  t.colour = kGoldLight;
  DrawText(cr, "相框 · 调色 · 照片墙", 152, 96, 220, 24, t);
  // This line covers the seam between band and paper, so its y must stay equal to the band height
  // of 178.
  SetColour(cr, kGold);
  cairo_rectangle(cr, 5, 178, w - 10, 1.5);
  cairo_fill(cr);
  RoundRect(cr, 5.5, 5.5, w - 11, h - 13, 16);
  SetColour(cr, kWalnutLight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void InputBackdrop(Canvas& c) {
  PaperPanel(c, 6, 14);
  cairo_t* cr = c.cr();
  // The title band keeps 64 pixels free on each side, so at a width of 380 it runs from 64 to 316.
  RoundRect(cr, 64, 12, c.width() - 128, 27, 9);
  SetVerticalGradient(cr, 12, 39, kPaper, kPaperDark);
  cairo_fill(cr);
}

void WallPanel(Canvas& c) {
  PaperPanel(c, 2, 10);
}

// Accent colours the ring and the inner disc, so one function serves several knob families. Turn
// rotates only the rim ticks, counted in tick steps; a whole number gives the same picture as 0.
void KnobFace(Canvas& c, Look look, uint32_t accent, double turn) {
  cairo_t* cr = c.cr();
  const double w = c.width(), cx = w / 2, cy = c.height() / 2, r = w / 2 - 4;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  PathShadow(cr, 3, 0, 2, kShadow, kShadowAlpha);
  // The inner circle is moved up and left by a third of the radius, which puts the highlight
  // there. At 56 pixels r is 24, so the light centre is (20, 20) against a knob centre of (28,
  // 28).
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
  Rgb a = ToRgb(look == Look::kHover ? 0xFFFFFF : kCream);
  Rgb b = ToRgb(look == Look::kPressed ? kPaperDark : kPaper);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, accent);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  SetColour(cr, kWalnutLight, 0.7);  // knurled rim
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 24; ++i) {
    // The 24 ticks stand 15 degrees apart, so a turn of 0.5 shifts them by 7.5 degrees, halfway
    // between their old places.
    const double ang = (i + turn) * M_PI / 12;
    // Each move starts a separate piece of the path, so the ticks stay unconnected and the one
    // stroke after the loop draws them all.
    cairo_move_to(cr, cx + (r - 6) * cos(ang), cy + (r - 6) * sin(ang));
    cairo_line_to(cr, cx + (r - 2) * cos(ang), cy + (r - 2) * sin(ang));
  }
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * M_PI);
  SetColour(cr, accent, look == Look::kPressed ? 0.45 : 0.25);
  cairo_fill(cr);
}

void Marker(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  // Centre and radius both come from the width, so the canvas has to be square. At 9 pixels the
  // radius is 3.5 and the stroke ends half a pixel inside the edge.
  cairo_arc(cr, w / 2, w / 2, w / 2 - 1, 0, 2 * M_PI);
  SetColour(cr, kRose);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void CheckBox(Canvas& c, bool on, bool round) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  if (round)
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2.5, 0, 2 * M_PI);
  else
    RoundRect(cr, 2.5, 2.5, w - 5, h - 5, 4);
  PathShadow(cr, 2, 0, 1, kShadow, 0.3);
  SetVerticalGradient(cr, 2, h - 2, kCream, kPaper);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The marked image is the empty one plus a mark, so the frame stays exactly in place when the
  // state changes.
  if (!on) return;
  if (round) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 6.5, 0, 2 * M_PI);
    SetColour(cr, kWalnut);
    cairo_fill(cr);
  } else {
    DrawIcon(cr, Icon::kCheck, 2, 2, w - 4, kWalnutDark);
  }
}

void Grip(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 1, 2, w - 2, h - 4, (h - 4) / 2);
  SetVerticalGradient(cr, 2, h - 2, kWalnutLight, kWalnut);
  cairo_fill(cr);
  SetColour(cr, kGoldLight, 0.9);
  for (int i = 0; i < 5; ++i) {
    // Each dot is filled before the next is begun, because cairo_arc joins a new arc to an open
    // path with a line. At a width of 60 the centres are 16, 23, 30, 37 and 44.
    cairo_arc(cr, w / 2 + (i - 2) * 7, h / 2, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The coordinates are fixed for a 16 x 16 canvas, with box and bars centred on (8, 8). Expanded
// shows a minus; the extra upright bar turns it into a plus.
void TreeMark(Canvas& c, bool expanded) {
  cairo_t* cr = c.cr();
  RoundRect(cr, 3.5, 3.5, 9, 9, 2);
  SetColour(cr, kCream);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutLight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetColour(cr, kWalnutDark);
  cairo_rectangle(cr, 5, 7.5, 6, 1);
  if (!expanded) cairo_rectangle(cr, 7.5, 5, 1, 6);
  cairo_fill(cr);
}

void FolderIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  // The outline is in fixed pixels for the 17 x 16 entry and does not scale; its first points form
  // the raised tab at the top left.
  cairo_move_to(cr, 1.5, 3);
  cairo_line_to(cr, 6, 3);
  cairo_line_to(cr, 7.5, 5);
  cairo_line_to(cr, 15, 5);
  cairo_line_to(cr, 15, 13.5);
  cairo_line_to(cr, 1.5, 13.5);
  cairo_close_path(cr);
  SetVerticalGradient(cr, 3, 14, kGoldLight, kGold);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnut);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void AdjustIcon(Canvas& c, Icon icon, uint32_t tint) {
  cairo_t* cr = c.cr();
  const double h = c.height();
  // The tile is a square taken from the height, so at 30 x 20 it ends at x 19 and the rest of the
  // width is left unpainted.
  RoundRect(cr, 1, 1, h - 2, h - 2, 5);
  SetColour(cr, kCream, 0.9);
  cairo_fill(cr);
  DrawIcon(cr, icon, 2, 2, h - 4, tint);
}

void ColourTag(Canvas& c, uint32_t colour, const char* letter) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 1, 1, w - 2, h - 2, 5);
  // Blending the tag's colour with white for the top gives the shading from a single colour
  // argument.
  SetVerticalGradient(cr, 1, h - 1, Blend(colour, 0xFFFFFF, 0.3), colour);
  cairo_fill_preserve(cr);
  SetColour(cr, kWalnutDark, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  TextStyle t;
  t.pixelSize = 13;
  t.bold = true;
  t.colour = 0xFFFFFF;
  DrawText(cr, letter, 0, 0, w, h, t);
}

void PrinterIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  RoundRect(cr, 2, 2, c.width() - 4, c.height() - 4, 10);
  SetVerticalGradient(cr, 2, c.height(), kCream, kPaper);
  cairo_fill(cr);
  // Dividing by 2.0 keeps the half pixel: a width of 65 puts the 44-pixel icon at x 10.5.
  DrawIcon(cr, Icon::kPrinter, (c.width() - 44) / 2.0, (c.height() - 44) / 2.0, 44, kWalnut);
}

void MoreMark(Canvas& c) { DrawIcon(c.cr(), Icon::kMore, 0, 0, c.width(), kWalnut); }

}  // namespace

// Only records path, size and drawing function; nothing is painted until an entry's draw is called
// with a canvas, which should have the listed size since several functions use fixed coordinates.
void AddToolSkins(SkinSet* s) {
  s->Add("res/tools/barleft.img", 14, 28, [](Canvas& c) { BarCap(c, true, false); });
  s->Add("res/tools/barrite.img", 14, 28, [](Canvas& c) { BarCap(c, false, false); });
  s->Add("res/tools/barmid.img", 8, 28, [](Canvas& c) { BarStrip(c, false); });
  s->Add("res/tools/vbartop.img", 20, 14, [](Canvas& c) { BarCap(c, true, true); });
  s->Add("res/tools/vbarbot.img", 20, 14, [](Canvas& c) { BarCap(c, false, true); });
  s->Add("res/tools/vbarmid.img", 20, 8, [](Canvas& c) { BarStrip(c, true); });
  s->Add("res/tools/sepl.img", 8, 7, [](Canvas& c) { Separator(c, -1); });
  s->Add("res/tools/sepm.img", 8, 7, [](Canvas& c) { Separator(c, 0); });
  s->Add("res/tools/sepr.img", 8, 7, [](Canvas& c) { Separator(c, 1); });
  s->Add("res/tools/slider.img", 11, 18, SliderThumb);
  s->Add("res/tools/hslider.img", 32, 14, [](Canvas& c) { Thumb(c, false); });
  s->Add("res/tools/vslider.img", 14, 32, [](Canvas& c) { Thumb(c, true); });
  const struct { const char* name; Icon glyph; } caps[] = {
      {"close", Icon::kCross}, {"min", Icon::kMinus}, {"max", Icon::kPlus}};
  for (const auto& cap : caps) {
    // Copied so the lambdas can hold it by value: they run after this function has returned, when
    // the table and the loop variable are gone.
    Icon g = cap.glyph;
    s->Add(std::string("res/tools/") + cap.name + ".img", 25, 21,
           [g](Canvas& c) { CaptionButton(c, Look::kNormal, g); });
    // The suffix f marks the hover look, so "close" yields close.img and closef.img.
    s->Add(std::string("res/tools/") + cap.name + "f.img", 25, 21,
           [g](Canvas& c) { CaptionButton(c, Look::kHover, g); });
  }
  s->Add("res/tools/tipsbk.img", 244, 172, Hint);
  s->Add("res/tools/tipswbk.img", 330, 186, Hint);
  s->Add("res/tools/progc.img", 320, 24, [](Canvas& c) { Progress(c, true); });
  s->Add("res/tools/progh.img", 320, 24, [](Canvas& c) { Progress(c, false); });
  s->Add("res/tools/clickme.img", 300, 90, ClickMe);
  s->Add("res/tools/more.img", 16, 16, MoreMark);
  s->Add("res/tools/msgbox.img", 318, 231, MessageBox);
  s->Add("res/tools/about.img", 381, 320, AboutBox);
  s->Add("res/tools/input.img", 380, 230, InputBackdrop);
  s->Add("res/tools/panel.img", 114, 112, WallPanel);
  s->Add("res/tools/prnicon.img", 65, 56, PrinterIcon);
  s->Add("res/tools/tknob.img", 60, 20, Grip);
  s->Add("res/tools/knobtit.img", 9, 9, Marker);
  // Here expand.img carries the minus sign and shrink.img the plus.
  s->Add("res/tools/expand.img", 16, 16, [](Canvas& c) { TreeMark(c, true); });
  s->Add("res/tools/shrink.img", 16, 16, [](Canvas& c) { TreeMark(c, false); });
  s->Add("res/tools/fold.img", 17, 16, FolderIcon);
  s->Add("res/tools/chkbox.img", 20, 20, [](Canvas& c) { CheckBox(c, false, false); });
  s->Add("res/tools/chkboxd.img", 20, 20, [](Canvas& c) { CheckBox(c, true, false); });
  s->Add("res/tools/radio.img", 20, 20, [](Canvas& c) { CheckBox(c, false, true); });
  s->Add("res/tools/radioc.img", 20, 20, [](Canvas& c) { CheckBox(c, true, true); });
  s->Add("res/tools/brit.img", 30, 20, [](Canvas& c) { AdjustIcon(c, Icon::kSun, kGold); });
  s->Add("res/tools/contr.img", 26, 20,
         [](Canvas& c) { AdjustIcon(c, Icon::kContrast, kWalnutDark); });
  s->Add("res/tools/reda.img", 26, 20, [](Canvas& c) { ColourTag(c, 0xC0504A, "R"); });
  s->Add("res/tools/greena.img", 26, 20, [](Canvas& c) { ColourTag(c, 0x5E9A55, "G"); });
  s->Add("res/tools/bluea.img", 26, 20, [](Canvas& c) { ColourTag(c, 0x4C78B5, "B"); });
  // The name is a suffix: the empty one yields knob.img, knobs.img and knobr.img, and "2" yields
  // knob2.img, knobs2.img and knobr2.img in the sage accent.
  const struct { const char* name; uint32_t accent; } knobs[] = {{"", kWalnut}, {"2", kSage}};
  for (const auto& k : knobs) {
    uint32_t accent = k.accent;
    const std::string n = k.name;
    s->Add("res/tools/knob" + n + ".img", 56, 56,
           [accent](Canvas& c) { KnobFace(c, Look::kNormal, accent, 0); });
    s->Add("res/tools/knobs" + n + ".img", 56, 56,
           [accent](Canvas& c) { KnobFace(c, Look::kPressed, accent, 0); });
    // Same as the pressed look but with the rim half a tick further, so alternating the two images
    // makes the knob seem to turn.
    s->Add("res/tools/knobr" + n + ".img", 56, 56,
           [accent](Canvas& c) { KnobFace(c, Look::kPressed, accent, 0.5); });
  }
  // Callers must not add the button skins again themselves, since Add appends without checking for
  // duplicates.
  AddButtonSkins(s);
}

}  // namespace assets
