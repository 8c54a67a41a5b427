/*
 * Draws the paste library's figures and the magic pages. Each paste figure is laid out on a
 * 128-unit square and scales the context by width / 128; the scale stays in place, so a canvas
 * takes one figure. Shapes are painted back to front: a path is built, painted and cleared, and
 * the next shape covers what lies below. Magic pages skip the scaling and strew shapes in canvas
 * pixels. The two public functions hand all of these out as tables of names and function pointers.
 */
#include "assets/gen/clips.h"

#include <cmath>

#include "assets/gen/frame_art.h"
#include "assets/gen/style.h"

namespace assets {

namespace {

// Adds a unit circle to the path under a temporary scale, unpainted. The transform is restored
// before the caller strokes, so the outline keeps an even width instead of being stretched with
// the ellipse; the path itself survives the restore.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Fill(cairo_t* cr, uint32_t colour, bool outline = true) {
  SetColour(cr, colour);
  if (!outline) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  SetColour(cr, style::kWalnutDeep, 0.85);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// gap runs from the centre to each eye, so cx 64 and gap 17 put the eyes at 47 and 81. The path
// must be empty on entry, since cairo_arc would draw a line from an existing current point.
void Eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, cx + s * gap, cy, r, 0, 2 * M_PI);
    SetColour(cr, style::kWalnutDeep);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * gap + r * 0.3, cy - r * 0.3, r * 0.35, 0, 2 * M_PI);
    SetColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
}

// With y growing downwards, angles from 0.15 to 0.85 pi run along the bottom of the circle, hence
// a smile. The round line cap stays set on the context afterwards.
void Smile(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0.15 * M_PI, 0.85 * M_PI);
  SetColour(cr, style::kWalnutDeep);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Ears go first so that the head covers their inner ends; muzzle, eyes, nose and mouth follow on
// top. An ears value other than 0 or 1 gives round ears.
void AnimalFace(Canvas& c, uint32_t fur, int ears) {
  cairo_t* cr = c.cr();
  const double s = c.width() / 128.0;
  cairo_scale(cr, s, s);
  for (int side = -1; side <= 1; side += 2) {
    if (ears == 0) {  // pointed
      cairo_move_to(cr, 64 + side * 18, 40);
      cairo_line_to(cr, 64 + side * 42, 12);
      cairo_line_to(cr, 64 + side * 46, 52);
      cairo_close_path(cr);
    } else if (ears == 1) {  // long
      Ellipse(cr, 64 + side * 20, 26, 10, 26);
    } else {  // round
      cairo_arc(cr, 64 + side * 36, 36, 16, 0, 2 * M_PI);
    }
    Fill(cr, fur);
  }
  Ellipse(cr, 64, 72, 46, 40);
  Fill(cr, fur);
  Ellipse(cr, 64, 86, 20, 14);
  // The muzzle is the fur moved 60% towards white: the bear's 0xA6764A becomes 0xDBC8B7.
  Fill(cr, Blend(fur, 0xFFFFFF, 0.6), false);
  Eyes(cr, 64, 66, 17, 5);
  cairo_arc(cr, 64, 80, 4, 0, 2 * M_PI);
  Fill(cr, style::kRose, false);
  Smile(cr, 64, 82, 8);
}

void Cat(Canvas& c) { AnimalFace(c, 0xF2B565, 0); }
void Bunny(Canvas& c) { AnimalFace(c, 0xF4EEE8, 1); }
void Bear(Canvas& c) { AnimalFace(c, 0xA6764A, 2); }
void PolarBear(Canvas& c) { AnimalFace(c, 0xFAFAF6, 2); }

