// Every skin image the program names exists after the build, loads with the
// raster library's bitmap reader, carries alpha and has the size its layout
// fixes; shapes that are hit-tested by alpha and texts drawn over skins are
// checked where they matter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

// The path is relative to the shared folder. The caller owns the raster and must check for an
// empty pointer before using it.
imaging::RasterPtr Load(const std::string& rel) {
  return imaging::RasterPtr(
      imaging::NU_GetBITMAPFile(base::JoinPath(testenv::ShareDir(), rel).c_str()));
}

// Zero leaves a dimension unchecked, and the two are independent: barleft.img with 0 and 28 may
// have any width but must be 28 high.
struct SkinCase {
  const char* path;
  int width;   // 0: any
  int height;
};

// Sizes come from the rectangles the screens give the controls.
const SkinCase kSkins[] = {
    {"res/tools/barleft.img", 0, 28}, {"res/tools/barrite.img", 0, 28}, {"res/tools/barmid.img", 0, 28},
    {"res/tools/sepl.img", 0, 0}, {"res/tools/sepr.img", 0, 0}, {"res/tools/sepm.img", 0, 0},
    {"res/tools/vbartop.img", 0, 0}, {"res/tools/vbarbot.img", 0, 0}, {"res/tools/vbarmid.img", 0, 0},
    {"res/tools/slider.img", 0, 0}, {"res/tools/hslider.img", 0, 0}, {"res/tools/vslider.img", 0, 0},
    {"res/tools/close.img", 25, 21}, {"res/tools/closef.img", 25, 21},
    {"res/tools/min.img", 25, 21}, {"res/tools/minf.img", 25, 21},
    {"res/tools/max.img", 25, 21}, {"res/tools/maxf.img", 25, 21},
    {"res/tools/tipsbk.img", 0, 0}, {"res/tools/tipswbk.img", 0, 0},
    {"res/tools/progc.img", 0, 24}, {"res/tools/progh.img", 0, 24},
    {"res/tools/clickme.img", 0, 0}, {"res/tools/more.img", 0, 0},
    {"res/tools/msgbox.img", 318, 231},
    {"res/tools/msgyes.img", 54, 28}, {"res/tools/msgyesd.img", 54, 28},
    {"res/tools/msgno.img", 54, 28}, {"res/tools/msgnod.img", 54, 28},
    {"res/tools/msgc.img", 54, 28}, {"res/tools/msgcd.img", 54, 28},
    {"res/tools/msgnext.img", 54, 28}, {"res/tools/msgnextd.img", 54, 28},
    {"res/tools/about.img", 381, 320}, {"res/tools/aboutb.img", 25, 25},
    {"res/tools/input.img", 0, 0}, {"res/tools/panel.img", 114, 112},
    {"res/tools/panelok.img", 48, 50}, {"res/tools/paneloks.img", 48, 50},
    {"res/tools/panelc.img", 48, 50}, {"res/tools/panelcs.img", 48, 50},
    {"res/tools/panelsav.img", 48, 50}, {"res/tools/panesavs.img", 48, 50},
    {"res/tools/panelld.img", 48, 50}, {"res/tools/panellds.img", 48, 50},
    {"res/tools/brtctr.img", 25, 25}, {"res/tools/brtctrs.img", 25, 25},
    {"res/tools/clrbal.img", 25, 25}, {"res/tools/clrbals.img", 25, 25},
    {"res/tools/hue.img", 25, 25}, {"res/tools/hues.img", 25, 25},
    {"res/tools/brit.img", 30, 20}, {"res/tools/contr.img", 26, 20},
    {"res/tools/reda.img", 26, 20}, {"res/tools/greena.img", 26, 20}, {"res/tools/bluea.img", 26, 20},
    {"res/tools/chkbox.img", 20, 20}, {"res/tools/chkboxd.img", 20, 20},
    {"res/tools/radio.img", 20, 20}, {"res/tools/radioc.img", 20, 20},
    {"res/tools/param.img", 0, 0}, {"res/tools/params.img", 0, 0},
    {"res/tools/knob.img", 0, 0}, {"res/tools/knobs.img", 0, 0}, {"res/tools/knobr.img", 0, 0},
    {"res/tools/knob2.img", 0, 0}, {"res/tools/knobs2.img", 0, 0}, {"res/tools/knobr2.img", 0, 0},
    {"res/tools/knobtit.img", 0, 0}, {"res/tools/tknob.img", 60, 20},
    {"res/tools/expand.img", 16, 16}, {"res/tools/shrink.img", 16, 16}, {"res/tools/fold.img", 17, 16},
    {"res/tools/prnicon.img", 65, 56}, {"res/tools/hdprint.img", 120, 23}, {"res/tools/hdprintd.img", 120, 23},
    {"res/tools/prnprp.img", 120, 23}, {"res/tools/prnprpd.img", 120, 23},
    {"res/tools/back.img", 140, 23}, {"res/tools/backd.img", 140, 23},
    {"res/tools/openimg.img", 0, 0}, {"res/tools/openimgd.img", 0, 0},
    {"res/tools/floppy.img", 0, 0}, {"res/tools/floppyo.img", 0, 0},
    {"res/tools/email.img", 0, 0}, {"res/tools/emaild.img", 0, 0},
    {"res/tools/printer.img", 0, 0}, {"res/tools/printerd.img", 0, 0},
    {"res/tools/scanner.img", 0, 0}, {"res/tools/scanners.img", 0, 0},
    {"res/tools/ptwall.img", 0, 0}, {"res/tools/ptwalls.img", 0, 0},
    {"res/tools/gtwall.img", 0, 0}, {"res/tools/gtwalls.img", 0, 0},
    {"res/album/album.img", 0, 0}, {"res/album/mouse.img", 0, 0},
    {"res/album/leftup.img", 10, 18}, {"res/album/leftdown.img", 10, 18},
    {"res/album/rightup.img", 10, 18}, {"res/album/rightd.img", 10, 18},
    {"res/album/slider.img", 0, 0}, {"res/album/slide-l.img", 0, 0},
    {"res/album/slide-m.img", 0, 0}, {"res/album/slide-r.img", 0, 0},
    {"res/album/vslider.img", 0, 0}, {"res/album/vslide-t.img", 0, 0},
    {"res/album/vslide-m.img", 0, 0}, {"res/album/vslide-b.img", 0, 0},
};

