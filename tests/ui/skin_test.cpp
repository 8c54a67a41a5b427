/*
 * Checks how skin images are found, hit-tested, drawn and loaded. Small single-colour images are
 * drawn into fresh black targets, and pixels on both sides of an expected edge are then read back,
 * so an error of one pixel fails. The load test first writes a few files into a temporary folder
 * and leaves the others out, because Load takes what it finds there and the rest must come back as
 * null pointers.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "tests/support/testenv.h"
#include "tests/ui/fakes.h"

using namespace ui;
using uitest::Rgb;
using uitest::Solid;

namespace {

// Backslashes in the relative path become slashes, and a folder that already ends in a slash gets
// no second one.
TEST(SkinPath, OneSlashBetweenFolderAndRelativePath) {
  struct Case {
    const char* folder;
    const char* relative;
    const char* path;
  } cases[] = {
      {"/opt/lumenta", "res\\tools\\msgbox.img", "/opt/lumenta/res/tools/msgbox.img"},
      {"/opt/lumenta/", "res\\tools\\msgbox.img", "/opt/lumenta/res/tools/msgbox.img"},
      {"/opt/lumenta", "res/album/slide-l.img", "/opt/lumenta/res/album/slide-l.img"},
  };
  for (const Case& c : cases) EXPECT_EQ(SkinPath(c.folder, c.relative), c.path);
}

TEST(SkinHit, AlphaMustExceedOneHundred) {
  imaging::RasterPtr image(Solid(4, 2, 0xFF000000));
  image->pixel(0, 0)[3] = 100;
  // The limit itself still misses: 100 is no hit, 101 is. Points at x 4 or y 2, one past the 4 x 2
  // image, miss as well.
  image->pixel(1, 0)[3] = 101;
  image->pixel(2, 0)[3] = 0;
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {3, 1, true},
               {4, 0, false}, {-1, 0, false}, {0, 2, false}};
  for (const Case& c : cases) EXPECT_EQ(SkinAlphaHit(image.get(), c.x, c.y), c.hit) << c.x;
  EXPECT_FALSE(SkinAlphaHit(nullptr, 0, 0));
  imaging::RasterPtr opaque(imaging::NewRGBPic(2, 2));
  EXPECT_TRUE(SkinAlphaHit(opaque.get(), 1, 1));  // no alpha channel: opaque
}

TEST(SkinDraw, NormalGreyAndClip) {
  imaging::RasterPtr target(imaging::NewRGBPic(20, 20));
  imaging::RasterPtr red(Solid(10, 10, 0xFFFF0000));
  red->pixel(9, 9)[3] = 0;  // transparent pixel leaves the target alone
  DrawSkin(target.get(), 5, 5, red.get(), {0, 0, 12, 20});
  EXPECT_EQ(Rgb(target.get(), 5, 5), 0xFF0000u);
  // The image covers 5 to 14 both ways, and the clip's right edge of 12 is exclusive, so column 11
  // is the last one drawn.
  EXPECT_EQ(Rgb(target.get(), 11, 14), 0xFF0000u);
  EXPECT_EQ(Rgb(target.get(), 12, 5), 0u);  // clipped
  EXPECT_EQ(Rgb(target.get(), 4, 5), 0u);

  DrawSkin(target.get(), 12, 0, red.get(), {0, 0, 20, 20}, /*grey=*/true);
  uint32_t grey = Rgb(target.get(), 14, 2);
  EXPECT_NE(grey, 0xFF0000u);
  EXPECT_EQ(grey & 255, (grey >> 8) & 255);
  EXPECT_EQ(grey & 255, (grey >> 16) & 255);

  DrawSkin(target.get(), -5, -5, red.get(), {0, 0, 20, 20});  // partly off the target
  EXPECT_EQ(Rgb(target.get(), 0, 0), 0xFF0000u);
  DrawSkin(target.get(), 0, 0, nullptr, {0, 0, 20, 20});      // empty entry: nothing
}

