/*
 * Checks how a picture file becomes the desk's background: loading a pattern, placing it by mode,
 * and drawing only the requested rectangle of the desk. The tests save a small generated pattern,
 * load it into a DeskBackground, set the mode and desk size, draw into a raster, and compare
 * pixels with the same pattern generated again. Drawing must depend on desk positions alone, so
 * that partial repaints join without seams. The last tests cover failed loads and the start-up
 * choice between the configured picture and the default one.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "imaging/bmp_file.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "wall/desk_background.h"
#include "tests/support/testenv.h"

namespace {

// A w x h pattern whose every pixel differs from its neighbours.
imaging::RasterPtr Pattern(int w, int h) {
  imaging::RasterPtr r(imaging::NewRGBPic(w, h));
  // The column goes into bits 8-15 and the row into bits 0-7. For the 7 x 5 pattern used here the
  // largest values are 6 * 40 + 7 = 247 and 4 * 30 + 3 = 123, so neither spills into the next
  // byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      imaging::BlockSet(r.get(), x, y, 1, 1, uint32_t(x * 40 + 7) << 8 | uint32_t(y * 30 + 3));
  return r;
}

std::string SavePattern(int w, int h) {
  // Each call gets a new folder, so patterns saved in a loop do not overwrite one another.
  std::string path = testenv::NewTempDir() + "/p.bmp";
  imaging::RasterPtr p = Pattern(w, h);
  EXPECT_TRUE(imaging::NU_PutBITMAPFile(path.c_str(), p.get()));
  return path;
}

// The loops run over the size of a, so b must be at least as large.
bool SamePixels(const imaging::Raster* a, const imaging::Raster* b) {
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (imaging::GetMyPixel(a, x, y) != imaging::GetMyPixel(b, x, y)) return false;
  return true;
}

TEST(DeskPlacement, Table) {
  struct Case {
    int mode, W, H, w, h;
    base::Rect want;
  };
  // The right and bottom edges are exclusive. A 100 x 40 pattern on a 700 x 640 desk starts at
  // ((700 - 100) / 2, (640 - 40) / 2) = (300, 300). Each axis is handled separately: a width of
  // 701 is cut to the desk from 0 while the height stays centred.
  const Case cases[] = {
      {0, 700, 640, 100, 40, {300, 300, 400, 340}},  // smaller: centred
      {0, 700, 640, 701, 40, {0, 300, 700, 340}},    // wider than the desk
      {0, 700, 640, 900, 900, {0, 0, 700, 640}},
      {0, 7, 5, 2, 2, {2, 1, 4, 3}},                  // truncating division
      {1, 700, 640, 5, 5, {0, 0, 700, 640}},
      {2, 700, 640, 5, 5, {0, 0, 700, 640}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wall::PlacePattern(c.mode, c.W, c.H, c.w, c.h), c.want) << c.mode << " " << c.w;
}

// Drawing the whole desk once and in arbitrary pieces must give the same pixels.
TEST(DeskBackground, TilingAndStretchingAreSeamlessAcrossDirtyRectangles) {
  // 61 x 43 is no multiple of 7 x 5, so tiles are cut at the desk's edges and the stretch has
  // uneven steps.
  for (int mode : {wall::kPaperTile, wall::kPaperStretch, wall::kPaperCentre}) {
    wall::DeskBackground desk;
    ASSERT_TRUE(desk.Load(SavePattern(7, 5)));
    desk.SetMode(mode);
    desk.SetDeskSize(61, 43);
    imaging::RasterPtr whole(imaging::NewRGBPic(61, 43)), pieces(imaging::NewRGBPic(61, 43));
    desk.Draw(whole.get(), {0, 0, 61, 43});
    // The four parts cover the desk exactly once, and their edges fall inside tiles rather than
    // between them.
    const base::Rect parts[] = {{0, 0, 13, 43}, {13, 0, 61, 9}, {13, 9, 40, 43}, {40, 9, 61, 43}};
    for (const base::Rect& r : parts) desk.Draw(pieces.get(), r);
    EXPECT_TRUE(SamePixels(whole.get(), pieces.get())) << "mode " << mode;
  }
}

TEST(DeskBackground, TilePhaseFollowsAbsolutePosition) {
  wall::DeskBackground desk;
  ASSERT_TRUE(desk.Load(SavePattern(7, 5)));
  desk.SetMode(wall::kPaperTile);
  desk.SetDeskSize(50, 50);
  imaging::RasterPtr target(imaging::NewRGBPic(50, 50));
  desk.Draw(target.get(), {9, 12, 20, 20});
  imaging::RasterPtr p = Pattern(7, 5);
  // Tiles are counted from the desk's corner, not from the drawn rectangle's: (9, 12) shows
  // pattern pixel (2, 2). Starting at the rectangle would show (0, 0).
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 9, 12), imaging::GetMyPixel(p.get(), 9 % 7, 12 % 5));
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 19, 19),
            imaging::GetMyPixel(p.get(), 19 % 7, 19 % 5));
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 8, 12) & 0xFFFFFF, 0u);  // outside the dirty part
}

TEST(DeskBackground, CentreLeavesTheDeskAroundThePatternAlone) {
  wall::DeskBackground desk;
  ASSERT_TRUE(desk.Load(SavePattern(7, 5)));
  desk.SetMode(wall::kPaperCentre);
  // The pattern starts at ((21 - 7) / 2, (15 - 5) / 2) = (7, 5) and ends at (13, 9), so (6, 5) is
  // the first pixel to its left and must keep the fill colour.
  desk.SetDeskSize(21, 15);
  imaging::RasterPtr target(imaging::NewRGBPic(21, 15));
  imaging::BlockSet(target.get(), 0, 0, 21, 15, 0x123456);
  desk.Draw(target.get(), {0, 0, 21, 15});
  imaging::RasterPtr p = Pattern(7, 5);
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 7, 5), imaging::GetMyPixel(p.get(), 0, 0));
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 13, 9), imaging::GetMyPixel(p.get(), 6, 4));
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 6, 5) & 0xFFFFFF, 0x123456u);
  // A pattern larger than the desk shows its top-left part.
  desk.SetDeskSize(3, 2);
  imaging::RasterPtr small(imaging::NewRGBPic(3, 2));
  desk.Draw(small.get(), {0, 0, 3, 2});
  EXPECT_EQ(imaging::GetMyPixel(small.get(), 2, 1), imaging::GetMyPixel(p.get(), 2, 1));
}

TEST(DeskBackground, EmptyPathIsThePlainBackColourAndBadFilesKeepTheOldPattern) {
  wall::DeskBackground desk;
  ASSERT_TRUE(desk.Load(""));
  ASSERT_NE(desk.pattern(), nullptr);
  EXPECT_EQ(desk.pattern()->width, 5);
  EXPECT_EQ(imaging::GetMyPixel(desk.pattern(), 4, 4) & 0xFFFFFF, 0x808080u);
  const std::string junk = testenv::NewTempDir() + "/junk.bmp";
  ASSERT_TRUE(testenv::WriteFile(junk, {'B', 'M', 1, 2, 3}));
  // Comparing the pointer, not just the pixels, shows that a failed load leaves the same raster in
  // place.
  const imaging::Raster* before = desk.pattern();
  EXPECT_FALSE(desk.Load(junk));
  EXPECT_FALSE(desk.Load("/nonexistent/pattern.bmp"));
  EXPECT_EQ(desk.pattern(), before);
}

TEST(DeskBackground, StartupFallsBackToTheDefaultPatternThenFails) {
  base::OptionsFile().PutString(base::keys::kOptionsSection, base::keys::kWallpaper,
                                "/nonexistent.bmp");
  wall::DeskBackground desk;
  // Confirms that the default pattern exists; otherwise a failed start-up load could be blamed on
  // the fallback.
  ASSERT_TRUE(base::FileExists(wall::DefaultPatternPath()));
  EXPECT_TRUE(desk.StartupLoad());
  EXPECT_TRUE(desk.loaded());
  EXPECT_EQ(desk.backColour, wall::kDefaultBackColour);

  const std::string real = testenv::ShareDir();
  // An empty share folder takes the default pattern away. The variable belongs to the whole
  // process, so the old folder is put back below for the tests that run later.
  setenv("LUMENTA_SHARE_DIR", testenv::NewTempDir().c_str(), 1);
  wall::DeskBackground none;
  EXPECT_FALSE(none.StartupLoad());
  EXPECT_FALSE(none.loaded());
  setenv("LUMENTA_SHARE_DIR", real.c_str(), 1);
}

}  // namespace
