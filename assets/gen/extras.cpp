// The splash, the desk pattern, the canvas texture, the paste-library clips,
// the magic pages, the cursors and the application icon.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/clips.h"
#include "assets/gen/icons.h"
#include "assets/gen/jobs.h"
#include "assets/gen/logo.h"
#include "assets/gen/style.h"
#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/stretch.h"

namespace assets {

using namespace style;

namespace {

void Splash(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  RoundRect(cr, 14, 14, w - 28, h - 30, 22);
  // The shadow keeps the path, so the fill below uses the same outline and covers the part of the
  // shadow that lies under the card.
  PathShadow(cr, 14, 0, 6, kShadow, 0.55);
  SetVerticalGradient(cr, 14, h - 16, kCream, kPaper);
  cairo_fill(cr);
  // The band below is a plain rectangle that runs past the card's right edge; the clip trims it to
  // the rounded outline. The restore lifts the clip again, or the logo and text would be cut by it
  // too.
  cairo_save(cr);
  RoundRect(cr, 14, 14, w - 28, h - 30, 22);
  cairo_clip(cr);
  // The band ends where the card does: on a canvas 300 high it covers 224 to 284, and the card
  // spans 14 to 284.
  cairo_rectangle(cr, 14, h - 76, w, 60);
  SetVerticalGradient(cr, h - 76, h - 16, kWalnut, kWalnutDark);
  cairo_fill(cr);
  cairo_restore(cr);
  DrawLogo(cr, 44, 44, 150);
  // One style is changed step by step between the calls, so each text inherits what was set before
  // it; the left alignment, for instance, holds for all three.
  TextStyle t;
  t.pixelSize = 52;
  t.bold = true;
  t.colour = kWalnutDark;
  t.align = Align::kLeft;
  t.serif = true;
  DrawText(cr, "Lumenta", 210, 60, w - 230, 70, t);
  t.pixelSize = 18;
  t.bold = false;
  t.serif = false;
  t.colour = kWalnut;
  DrawText(cr, "给每一张照片，配一个温暖的相框", 212, 130, w - 230, 30, t);
  t.pixelSize = 14;
  t.colour = kGoldLight;
  DrawText(cr, "正在启动……", 40, h - 76, w - 80, 60, t);
  SetColour(cr, kGold);
  cairo_rectangle(cr, 212, 170, 190, 2);
  cairo_fill(cr);
}

// Tileable value noise: a lattice with wrap-around, smoothly interpolated.
class TileNoise {
 public:
  TileNoise(int period, uint32_t seed) : period_(period), values_(period * period) {
    for (double& v : values_) {
      // The arithmetic wraps at 32 bits, and the same seed always gives the same lattice, so the
      // generated textures are repeatable. The upper 24 bits are scaled to a value from 0 up to,
      // but not including, 1.
      seed = seed * 1664525u + 1013904223u;
      v = (seed >> 8) / 16777216.0;
    }
  }
  double At(double x, double y) const {  // x, y in lattice units
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto v = [&](int i, int j) {
      // Wraps negative indices too: with period 8, index -1 becomes 7 and index 8 becomes 0. That
      // is what makes opposite edges of a tile meet.
      return values_[((j % period_ + period_) % period_) * period_ + (i % period_ + period_) % period_];
    };
    // This curve is flat at 0 and 1, so the slope does not jump from one lattice cell to the next
    // and no creases show; 0.25 maps to about 0.156.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * s(fx);
    const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * s(fx);
    return a + (b - a) * s(fy);
  }

 private:
  int period_;
  std::vector<double> values_;
};

// Writes an opaque texture computed per pixel as a brightness around base.
bool Texture(const std::string& path, int size, uint32_t base,
             double (*shade)(int x, int y, int size)) {
  imaging::RasterPtr r(imaging::NewRGBPic(size, size));
  if (!r) return false;
  const Rgb b = ToRgb(base);
  for (int y = 0; y < size; ++y) {
    uint8_t* row = r->row(y);
    for (int x = 0; x < size; ++x) {
      const double k = shade(x, y, size);
      // The raster stores blue first. A brightness above 1 is allowed, as the clamp below cuts
      // each channel at full.
      const double c[3] = {b.b * k, b.g * k, b.r * k};
      for (int i = 0; i < 3; ++i)
        row[x * 3 + i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0, 1.0) * 255));
    }
  }
  return EnsureParent(path) && imaging::NU_PutBITMAPFile(path.c_str(), r.get());
}

