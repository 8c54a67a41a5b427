// lumenta-tool convert and info on image files.
#include <gtest/gtest.h>

#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "tests/support/testenv.h"

namespace {

std::string Tool() { return testenv::BinDir() + "/lumenta-tool"; }

class ConvertTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::NewTempDir();
    imaging::RasterPtr r(imaging::NewRGBAPic(30, 20));
    // The second fill overwrites columns 0 to 14 and leaves 15 to 29 transparent, so the tests can
    // sample x = 5 for green and x = 25 for the empty half.
    imaging::BlockSet(r.get(), 0, 0, 30, 20, 0x00000000);  // transparent
    imaging::BlockSet(r.get(), 0, 0, 15, 20, 0xFF00FF00);  // opaque green left half
    source_ = dir_ + "/in.png";
    ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, r.get(), source_, {}, {}),
              codecs::CodecStatus::Ok);
  }
  int Run(const std::string& args, std::string* out = nullptr) {
    std::string ignored;
    return testenv::Run(Tool() + " " + args, out ? out : &ignored);
  }
  int Convert(const std::string& args, std::string* out = nullptr) { return Run("convert " + args, out); }
  // An ending without a known format and a file that cannot be read both give null, so callers
  // assert the pointer before using it.
  imaging::RasterPtr Read(const std::string& path) {
    codecs::ImageFormat f;
    codecs::CodecStatus s;
    if (!codecs::FormatFromPath(path, &f)) return nullptr;
    return imaging::RasterPtr(codecs::ReadImageFile(f, path, {}, &s));
  }
  std::string dir_, source_;
};

TEST_F(ConvertTool, WritesEveryTypeByItsEnding) {
  for (const char* ending : {".jpg", ".jpeg", ".bmp", ".tif", ".tga", ".gif", ".pcx", ".png"}) {
    const std::string out = dir_ + "/out" + ending;
    ASSERT_EQ(Convert(source_ + " " + out), 0) << ending;
    imaging::RasterPtr r = Read(out);
    ASSERT_TRUE(r) << ending;
    // Only the size is compared, since formats such as JPEG do not keep exact pixel values.
    EXPECT_EQ(r->width, 30);
    EXPECT_EQ(r->height, 20);
  }
}

TEST_F(ConvertTool, FlattensOntoTheBackgroundWithoutAlpha) {
  const std::string kept = dir_ + "/kept.tga", flat = dir_ + "/flat.tga";
  ASSERT_EQ(Convert(source_ + " " + kept), 0);
  // The background is written red, green, blue, so 0000FF is blue. Pixels are stored blue first,
  // which is why byte 0 is the one expected to be 255 below.
  ASSERT_EQ(Convert(source_ + " " + flat + " --no-alpha --background 0000FF --tga-rle"), 0);
  imaging::RasterPtr a = Read(kept), b = Read(flat);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->hasAlpha());
  // Byte 3 is the alpha, still 0 in the half that was never painted.
  EXPECT_EQ(a->pixel(25, 5)[3], 0);
  EXPECT_FALSE(b->hasAlpha());
  const uint8_t* right = b->pixel(25, 5);  // transparent part shows the blue background
  EXPECT_EQ(right[0], 255);
  EXPECT_EQ(right[1], 0);
  EXPECT_EQ(right[2], 0);
  EXPECT_EQ(b->pixel(5, 5)[1], 255);  // green stays
  // Byte 2 of a TGA header is the image type; 10 means run-length encoded true colour, where 2
  // would be uncompressed.
  EXPECT_EQ(testenv::ReadFile(flat)[2], 10);  // run-length encoded
}

TEST_F(ConvertTool, ExitStatuses) {
  // Status 2 stands for a command line that is refused, such as a missing argument, a bad value or
  // an unknown option. Status 1 stands for files that cannot be read or written, including an
  // output ending no format has. Quality 3 passes where 13 is refused.
  const struct {
    std::string args;
    int status;
  } cases[] = {
      {"", 2},
      {source_, 2},  // OUT missing
      {source_ + " " + dir_ + "/o.png --quality 13", 2},
      {source_ + " " + dir_ + "/o.png --background red", 2},
      {source_ + " " + dir_ + "/o.tif --tiff zip", 2},
      {source_ + " " + dir_ + "/o.png --bogus", 2},
      {source_ + " " + dir_ + "/o.xyz", 1},
      {dir_ + "/missing.png " + dir_ + "/o.png", 1},
      {source_ + " " + dir_ + "/no/folder/o.png", 1},
      {source_ + " " + dir_ + "/o.jpg --quality 3", 0},
      {source_ + " " + dir_ + "/o.tif --tiff packbits --no-alpha", 0},
  };
  for (const auto& c : cases) {
    std::string out;
    // The arguments and the tool's output are added to a failure, because the loop's line number
    // alone does not tell which case it was.
    EXPECT_EQ(Convert(c.args, &out), c.status) << c.args << "\n" << out;
  }
  // A damaged input is refused with one line and leaves no output.
  ASSERT_TRUE(testenv::WriteFile(dir_ + "/bad.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}));
  // The file written above has the full eight-byte PNG signature and then a single zero, so it
  // looks like a PNG but holds no complete chunk.
  std::string out;
  EXPECT_EQ(Convert(dir_ + "/bad.png " + dir_ + "/bad-out.png", &out), 1);
  EXPECT_NE(out.find("damaged"), std::string::npos) << out;
  // ReadFile gives no bytes for a file that does not exist.
  EXPECT_FALSE(testenv::ReadFile(dir_ + "/bad-out.png").size());
}

TEST_F(ConvertTool, InfoDescribesImages) {
  std::string out;
  ASSERT_EQ(Run("info " + source_, &out), 0) << out;
  EXPECT_NE(out.find("\"type\": \"PNG\""), std::string::npos) << out;
  // Matches the exact spacing and order, so a change to the output's layout fails here as well.
  EXPECT_NE(out.find("\"width\": 30, \"height\": 20"), std::string::npos) << out;
  EXPECT_NE(out.find("\"alpha\": true"), std::string::npos) << out;
  // Three bytes end before the GIF version, so the header itself is cut short.
  ASSERT_TRUE(testenv::WriteFile(dir_ + "/bad.gif", {'G', 'I', 'F'}));
  EXPECT_EQ(Run("info " + dir_ + "/bad.gif", &out), 1);
}

}  // namespace
