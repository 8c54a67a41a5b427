// Phone photos stand upright: every EXIF orientation, in both byte orders,
// against ImageMagick's -auto-orient of the same file.
#include <gtest/gtest.h>

#include "imaging/codecs/exif_orientation.h"
#include "imaging/codecs/jpeg_codec.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

using codectest::ExifSegment;

// Checks that decoding a JPEG applies its EXIF orientation and that a broken segment counts as
// upright. One test tags a single encoded picture with the values 1 to 8 in both byte orders and
// compares the decoded pixels with ImageMagick's. The other calls the parser directly on shortened
// and altered payloads, where 1 means upright.
TEST(ExifOrientation, EveryOrientationMatchesAnIndependentReader) {
  SKIP_UNLESS_AVAILABLE(codectest::HaveConvert(), "ImageMagick is not installed");
  imaging::RasterPtr src = codectest::Pattern(24, 16, false);
  ByteBuffer plain;
  ASSERT_EQ(EncodeJpeg(src.get(), 12, false, {}, &plain), CodecStatus::Ok);
  const std::string dir = testenv::NewTempDir();
  for (bool little : {true, false})
    for (int o = 1; o <= 8; ++o) {
      SCOPED_TRACE(::testing::Message() << "orientation " << o << (little ? " II" : " MM"));
      const std::vector<uint8_t> file = codectest::WithExifOrientation(plain, o, little);
      const std::string path = dir + "/o.jpg";
      ASSERT_TRUE(testenv::WriteFile(path, file));
      CodecStatus status;
      imaging::RasterPtr r(DecodeJpeg(file.data(), file.size(), {}, &status));
      ASSERT_TRUE(r);
      // Orientations 5 to 8 exchange the axes, so the 24 x 16 source comes out 16 wide.
      const bool swap = o >= 5;
      EXPECT_EQ(r->width, swap ? 16 : 24);
      std::vector<uint8_t> reference;
      ASSERT_TRUE(codectest::ReferencePixels(path, r->width, r->height, &reference, "-auto-orient"));
      EXPECT_LE(codectest::Compare(codectest::Rgba(r.get()), reference).maxDiff, 3);
    }
}

TEST(ExifOrientation, DamagedSegmentsMeanUpright) {
  const auto good = ExifSegment(6, true);
  // The parser takes the payload without the two-byte marker and two-byte length.
  const std::vector<uint8_t> payload(good.begin() + 4, good.end());
  EXPECT_EQ(ExifOrientation(payload.data(), payload.size()), 6);
  // 6 + 10 + 12 = 28, so a payload cut to 27 bytes gives 1 and one cut to 28 already gives 6.
  const size_t entryEnd = 6 + 10 + 12;  // "Exif\0\0", TIFF header and count, one entry
  for (size_t cut = 0; cut < payload.size(); ++cut)
    EXPECT_EQ(ExifOrientation(payload.data(), cut), cut >= entryEnd ? 6 : 1) << cut;
  auto bad = payload;
  bad[6 + 4] = 0xFF;  // directory offset far outside
  EXPECT_EQ(ExifOrientation(bad.data(), bad.size()), 1);
  auto nine = ExifSegment(9, false);
  EXPECT_EQ(ExifOrientation(nine.data() + 4, nine.size() - 4), 1);
}

}  // namespace
