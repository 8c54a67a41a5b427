// lumenta-tool frames phone photos as it frames the same pixels decoded
// and colour-converted independently: a HEIC from heif-enc, a portrait HEIC
// stored turned, a JPEG tagged Display P3.
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "tests/codecs/phone_testing.h"

using namespace codecs;

namespace {

const char* kPhoto = "/usr/share/backgrounds/Painting-Colors_by__herobrine7gamer.jpg";

std::string Tool() { return testenv::BinDir() + "/lumenta-tool"; }
std::string Frame() { return testenv::ShareDir() + "/frame/浪漫风格/redhearts.sfm"; }

// The framed photo the tool writes for a photo file.
imaging::RasterPtr Framed(const std::string& photo, const std::string& out) {
  // Canvas and effects are fixed here, so two results can differ only through their photos. No
  // --overwrite is passed, so the output path must be new.
  std::string log;
  EXPECT_EQ(testenv::Run(Tool() + " frame '" + photo + "' --frame '" + Frame() +
                             "' --effects outer-shadow --canvas 800x600 -o '" + out + "'", &log), 0)
      << log;
  return phonetest::ReadPng(out);
}

// Both framed pictures alike: the photo's pixels agreed to within rounding.
void ExpectSameFraming(const std::string& phone, const std::string& reference, const std::string& dir) {
  // The fixed names a.png and b.png mean that each directory serves for one comparison.
  imaging::RasterPtr a = Framed(phone, dir + "/a.png"), b = Framed(reference, dir + "/b.png");
  ASSERT_TRUE(a && b);
  const codectest::Difference d = codectest::Compare(a.get(), b.get());
  EXPECT_TRUE(d.sameSize);
  // 45 dB is a root mean square error of about 1.4 levels by the usual 8-bit definition. The limit
  // on the largest difference catches a small area that is badly wrong, which an average would
  // hide.
  EXPECT_GT(d.psnr, 45) << phone;
  EXPECT_LE(d.maxDiff, 6) << phone;
}

// A landscape piece of a real photograph, 1200 x 800.
std::string Landscape(const std::string& dir) {
  const std::string path = dir + "/landscape.png";
  // The exclamation mark forces exactly 1200 x 800 whatever the photo's proportions, as later code
  // relies on that size. -strip drops any embedded profile and other metadata, so the tests start
  // from plain pixels.
  EXPECT_TRUE(codectest::RunConvert(std::string("'") + kPhoto + "' -resize 1200x800! -strip PNG24:'" + path + "'"));
  return path;
}

TEST(PhonePhotosTool, HeicFramesLikeItsIndependentDecode) {
  REQUIRE_FILE(kPhoto);
  REQUIRE_TOOL("heif-enc");
  REQUIRE_TOOL("heif-convert");
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(phonetest::Run("heif-enc -q 85 '" + Landscape(dir) + "' -o '" + dir + "/photo.heic'"));
  // The reference is decoded from the HEIC and not taken from landscape.png, because the encoding
  // at quality 85 is lossy and its loss would otherwise count as a difference.
  ASSERT_TRUE(phonetest::Run("heif-convert '" + dir + "/photo.heic' '" + dir + "/decoded.png'"));
  ExpectSameFraming(dir + "/photo.heic", dir + "/decoded.png", dir);
}

TEST(PhonePhotosTool, PortraitHeicFramesUpright) {
  REQUIRE_FILE(kPhoto);
  REQUIRE_TOOL("heif-convert");
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr landscape = phonetest::ReadPng(Landscape(dir));
  ASSERT_TRUE(landscape);
  // The stored pixels stay landscape and the quarter turn is recorded as an orientation, so a
  // reader that ignored it would frame the photo lying on its side.
  base::WriteFileAtomic(dir + "/portrait.heic",
                        phonetest::LibheifHeic(landscape.get(), heif_orientation_rotate_90_cw));
  ASSERT_TRUE(phonetest::Run("heif-convert '" + dir + "/portrait.heic' '" + dir + "/upright.png'"));
  imaging::RasterPtr upright = phonetest::ReadPng(dir + "/upright.png");
  ASSERT_TRUE(upright);
  EXPECT_EQ(upright->width, 800);  // heif-convert turned it too
  ExpectSameFraming(dir + "/portrait.heic", dir + "/upright.png", dir);
}

TEST(PhonePhotosTool, DisplayP3JpegFramesInItsSrgbColours) {
  REQUIRE_FILE(kPhoto);
  const std::string dir = testenv::NewTempDir();
  const std::string profile = phonetest::WriteDisplayP3(dir), jpg = dir + "/p3.jpg";
  // The input was stripped of its profile, so -profile attaches this one without converting: the
  // pixel numbers stay and their meaning changes.
  ASSERT_TRUE(codectest::RunConvert("'" + Landscape(dir) + "' -profile '" + profile + "' -quality 95 '" + jpg + "'"));
  // The reference: ImageMagick's pixels as stored, through lcms2 to sRGB.
  std::vector<uint8_t> raw;
  ASSERT_TRUE(codectest::ReferencePixels(jpg, 1200, 800, &raw));
  // lcms2 does the conversion here, so the expected colours do not come from the tool being
  // tested.
  const std::vector<uint8_t> srgb = phonetest::Lcms2ToSrgb(raw, profile);
  imaging::RasterPtr converted(imaging::NewRGBPic(1200, 800));
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1200; ++x) {
      // Four bytes per pixel, row after row: pixel (5, 2) starts at (2 * 1200 + 5) * 4 = 9620.
      const uint8_t* s = &srgb[(size_t(y) * 1200 + x) * 4];
      uint8_t* d = converted->pixel(x, y);
      // The raster keeps its channels in the opposite order to the converted buffer, so the first
      // and third bytes change places. The fourth byte is dropped, as the target has no alpha.
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
    }
  ASSERT_EQ(WriteImageFile(ImageFormat::Png, converted.get(), dir + "/srgb.png", {}, {}), CodecStatus::Ok);
  ExpectSameFraming(jpg, dir + "/srgb.png", dir);
  // Ignoring the profile would frame a visibly duller photo.
  EXPECT_GT(codectest::Compare(raw, srgb).maxDiff, 20);
}