TEST(Skins, EveryNamedSkinLoadsWithAlphaAtItsLayoutSize) {
  for (const SkinCase& c : kSkins) {
    // The failed assertion below ends the whole test at the first skin that does not load, and
    // this trace names it.
    SCOPED_TRACE(c.path);
    imaging::RasterPtr r = Load(c.path);
    ASSERT_TRUE(r);
    // Alpha is required of every skin, also of those whose size is left open.
    EXPECT_EQ(r->bitsPerPixel, 32);
    if (c.width) {
      EXPECT_EQ(r->width, c.width);
    }
    if (c.height) {
      EXPECT_EQ(r->height, c.height);
    }
  }
}

// The two looks of a control replace each other in the same place, so their sizes must agree even
// where the table above leaves the size open.
TEST(Skins, PairedLooksShareTheirSize) {
  const char* pairs[][2] = {{"close", "closef"},   {"msgyes", "msgyesd"}, {"knob", "knobs"},
                            {"knob", "knobr"},     {"knob2", "knobr2"},   {"openimg", "openimgd"},
                            {"floppy", "floppyo"}, {"scanner", "scanners"}, {"param", "params"},
                            {"progc", "progh"},    {"chkbox", "chkboxd"}, {"radio", "radioc"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p[0]);
    imaging::RasterPtr a = Load(std::string("res/tools/") + p[0] + ".img");
    imaging::RasterPtr b = Load(std::string("res/tools/") + p[1] + ".img");
    // Both must be present before either is read, as the size checks dereference the two pointers.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
  }
}

// The result runs from 0 for fully transparent to 255 for opaque; the hit checks below compare it
// with their thresholds.
uint32_t Alpha(const imaging::Raster* r, int x, int y) {
  return imaging::GetMyPixel(r, x, y) >> 24;
}

// Mean brightness (0-255) of the rectangle's pixels.
double Brightness(const imaging::Raster* r, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  // The right and bottom bounds are exclusive. The rectangle must not be empty, because the mean
  // divides by the number of pixels visited.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = imaging::GetMyPixel(r, x, y);
      // The weights add up to 1, so white gives 255 and pure green about 150. Alpha plays no part:
      // a transparent pixel counts with its stored colour.
      sum += 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255);
      ++n;
    }
  return sum / n;
}

TEST(Skins, AlbumHitAreaIsTheVisibleBook) {
  imaging::RasterPtr album = Load("res/album/album.img");
  ASSERT_TRUE(album);
  // The catalogue lays out its tab, tree, grid and page buttons inside it.
  EXPECT_GE(album->width, 490);
  // These minimum sizes also keep the sample points below inside the picture, the farthest being
  // 450, 380.
  EXPECT_GE(album->height, 393);
  const int hits[][2] = {{16, 200}, {100, 200}, {300, 200}, {450, 380}};
  // The album counts as hit above 192, so a pixel of exactly 192 is a miss. The shadow test
  // further down uses the same limit for this file.
  for (const auto& p : hits) EXPECT_GT(Alpha(album.get(), p[0], p[1]), 192u) << p[0] << "," << p[1];
  // Three corners are sampled, the lower left one two pixels in from the edge.
  const int misses[][2] = {{0, 0}, {2, album->height - 1}, {album->width - 1, 0}};
  for (const auto& p : misses) EXPECT_LE(Alpha(album.get(), p[0], p[1]), 192u) << p[0] << "," << p[1];
}