// Stem and leaves are painted before the flower head, so that the head lies over the top of the
// stem.
void Flower(Canvas& c, uint32_t petal, int petals) {
  cairo_t* cr = c.cr();
  const double s = c.width() / 128.0;
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 64, 64);
  cairo_curve_to(cr, 60, 90, 70, 105, 64, 126);
  SetColour(cr, 0x5E8F57);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Leaf(cr, 64, 104, 34, -0.5, 0x6FA360);
  Leaf(cr, 64, 112, 30, M_PI + 0.5, 0x6FA360);
  FlowerShape(cr, 64, 50, 42, petals, petal, 0xE8B93A, 0.3);
}
void Rose(Canvas& c) { Flower(c, 0xE0566A, 6); }
void Daisy(Canvas& c) { Flower(c, 0xFFFFFF, 9); }
void Sunflower(Canvas& c) { Flower(c, 0xF6C534, 12); }
void Sprig(Canvas& c) {
  cairo_t* cr = c.cr();
  const double s = c.width() / 128.0;
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 20, 120);
  cairo_curve_to(cr, 50, 90, 70, 50, 108, 10);
  SetColour(cr, 0x5E8F57);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // Leaves are spaced along the straight line from (20, 120) to (108, 10). t stops at 5/6, so
    // the last one sits at about (93, 28), short of the tip. Even leaves get angle -2.2 and odd
    // ones -0.4, which alternates their direction.
    const double t = i / 6.0;
    Leaf(cr, 20 + 88 * t, 120 - 110 * t, 30, -1.6 + (i % 2 ? 1.2 : -0.6), 0x7FB06A);
  }
}

void Person(Canvas& c, uint32_t shirt, uint32_t hair, bool skirt) {
  cairo_t* cr = c.cr();
  const double s = c.width() / 128.0;
  cairo_scale(cr, s, s);
  if (skirt) {
    cairo_move_to(cr, 64, 62); cairo_line_to(cr, 98, 118); cairo_line_to(cr, 30, 118);
    cairo_close_path(cr);
  } else {
    RoundRect(cr, 40, 62, 48, 58, 14);
  }
  Fill(cr, shirt);
  cairo_arc(cr, 64, 38, 24, 0, 2 * M_PI);
  Fill(cr, 0xF6D2B0);
  // A half circle set higher than the head and one unit larger, painted after it so that it covers
  // the crown. Its path is left open, so the outline follows the curve but not the straight lower
  // edge.
  cairo_arc(cr, 64, 32, 25, M_PI, 2 * M_PI);
  Fill(cr, hair);
  Eyes(cr, 64, 40, 9, 3);
  Smile(cr, 64, 44, 8);
}
void Boy(Canvas& c) { Person(c, 0x5C8FC7, 0x4A3220, false); }
void Girl(Canvas& c) { Person(c, 0xE57C8A, 0x6B3E1F, true); }
void Grandpa(Canvas& c) { Person(c, 0x8AA36A, 0xD8D4CC, false); }
void Baby(Canvas& c) { Person(c, 0xF6D56B, 0xB07A40, false); }

void Face(cairo_t* cr, double cx, double cy) {
  Eyes(cr, cx, cy, 12, 4);
  Smile(cr, cx, cy + 8, 9);
}
void HappyStar(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  StarPath(cr, 64, 66, 58, 5, 0.5);
  Fill(cr, 0xF7C948);
  Face(cr, 64, 64);
}
void HappyHeart(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  HeartPath(cr, 64, 70, 110);
  Fill(cr, 0xE8606A);
  Face(cr, 64, 62);
}
// Three circles and a bar form one path and are filled together; they all run the same way round,
// so overlaps stay solid under cairo's default winding rule. Fill's outline would trace the inner
// arcs too, so the path is filled directly.
void HappyCloud(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  cairo_arc(cr, 40, 74, 24, 0, 2 * M_PI);
  cairo_arc(cr, 66, 58, 32, 0, 2 * M_PI);
  cairo_arc(cr, 92, 76, 22, 0, 2 * M_PI);
  RoundRect(cr, 18, 70, 96, 28, 14);
  SetColour(cr, 0xF4F8FC);
  cairo_fill(cr);
  Face(cr, 64, 70);
}
void HappySun(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  // Twelve triangular rays, 30 degrees apart, from radius 40 to 60. At i = 3 the angle is pi / 2
  // and the tip lands at (64, 124), the bottom, as y grows downwards.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, 64 + 40 * std::cos(a - 0.15), 64 + 40 * std::sin(a - 0.15));
    cairo_line_to(cr, 64 + 60 * std::cos(a), 64 + 60 * std::sin(a));
    cairo_line_to(cr, 64 + 40 * std::cos(a + 0.15), 64 + 40 * std::sin(a + 0.15));
    cairo_close_path(cr);
  }
  SetColour(cr, 0xF2A93B);
  cairo_fill(cr);
  cairo_arc(cr, 64, 64, 38, 0, 2 * M_PI);
  Fill(cr, 0xF9D55B);
  Face(cr, 64, 62);
}