double LinenShade(int x, int y, int size) {
  // Built on the first call and then shared by all pixels; rebuilding the lattices for each pixel
  // would be very slow.
  static const TileNoise coarse(8, 7), fine(64, 11);
  const double u = double(x) / size, v = double(y) / size;
  // Each noise is sampled over exactly its own period across the tile (8 and 64), so the pattern
  // repeats without a seam. Changing a period means changing its factor here.
  const double n = 0.6 * coarse.At(u * 8, v * 8) + 0.4 * fine.At(u * 64, v * 64);
  // Both sines make 32 whole cycles across the tile, so they join at the edges as well. At size
  // 256 a thread is 8 pixels wide.
  const double threads = 0.5 + 0.25 * std::sin(2 * M_PI * x * 32 / size) +
                         0.25 * std::sin(2 * M_PI * y * 32 / size);
  return 0.92 + 0.06 * n + 0.03 * threads;
}

double WeaveShade(int x, int y, int size) {
  static const TileNoise grain(32, 5);
  const int cell = 4;
  // Checkerboard of 4-pixel cells that tells which thread lies on top: the shading runs along x in
  // one kind of cell and along y in the other. The size must be a multiple of 8, a pair of cells,
  // for the tile to join; 128 holds 16 pairs.
  const bool over = ((x / cell) + (y / cell)) % 2 == 0;
  // Sampled at pixel centres, the thread is dim at the cell's borders and bright in the middle:
  // the four pixels give about 0.38, 0.92, 0.92 and 0.38.
  const double along = over ? std::sin(M_PI * (x % cell + 0.5) / cell)
                            : std::sin(M_PI * (y % cell + 0.5) / cell);
  const double n = grain.At(double(x) * 32 / size, double(y) * 32 / size);
  return 0.72 + 0.22 * along + 0.08 * n;
}

// A cursor glyph in dark ink with a light halo, so it reads on any background.
void CursorImage(Canvas& c, Icon icon) {
  cairo_t* cr = c.cr();
  // Eight white copies shifted by 1.5 pixels form the halo. They must come before the dark glyph,
  // which would otherwise be painted over.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) DrawIcon(cr, icon, 4 + dx * 1.5, 4 + dy * 1.5, 24, 0xFFFFFF);
  DrawIcon(cr, icon, 4, 4, 24, kWalnutDeep);
}

// The hot spot is in pixels of the 32 x 32 image, counted from its top-left corner, and has to
// follow the glyph if that is moved or scaled.
struct CursorSpec {
  const char* name;
  Icon icon;
  int hotX, hotY;
};
const CursorSpec kCursors[] = {
    {"IDC_UP", Icon::kArrowUp, 16, 5},      {"IDC_DOWN", Icon::kArrowDown, 16, 27},
    {"IDC_LEFT", Icon::kArrowLeft, 5, 16},  {"IDC_RIGHT", Icon::kArrowRight, 27, 16},
    {"IDC_ABSORB", Icon::kDropper, 6, 26},  {"IDC_FILL", Icon::kBucket, 25, 24},
    {"IDC_SELMOVE", Icon::kMove, 16, 16},   {"LASSO", Icon::kLasso, 8, 27},
};

bool Cursors(const std::string& share) {
  std::string index = "# name file hot-x hot-y\n";
  for (const CursorSpec& s : kCursors) {
    Canvas c(32, 32);
    CursorImage(c, s.icon);
    const std::string file = std::string(s.name) + ".img";
    if (!c.Save(base::JoinPath(share, "res/cursors/" + file))) return false;
    // One line per cursor, such as "IDC_UP IDC_UP.img 16 5". The fields are separated by spaces,
    // so a name must not contain one.
    index += std::string(s.name) + " " + file + " " + std::to_string(s.hotX) + " " +
             std::to_string(s.hotY) + "\n";
  }
  // The index is written last, so it is not replaced unless all the images it lists were saved.
  return base::WriteFileAtomic(base::JoinPath(share, "res/cursors/cursors.txt"), index.data(),
                               index.size());
}

