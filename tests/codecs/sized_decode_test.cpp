// Decoding at the size a picture is needed at: the choice of libjpeg's DCT
// reduction, the reduced pictures it gives, and the whole decode kept for
// every other case.
#include <gtest/gtest.h>

#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/sized_decode.h"
#include "imaging/stretch.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

namespace {

using namespace codecs;
using imaging::RasterPtr;

TEST(JpegReduction, LargestReductionThatStillCovers) {
  struct Case {
    int w, h, needW, needH, want;
  } cases[] = {
      {6000, 4000, 1152, 768, 4},  // a 24-megapixel photo in a 1024 x 768 frame
      {6000, 4000, 750, 500, 8},   // an eighth exactly
      {6000, 4000, 751, 500, 4},   // one pixel more than an eighth
      {6000, 4000, 3000, 2000, 2}, // exactly half
      {6000, 4000, 3001, 2000, 1}, // more than half across
      {6000, 4000, 3000, 2001, 1}, // more than half down
      {4352, 2448, 1365, 768, 2},
      {2056, 3088, 768, 1153, 2},  // upright, both sides taken as they come
      {1365, 1074, 976, 768, 1},
      {800, 600, 1200, 900, 1},    // enlarged: whole
      {100, 80, 0, 0, 8},          // nothing needed still takes a pixel
      {7, 5, 1, 1, 4},             // an eighth would cover no pixel of width 7
  };
  for (const auto& c : cases)
    EXPECT_EQ(JpegReduction(c.w, c.h, c.needW, c.needH), c.want)
        << c.w << "x" << c.h << " for " << c.needW << "x" << c.needH;
}

// Smooth gradients: what the DCT reduction keeps.
ByteBuffer PatternJpeg(int w, int h) {
  imaging::RasterPtr src(imaging::NewRGBPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = src->pixel(x, y);
      p[0] = uint8_t(x * 255 / w);
      p[1] = uint8_t(y * 255 / h);
      p[2] = uint8_t((x + y) * 255 / (w + h));
    }
  ByteBuffer jpeg;
  EXPECT_EQ(EncodeJpeg(src.get(), 11, false, {}, &jpeg), CodecStatus::Ok);
  return jpeg;
}

TEST(DecodeJpegReduced, SidesDividedAndRoundedUpLikeTheWholeDecodeShrunk) {
  const ByteBuffer jpeg = PatternJpeg(203, 101);
  CodecStatus st;
  imaging::RasterPtr whole(DecodeJpeg(jpeg.data(), jpeg.size(), {}, &st));
  ASSERT_TRUE(whole);
  for (int r : {1, 2, 4, 8}) {
    SCOPED_TRACE(r);
    imaging::RasterPtr reduced(DecodeJpegReduced(jpeg.data(), jpeg.size(), r, {}, &st));
    ASSERT_TRUE(reduced) << CodecStatusText(st);
    EXPECT_EQ(reduced->width, (203 + r - 1) / r);
    EXPECT_EQ(reduced->height, (101 + r - 1) / r);
    imaging::RasterPtr shrunk(imaging::BlockOrgStretch(whole.get(), reduced->width, reduced->height));
    EXPECT_GE(codectest::Compare(reduced.get(), shrunk.get()).psnr, r == 1 ? 99 : 35);
  }
  EXPECT_FALSE(DecodeJpegReduced(jpeg.data(), jpeg.size(), 3, {}, &st));
  EXPECT_EQ(st, CodecStatus::BadArgument);
  const ByteBuffer cut(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
  EXPECT_FALSE(DecodeJpegReduced(cut.data(), cut.size(), 4, {}, &st));
  EXPECT_EQ(st, CodecStatus::Damaged);
}

TEST(DecodeImageAtSize, JpegReducedForTheUprightNeedOthersWhole) {
  // Stored 400 x 240, standing upright (orientation 6) as 240 x 400.
  const auto jpeg = codectest::WithExifOrientation(PatternJpeg(400, 240), 6);
  int w = 0, h = 0;
  ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), &w, &h));
  EXPECT_EQ(w, 240);
  EXPECT_EQ(h, 400);
  struct Case {
    base::Size need;
    int wantW, wantH;
  } cases[] = {
      {{60, 100}, 60, 100},   // a quarter
      {{61, 100}, 120, 200},  // a little more: half
      {{200, 300}, 240, 400}, // more than half: whole
  };
  for (const auto& c : cases) {
    base::Size seen{0, 0}, full{0, 0};
    CodecStatus st;
    imaging::RasterPtr r(DecodeImageAtSize(
        ImageFormat::Jpg, jpeg.data(), jpeg.size(),
        [&](base::Size s) { return seen = s, c.need; }, {}, &st, &full));
    ASSERT_TRUE(r) << CodecStatusText(st);
    EXPECT_EQ(seen.width, 240);
    EXPECT_EQ(seen.height, 400);
    EXPECT_EQ(full.width, 240);
    EXPECT_EQ(full.height, 400);
    EXPECT_EQ(r->width, c.wantW) << c.need.width;
    EXPECT_EQ(r->height, c.wantH) << c.need.width;
  }

  // Other formats, and a JPEG whose header is unreadable, are decoded whole
  // (or refused as by the whole decode).
  imaging::RasterPtr src = codectest::Pattern(64, 32, true);
  ByteBuffer png;
  ASSERT_EQ(EncodeImage(ImageFormat::Png, src.get(), {}, {}, &png), CodecStatus::Ok);
  const std::string path = testenv::NewTempDir() + "/p.png";
  ASSERT_TRUE(testenv::WriteFile(path, png));
  base::Size full{0, 0};
  CodecStatus st;
  imaging::RasterPtr whole(ReadImageFileAtSize(ImageFormat::Png, path, [](base::Size) { return base::Size{8, 4}; },
                                      {}, &st, &full));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width, 64);
  EXPECT_EQ(full.height, 32);
  const std::vector<uint8_t> junk = {0xFF, 0xD8, 0xFF, 0x00, 0x00};
  EXPECT_FALSE(DecodeImageAtSize(ImageFormat::Jpg, junk.data(), junk.size(),
                                 [](base::Size s) { return s; }, {}, &st));
  EXPECT_EQ(st, CodecStatus::Damaged);
  EXPECT_FALSE(ReadImageFileAtSize(ImageFormat::Jpg, path + ".missing", [](base::Size s) { return s; }, {}, &st));
  EXPECT_EQ(st, CodecStatus::CannotRead);
}

}  // namespace