void Ladybug(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  cairo_arc(cr, 64, 30, 18, 0, 2 * M_PI);
  Fill(cr, 0x2A2420);
  Ellipse(cr, 64, 72, 44, 46);
  Fill(cr, 0xD8433C);
  cairo_move_to(cr, 64, 28); cairo_line_to(cr, 64, 118);
  SetColour(cr, 0x2A2420); cairo_set_line_width(cr, 3); cairo_stroke(cr);
  const double spots[][2] = {{44, 60}, {84, 60}, {40, 88}, {88, 88}, {56, 104}, {72, 104}};
  // Each spot is filled before the next begins; arcs left in one path would be joined by lines.
  for (const auto& p : spots) {
    cairo_arc(cr, p[0], p[1], 7, 0, 2 * M_PI);
    SetColour(cr, 0x2A2420);
    cairo_fill(cr);
  }
}
// s mirrors the wings about x = 64. The upper pair's inner edges stop 2 units from the middle, and
// the body, 12 units wide and painted last, hides the gap.
void Butterfly(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  for (int s = -1; s <= 1; s += 2) {
    Ellipse(cr, 64 + s * 28, 44, 26, 30);
    Fill(cr, 0xB58ED6);
    Ellipse(cr, 64 + s * 24, 88, 18, 22);
    Fill(cr, 0xF2A7C8);
  }
  Ellipse(cr, 64, 66, 6, 34);
  Fill(cr, 0x4A3220);
}
void Bee(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  Ellipse(cr, 50, 40, 20, 16); Fill(cr, 0xE8F2FA);
  Ellipse(cr, 78, 40, 20, 16); Fill(cr, 0xE8F2FA);
  Ellipse(cr, 64, 76, 40, 30); Fill(cr, 0xF6C534);
  for (int i = -1; i <= 1; ++i) {
    cairo_rectangle(cr, 60 + i * 18, 48, 8, 56);
  }
  cairo_save(cr);
  Ellipse(cr, 64, 76, 40, 30);
  cairo_clip(cr);
  for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, 58 + i * 18, 40, 9, 70);
  SetColour(cr, 0x2A2420);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  Eyes(cr, 92, 70, 5, 3);
}
void Caterpillar(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  // Segments are 18 apart with radius 15, so each overlaps the one before, and odd ones sit 8
  // higher. The last is the lighter head at (94, 78), on top because it is drawn last.
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, 22 + i * 18, 78 - (i % 2) * 8, 15, 0, 2 * M_PI);
    Fill(cr, i == 4 ? 0x8CC084 : 0x7FB06A);
  }
  Eyes(cr, 94, 66, 5, 3);
}