TEST(Skins, RoundButtonsHitOnlyOnTheirFace) {
  // Each listed shape is tested at its centre and at two opposite corners, which lie outside a
  // round face.
  for (const char* name : {"close", "closef", "min", "max", "radio", "knob", "knob2"}) {
    SCOPED_TRACE(name);
    imaging::RasterPtr r = Load(std::string("res/tools/") + name + ".img");
    ASSERT_TRUE(r);
    // These skins use a threshold of 100, lower than the album's, and a value of exactly 100 is
    // already outside.
    EXPECT_GT(Alpha(r.get(), r->width / 2, r->height / 2), 100u);
    EXPECT_LE(Alpha(r.get(), 0, 0), 100u);
    EXPECT_LE(Alpha(r.get(), r->width - 1, r->height - 1), 100u);
  }
}

TEST(Skins, TextAreasContrastWithTheirTextColours) {
  // Message box: white text over the body, dark blue tip label near the buttons.
  imaging::RasterPtr box = Load("res/tools/msgbox.img");
  ASSERT_TRUE(box);
  // A mean over the whole text rectangle is compared, so a few bright or dark pixels do not decide
  // the result. White text needs a low value, and the dark label in the next check a high one.
  EXPECT_LT(Brightness(box.get(), 40, 60, 270, 150), 110);
  EXPECT_GT(Brightness(box.get(), 50, 176, 150, 200), 180);
  EXPECT_LT(Brightness(box.get(), 90, 25, 220, 42), 150);  // white title
  // About box: black and dark red lines on paper.
  imaging::RasterPtr about = Load("res/tools/about.img");
  ASSERT_TRUE(about);
  // The lines here are dark, so the paper behind them must stay bright.
  EXPECT_GT(Brightness(about.get(), 20, 190, 360, 252), 190);
  // Hint bubbles: dark blue text in the text rectangle.
  for (const char* hint : {"res/tools/tipsbk.img", "res/tools/tipswbk.img"}) {
    imaging::RasterPtr r = Load(hint);
    ASSERT_TRUE(r);
    // The sizes are asserted because the rectangle below reaches x = 229 and y = 159, which a
    // smaller bubble would not contain.
    ASSERT_GE(r->width, 230);
    ASSERT_GE(r->height, 160);
    EXPECT_GT(Brightness(r.get(), 16, 35, 230, 160), 190) << hint;
  }
  // Size dialog backdrop: dark blue title.
  imaging::RasterPtr input = Load("res/tools/input.img");
  ASSERT_TRUE(input);
  // The title is dark, so its strip must be bright on average.
  EXPECT_GT(Brightness(input.get(), 74, 18, 305, 33), 170);
}

TEST(Skins, ProgressPartsCoverTheSameBar) {
  imaging::RasterPtr done = Load("res/tools/progc.img"), rest = Load("res/tools/progh.img");
  ASSERT_TRUE(done && rest);
  // Both visible across the whole width along the middle row.
  for (int x = 2; x < done->width - 2; x += 7) {
    // The loop leaves two pixels free at both ends for the bar's outline and samples every seventh
    // column: 2, 9, 16 and so on.
    EXPECT_GT(Alpha(done.get(), x, done->height / 2), 200u) << x;
    // The same x values, bounded by the width of the first image, are used for both. That relies
    // on the two having equal widths, which the paired-size test checks.
    EXPECT_GT(Alpha(rest.get(), x, rest->height / 2), 200u) << x;
  }
}

}  // namespace

namespace {

// Shadows are drawn in one dark brown; a shadow pixel whose alpha passes the
// hit threshold would make a control react outside its visible face.
TEST(Skins, ShadowsStayOutsideTheHitArea) {
  namespace fs = std::filesystem;
  // Counts the images examined, so that an almost empty folder cannot let the test pass.
  int checked = 0;
  for (const char* folder : {"res/tools", "res/album"}) {
    // Subfolders are not entered; only images directly in the two folders are checked.
    for (const auto& e : fs::directory_iterator(fs::path(testenv::ShareDir()) / folder)) {
      if (e.path().extension() != ".img") continue;
      imaging::RasterPtr r(imaging::NU_GetBITMAPFile(e.path().c_str()));
      ASSERT_TRUE(r) << e.path();
      // The catalogue album is hit where alpha exceeds 192, other skins above 100.
      const uint32_t threshold = e.path().filename() == "album.img" ? 192 : 100;
      // Counted per image, so a failure names the file and tells how many pixels are affected.
      int strayShadow = 0;
      for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x) {
          const uint32_t p = imaging::GetMyPixel(r.get(), x, y);
          // Signed ints are needed here, as the distances taken below can be negative before
          // std::abs.
          const int red = (p >> 16) & 255, green = (p >> 8) & 255, blue = p & 255;
          // The shadow colour is 30, 20, 12 with a tolerance of 8 per channel, so red may be 22 to
          // 38, green 12 to 28 and blue 4 to 20. With a threshold of 100, such a pixel counts at
          // alpha 101 but not at 100, matching the strict comparison of the hit tests.
          if ((p >> 24) > threshold && std::abs(red - 0x1E) <= 8 && std::abs(green - 0x14) <= 8 &&
              std::abs(blue - 0x0C) <= 8)
            ++strayShadow;
        }
      EXPECT_EQ(strayShadow, 0) << e.path();
      ++checked;
    }
  }
  // At least 101 images must have been examined across both folders.
  EXPECT_GT(checked, 100);
}

}  // namespace