TEST(SkinDraw, ThreeSliceCapsAndStretchedMiddle) {
  imaging::RasterPtr target(imaging::NewRGBPic(40, 8));
  imaging::RasterPtr left(Solid(3, 4, 0xFFFF0000)), right(Solid(5, 4, 0xFF0000FF)),
      middle(Solid(2, 4, 0xFF00FF00));
  ThreeSlice bar{left.get(), right.get(), middle.get()};
  // The bar spans x 4 to 33: the left cap takes 4 to 6, the right cap 29 to 33, and the middle, 2
  // pixels wide, is stretched over 7 to 28.
  DrawThreeSlice(target.get(), {4, 2, 34, 6}, bar, {0, 0, 40, 8});
  EXPECT_EQ(Rgb(target.get(), 3, 3), 0u);
  EXPECT_EQ(Rgb(target.get(), 4, 3), 0xFF0000u);
  EXPECT_EQ(Rgb(target.get(), 6, 3), 0xFF0000u);
  EXPECT_EQ(Rgb(target.get(), 7, 3), 0x00FF00u);
  EXPECT_EQ(Rgb(target.get(), 28, 5), 0x00FF00u);
  EXPECT_EQ(Rgb(target.get(), 29, 5), 0x0000FFu);
  EXPECT_EQ(Rgb(target.get(), 33, 2), 0x0000FFu);
  EXPECT_EQ(Rgb(target.get(), 34, 2), 0u);
  EXPECT_EQ(Rgb(target.get(), 10, 6), 0u);  // the middle keeps its own height

  imaging::RasterPtr clipped(imaging::NewRGBPic(40, 8));
  // The clip cuts the stretched middle at both ends: columns 10 to 19 are drawn, 9 and 20 stay
  // black.
  DrawThreeSlice(clipped.get(), {4, 2, 34, 6}, bar, {10, 0, 20, 8});
  EXPECT_EQ(Rgb(clipped.get(), 9, 3), 0u);
  EXPECT_EQ(Rgb(clipped.get(), 10, 3), 0x00FF00u);
  EXPECT_EQ(Rgb(clipped.get(), 20, 3), 0u);
}

TEST(SkinSetLoad, LoadsPresentFilesAndLeavesMissingOnesEmpty) {
  std::string folder = testenv::NewTempDir();
  ASSERT_TRUE(base::MakeFolders(folder + "/res/tools"));
  imaging::RasterPtr image(Solid(7, 3, 0x80112233));
  ASSERT_TRUE(
      imaging::NU_PutBITMAPFile(SkinPath(folder, SkinFile(Skin::kBarLeft)).c_str(), image.get()));
  ASSERT_TRUE(imaging::NU_PutBITMAPFile(SkinPath(folder, SkinFile(Skin::kProgressDone)).c_str(),
                                        image.get()));
  // A file that is present but cannot be decoded has to end up like a missing one, as a null
  // middle.
  testenv::WriteFile(SkinPath(folder, SkinFile(Skin::kBarMiddle)), {'B', 'M', 1, 2, 3});  // damaged

  SkinSet set;
  set.Load(folder + "/");
  ThreeSlice bar = set.HorizontalBar();
  ASSERT_NE(bar.first, nullptr);
  EXPECT_EQ(bar.first->width, 7);
  EXPECT_EQ(bar.first->pixel(0, 0)[3], 0x80);
  EXPECT_EQ(bar.middle, nullptr);
  EXPECT_EQ(bar.second, nullptr);
  EXPECT_NE(set.ProgressDone(), nullptr);
  // Both pointers start out non-null, so the nulls found afterwards must have been written by the
  // call.
  const SkinImage* thumb = image.get();
  const SkinImage* middle = image.get();
  set.AlbumHorizontal(&thumb, nullptr, &middle, nullptr);  // null locations are skipped
  EXPECT_EQ(thumb, nullptr);
  EXPECT_EQ(middle, nullptr);
  set.Free();
  EXPECT_EQ(set.HorizontalBar().first, nullptr);
}

}  // namespace