void Fish(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  cairo_move_to(cr, 18, 64); cairo_line_to(cr, 4, 40); cairo_line_to(cr, 4, 88);
  cairo_close_path(cr);
  Fill(cr, 0xF29A4A);
  Ellipse(cr, 66, 64, 50, 32);
  Fill(cr, 0xF6B45A);
  // A gap of 0 paints both eyes in the same place, giving the single eye of a side view.
  Eyes(cr, 96, 56, 0, 5);
}
void Shell(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  cairo_move_to(cr, 64, 112);
  // From the hinge at (64, 112) the outline fans over an upper half circle in nine points; i = 4
  // gives the top, (64, 26).
  for (int i = 0; i <= 8; ++i) {
    const double a = M_PI + i * M_PI / 8;
    cairo_line_to(cr, 64 + 54 * std::cos(a), 80 + 54 * std::sin(a));
  }
  cairo_close_path(cr);
  Fill(cr, 0xF6CFC0);
  // The ribs stop at radius 50, 4 short of the edge, and leave out the first and last angles,
  // where the outline already runs.
  for (int i = 1; i < 8; ++i) {
    const double a = M_PI + i * M_PI / 8;
    cairo_move_to(cr, 64, 112);
    cairo_line_to(cr, 64 + 50 * std::cos(a), 80 + 50 * std::sin(a));
  }
  SetColour(cr, 0xC98A7A);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}
void Starfish(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  StarPath(cr, 64, 66, 58, 5, 0.42);
  Fill(cr, 0xEE7D5B);
}
void Bubbles(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  // Centre and radius. The highlight scales with the radius: the first bubble's 26 gives a spot of
  // radius 6.5, set 9.1 left of and above the centre.
  const double b[][3] = {{40, 80, 26}, {84, 52, 20}, {86, 98, 12}, {56, 30, 10}};
  for (const auto& p : b) {
    cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
    SetColour(cr, 0x9CCDE8, 0.45);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x4F8FB8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, p[0] - p[2] * 0.35, p[1] - p[2] * 0.35, p[2] * 0.25, 0, 2 * M_PI);
    SetColour(cr, 0xFFFFFF, 0.9);
    cairo_fill(cr);
  }
}

void Gift(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  RoundRect(cr, 18, 50, 92, 70, 6); Fill(cr, 0xD8505A);
  RoundRect(cr, 12, 36, 104, 20, 5); Fill(cr, 0xE8606A);
  // The ribbon spans lid and box, 36 to 120, so it has to come after both.
  cairo_rectangle(cr, 56, 36, 16, 84); Fill(cr, 0xF6C534, false);
  Ellipse(cr, 48, 28, 16, 10); Fill(cr, 0xF6C534);
  Ellipse(cr, 80, 28, 16, 10); Fill(cr, 0xF6C534);
}
void BalloonClip(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  Balloon(cr, 64, 46, 34, 0x6FB3D9);
}
void Camera(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  RoundRect(cr, 10, 36, 108, 72, 12); Fill(cr, style::kWalnut);
  RoundRect(cr, 36, 24, 32, 16, 4); Fill(cr, style::kWalnutLight);
  cairo_arc(cr, 64, 72, 26, 0, 2 * M_PI); Fill(cr, 0x2E3640);
  cairo_arc(cr, 64, 72, 14, 0, 2 * M_PI); Fill(cr, 0x5C7A99, false);
  cairo_arc(cr, 58, 66, 5, 0, 2 * M_PI); Fill(cr, 0xFFFFFF, false);
}
void Cup(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
  cairo_arc(cr, 96, 70, 16, -M_PI / 2, M_PI / 2);
  SetColour(cr, style::kWalnutDeep); cairo_set_line_width(cr, 7); cairo_stroke(cr);
  cairo_move_to(cr, 20, 40); cairo_line_to(cr, 100, 40); cairo_line_to(cr, 90, 112);
  cairo_line_to(cr, 30, 112); cairo_close_path(cr);
  Fill(cr, style::kCream);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 44 + i * 16, 30);
    cairo_curve_to(cr, 38 + i * 16, 20, 50 + i * 16, 14, 44 + i * 16, 4);
  }
  SetColour(cr, 0x9C8A78, 0.6); cairo_set_line_width(cr, 3); cairo_stroke(cr);
}