TEST(PhonePhotosTool, InfoConvertAndRefusals) {
  REQUIRE_TOOL("cwebp");
  const std::string dir = testenv::NewTempDir();
  // The pattern is made with alpha and encoded without loss, so info has to find transparency in
  // the WebP itself.
  imaging::RasterPtr r = codectest::Pattern(40, 30, true);
  const std::string png = phonetest::WritePng(r.get(), dir, "in.png");
  ASSERT_TRUE(phonetest::Run("cwebp -quiet -lossless '" + png + "' -o '" + dir + "/in.webp'"));
  std::string out;
  ASSERT_EQ(testenv::Run(Tool() + " info '" + dir + "/in.webp'", &out), 0) << out;
  EXPECT_NE(out.find("\"type\": \"WebP\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"alpha\": true"), std::string::npos) << out;
  ASSERT_EQ(testenv::Run(Tool() + " convert '" + dir + "/in.webp' '" + dir + "/out.webp' --quality 12", &out), 0) << out;
  imaging::RasterPtr back = phonetest::Read(dir + "/out.webp");
  ASSERT_TRUE(back);
  // The bound is loose because quality 12 discards much detail. 20 dB still means a root mean
  // square error of at most about 25 levels, so a wrong picture is likely to fail.
  EXPECT_GT(codectest::Compare(back.get(), r.get()).psnr, 20);
  // HEIC can be read but not written, so this fails with status 1, says so, and must not leave an
  // output file.
  EXPECT_EQ(testenv::Run(Tool() + " convert '" + png + "' '" + dir + "/out.heic'", &out), 1);
  EXPECT_NE(out.find("read, not written"), std::string::npos) << out;
  EXPECT_FALSE(base::FileExists(dir + "/out.heic"));
  const ByteBuffer whole = testenv::ReadFile(dir + "/in.webp");
  // Keeps the first 30 bytes, so the file begins as a WebP and then breaks off. info must report
  // failure and not describe an image that is incomplete. The full file has to be at least 30
  // bytes long for this range to be valid.
  base::WriteFileAtomic(dir + "/cut.webp", ByteBuffer(whole.begin(), whole.begin() + 30));
  EXPECT_EQ(testenv::Run(Tool() + " info '" + dir + "/cut.webp'", &out), 1) << out;
}

}  // namespace