bool AppIcons(const std::string& share) {
  const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
  for (int s : sizes) {
    Canvas c(s, s);
    // The logo is drawn afresh at each size rather than scaled from one picture.
    DrawLogo(c.cr(), 0, 0, s);
    const std::string size = std::to_string(s) + "x" + std::to_string(s);
    if (!c.SavePng(base::JoinPath(share, "icons/hicolor/" + size + "/apps/lumenta.png"))) return false;
    if (s == 256 && !c.Save(base::JoinPath(share, "res/icon256.img"))) return false;
  }
  return true;
}

// The paste library's thumbnail cache, made as the library makes it on first
// use (the largest size that fits 66 x 60 with the clip's aspect, smooth
// shrink) so that the installed folder never needs writing: the clip's name
// with "THA" for its last three characters.
bool SaveThumbnail(const imaging::Raster* clip, const std::string& clipPath) {
  base::Size size{66, 60};
  base::FitSize(&size, size, {clip->width, clip->height});
  // A very long or flat clip could round to a side of 0, so each side is kept at 1 or more. A 128
  // x 128 clip fits as 60 x 60.
  imaging::RasterPtr thumb(
      imaging::BlockOrgStretch(clip, std::max(1, size.width), std::max(1, size.height)));
  const std::string path = clipPath.substr(0, clipPath.size() - 3) + "THA";
  return thumb && imaging::NU_PutBITMAPFile(path.c_str(), thumb.get());
}

}  // namespace

// Only queues the work: each job pairs a path below the share folder with a function that makes it
// and reports success. Nothing is drawn until a job is called with the folder.
void AddExtraJobs(JobList* jobs) {
  jobs->push_back({"startcb.sys", [](const std::string& share) {
                     Canvas c(520, 300);
                     Splash(c);
                     return c.Save(base::JoinPath(share, "startcb.sys"));
                   }});
  jobs->push_back({"pattern/backg.pcy", [](const std::string& share) {
                     return Texture(base::JoinPath(share, "pattern/backg.pcy"), 256, 0xE9DFCB,
                                    LinenShade);
                   }});
  jobs->push_back({"paper/canvas.brh", [](const std::string& share) {
                     return Texture(base::JoinPath(share, "paper/canvas.brh"), 128, 0xF2EBDD,
                                    WeaveShade);
                   }});
  for (const ClipCategory& cat : PasteCategories()) {
    for (const Clip& clip : cat.clips) {
      const std::string rel = "glib/paste/" + cat.folder + "/" + clip.name + ".GLB";
      auto draw = clip.draw;
      // The path and the function pointer are captured by value, because the job runs after the
      // loop's strings and clip lists are gone.
      jobs->push_back({rel, [rel, draw](const std::string& share) {
                         Canvas c(128, 128);
                         draw(c);
                         imaging::RasterPtr clip = c.ToRaster();
                         // The clip is saved first because that creates the folder; the thumbnail
                         // goes into the same one and does not create it.
                         return clip && c.Save(base::JoinPath(share, rel)) &&
                                SaveThumbnail(clip.get(), base::JoinPath(share, rel));
                       }});
    }
  }
  for (const Clip& page : MagicPages()) {
    const std::string rel = "magic/" + page.name + ".mgc";
    auto draw = page.draw;
    jobs->push_back({rel, [rel, draw](const std::string& share) {
                       Canvas c(160, 120);
                       draw(c);
                       return c.Save(base::JoinPath(share, rel));
                     }});
  }
  // These last two jobs each write a whole set of files, so their names are folders rather than
  // files.
  jobs->push_back({"res/cursors", Cursors});
  jobs->push_back({"icons", AppIcons});
}

}  // namespace assets
