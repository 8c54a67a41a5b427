// lumenta-tool wall: a layout folder composed as the wallpaper command
// composes it; lumenta-tool info on its layout file.
#include <gtest/gtest.h>

#include "imaging/bmp_file.h"
#include "imaging/codecs/image_format.h"
#include "imaging/pixel_read.h"
#include "tests/support/testenv.h"
#include "wall/layout_file.h"
#include "wall/wall_compose.h"

namespace {

std::string Tool() { return testenv::BinDir() + "/lumenta-tool"; }

// Gives each test a fresh layout folder holding a 64 x 48 background, one 10 x 8 photo and a
// layout that places that photo twice.
class WallTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::NewTempDir();
    imaging::RasterPtr background(imaging::NewRGBPic(64, 48));
    // A green ramp from left to right, 0 to 63 * 4 = 252, which still fits a byte. Since each
    // column differs, a sideways shift in the output shows up.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) background->pixel(x, y)[1] = uint8_t(x * 4);
    ASSERT_TRUE(imaging::NU_PutBITMAPFile((dir + "/backup.bmp").c_str(), background.get()));
    imaging::RasterPtr photo(imaging::NewRGBAPic(10, 8));
    // Alpha climbs from 0 to 9 * 25 = 225 across the photo, so composing has to blend it with the
    // background and not just copy it.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) photo->pixel(x, y)[2] = 250, photo->pixel(x, y)[3] = uint8_t(x * 25);
    ASSERT_TRUE(imaging::NU_PutBITMAPFile((dir + "/A0.dcx").c_str(), photo.get()));
    // The first placement lies wholly inside the background. The second runs over two edges: 58 +
    // 10 = 68 is past the width of 64, and top -2 puts two rows above the wall.
    ASSERT_TRUE(wall::WriteLayout(dir, {{"A0.dcx", "A0.fft", 20, 30}, {"A0.dcx", "A1.fft", 58, -2}}));
  }
  // Error output is merged into the captured text, so a test can look for the message of a refused
  // run.
  int Run(const std::string& args, std::string* out = nullptr) {
    std::string ignored;
    return testenv::Run(Tool() + " " + args + " 2>&1", out ? out : &ignored);
  }
  std::string dir;
};

TEST_F(WallTool, WritesTheComposedWallAtTheBackgroundsSize) {
  imaging::RasterPtr want(wall::ComposeLayoutFolder(dir));
  ASSERT_TRUE(want);
  for (const char* ending : {".png", ".bmp"}) {
    const std::string out = dir + "/wall" + ending;
    ASSERT_EQ(Run("wall --layout " + dir + " -o " + out), 0) << ending;
    codecs::ImageFormat f;
    ASSERT_TRUE(codecs::FormatFromPath(out, &f));
    codecs::CodecStatus s;
    imaging::RasterPtr got(codecs::ReadImageFile(f, out, {}, &s));
    ASSERT_TRUE(got) << ending;
    ASSERT_EQ(got->width, 64);
    ASSERT_EQ(got->height, 48);
    // The mask drops the top byte of each word, so only the colours have to agree.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(imaging::GetMyPixel(got.get(), x, y) & 0xFFFFFF, imaging::GetMyPixel(want.get(), x, y) & 0xFFFFFF)
            << ending << " " << x << "," << y;
  }
}

TEST_F(WallTool, RefusesWhatItCannotDo) {
  std::string out;
  EXPECT_EQ(Run("wall --layout " + dir, &out), 2) << out;
  EXPECT_EQ(Run("wall --layout " + dir + " -o " + dir + "/wall.xyz", &out), 1) << out;
  // The new folder is empty, so there is no background to load, and the message has to name the
  // file that was needed.
  EXPECT_EQ(Run("wall --layout " + testenv::NewTempDir() + " -o " + dir + "/w.png", &out), 1) << out;
  EXPECT_NE(out.find("backup.bmp"), std::string::npos) << out;
}

TEST_F(WallTool, InfoListsThePlacedPhotos) {
  std::string out;
  ASSERT_EQ(Run("info " + dir + "/layout.wal", &out), 0) << out;
  // Placements are counted, not image files: both entries use A0.dcx.
  EXPECT_NE(out.find("\"declared\": 2"), std::string::npos) << out;
  EXPECT_NE(out.find("{\"image\": \"A0.dcx\", \"name\": \"A1.fft\", \"left\": 58, \"top\": -2}"), std::string::npos) << out;
}

}  // namespace
