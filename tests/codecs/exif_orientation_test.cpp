// Phone photos stand upright: every EXIF orientation, in both byte orders,
// against ImageMagick's -auto-orient of the same file.
#include <gtest/gtest.h>

#include "imaging/codecs/exif_orientation.h"
#include "imaging/codecs/jpeg_codec.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

// An APP1 segment holding only the orientation tag.
std::vector<uint8_t> ExifSegment(int orientation, bool little) {
  std::vector<uint8_t> t;
  auto u16 = [&](unsigned v) {
    if (little) t.insert(t.end(), {uint8_t(v), uint8_t(v >> 8)});
    else t.insert(t.end(), {uint8_t(v >> 8), uint8_t(v)});
  };
  auto u32 = [&](uint32_t v) {
    if (little) { u16(v & 0xFFFF); u16(v >> 16); } else { u16(v >> 16); u16(v & 0xFFFF); }
  };
  t.insert(t.end(), {uint8_t(little ? 'I' : 'M'), uint8_t(little ? 'I' : 'M')});
  u16(42);
  u32(8);
  u16(1);  // one entry
  u16(0x0112);
  u16(3);
  u32(1);
  u16(orientation);
  u16(0);
  u32(0);  // no next directory
  std::vector<uint8_t> seg = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  seg.insert(seg.end(), t.begin(), t.end());
  const size_t len = seg.size() - 2;
  seg[2] = uint8_t(len >> 8);
  seg[3] = uint8_t(len);
  return seg;
}

TEST(ExifOrientation, EveryOrientationMatchesAnIndependentReader) {
  if (!codectest::HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
  imaging::RasterPtr src = codectest::Pattern(24, 16, false);
  ByteBuffer plain;
  ASSERT_EQ(EncodeJpeg(src.get(), 12, false, {}, &plain), CodecStatus::Ok);
  const std::string dir = testenv::NewTempDir();
  for (bool little : {true, false})
    for (int o = 1; o <= 8; ++o) {
      SCOPED_TRACE(::testing::Message() << "orientation " << o << (little ? " II" : " MM"));
      std::vector<uint8_t> file(plain.begin(), plain.begin() + 2);  // SOI
      const auto seg = ExifSegment(o, little);
      file.insert(file.end(), seg.begin(), seg.end());
      file.insert(file.end(), plain.begin() + 2, plain.end());
      const std::string path = dir + "/o.jpg";
      ASSERT_TRUE(testenv::WriteFile(path, file));
      CodecStatus status;
      imaging::RasterPtr r(DecodeJpeg(file.data(), file.size(), {}, &status));
      ASSERT_TRUE(r);
      const bool swap = o >= 5;
      EXPECT_EQ(r->width, swap ? 16 : 24);
      std::vector<uint8_t> reference;
      ASSERT_TRUE(codectest::ReferencePixels(path, r->width, r->height, &reference, "-auto-orient"));
      EXPECT_LE(codectest::Compare(codectest::Rgba(r.get()), reference).maxDiff, 3);
    }
}

TEST(ExifOrientation, DamagedSegmentsMeanUpright) {
  const auto good = ExifSegment(6, true);
  const std::vector<uint8_t> payload(good.begin() + 4, good.end());
  EXPECT_EQ(ExifOrientation(payload.data(), payload.size()), 6);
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