// Magic pages: ornamental overlays with soft alpha.
void MagicScatter(Canvas& c, int kind) {
  cairo_t* cr = c.cr();
  Scatter rnd("magic" + std::to_string(kind));
  const double w = c.width(), h = c.height();
  for (int i = 0; i < 40; ++i) {
    // Each shape draws x, y and r in this order, and the leaf and flower cases take one number
    // more. Adding a draw or changing the order therefore alters the shapes that follow. Centres
    // can fall close to the border, where shapes are cut off.
    const double x = rnd.Range(0, w), y = rnd.Range(0, h), r = rnd.Range(4, 14);
    switch (kind) {
      case 0: StarPath(cr, x, y, r, 4, 0.25); SetColour(cr, 0xFFF2B0, 0.9); cairo_fill(cr); break;
      case 1: cairo_arc(cr, x, y, r, 0, 2 * M_PI); SetColour(cr, 0x9CCDE8, 0.5); cairo_fill(cr); break;
      case 2: HeartPath(cr, x, y, r * 2); SetColour(cr, 0xE8606A, 0.8); cairo_fill(cr); break;
      case 3: StarPath(cr, x, y, r, 5, 0.45); SetColour(cr, 0xF7C948, 0.9); cairo_fill(cr); break;
      case 4: Snowflake(cr, x, y, r, 0xFFFFFF); break;
      case 5: Leaf(cr, x, y, r * 2.5, rnd.Range(0, 6.3), 0x8CC084); break;
      case 6:
        SetColour(cr, i % 2 ? 0xE8756B : 0x6FB3D9, 0.85);
        cairo_rectangle(cr, x, y, r * 0.6, r * 1.4);
        cairo_fill(cr);
        break;
      default: FlowerShape(cr, x, y, r * 1.5, 5, 0xF2A7B8, 0xE8B93A, rnd.Next()); break;
    }
  }
}
// Clip::draw takes only a Canvas, so the kind is fixed at compile time; each K yields its own
// plain function to point to.
template <int K>
void Magic(Canvas& c) { MagicScatter(c, K); }

}  // namespace

// Folder and clip names become file paths: cat in ANIM is saved as glib/paste/ANIM/cat.GLB, so
// renaming an entry moves its file.
std::vector<ClipCategory> PasteCategories() {
  return {
      {"ANIM", {{"cat", Cat}, {"bunny", Bunny}, {"bear", Bear}, {"polar", PolarBear}}},
      {"PLANT", {{"rose", Rose}, {"daisy", Daisy}, {"sunflwr", Sunflower}, {"sprig", Sprig}}},
      {"HUMAN", {{"boy", Boy}, {"girl", Girl}, {"grandpa", Grandpa}, {"baby", Baby}}},
      {"HUM_PET", {{"star", HappyStar}, {"heart", HappyHeart}, {"cloud", HappyCloud}, {"sun", HappySun}}},
      {"BUG", {{"ladybug", Ladybug}, {"bfly", Butterfly}, {"bee", Bee}, {"worm", Caterpillar}}},
      {"ITEM", {{"gift", Gift}, {"balloon", BalloonClip}, {"camera", Camera}, {"cup", Cup}}},
      {"Sea", {{"fish", Fish}, {"shell", Shell}, {"starfish", Starfish}, {"bubbles", Bubbles}}},
  };
}

// The template number selects the shape and also goes into the Scatter's name, so renumbering an
// entry changes its picture while the file name stays.
std::vector<Clip> MagicPages() {
  return {{"sparkle", Magic<0>}, {"bubbles", Magic<1>}, {"hearts", Magic<2>}, {"stars", Magic<3>},
          {"snow", Magic<4>},    {"leaves", Magic<5>},  {"confetti", Magic<6>}, {"petals", Magic<7>}};
}

}  // namespace assets
