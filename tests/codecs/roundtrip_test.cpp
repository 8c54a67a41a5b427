// Every writer and back through our own reader.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "imaging/codecs/image_format.h"
#include "imaging/codecs/jpeg_codec.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

// One row per writer setting. The label becomes part of the gtest name, so it must be unique and
// hold only letters, digits and underscores.
struct RoundTrip {
  const char* label;
  ImageFormat format;
  bool alpha;
  EncodeOptions options;
  // 99 is a marker, not a measured PSNR: from 99 up the test demands equal pixels, below it the
  // value is the lowest PSNR allowed.
  double minPsnr;  // 99 = exact
};

// c is the TIFF Compression tag value: 1 none, 5 LZW, 8 Deflate, 32773 PackBits.
EncodeOptions Tiff(int c) { EncodeOptions o; o.tiffCompression = c; return o; }
EncodeOptions Tga(bool rle) { EncodeOptions o; o.tgaRle = rle; return o; }
EncodeOptions Jpeg(int q, bool progressive) {
  EncodeOptions o;
  o.jpegQuality = q;
  o.jpegProgressive = progressive;
  return o;
}
EncodeOptions Gif(bool interlace) { EncodeOptions o; o.gifInterlace = interlace; return o; }

// The lossy rows have floors that fit their settings: JPEG must reach 38 dB at quality 12 but only
// 15 at quality 1, and GIF gets 28 because at most 256 colours must stand for many more.
const RoundTrip kCases[] = {
    {"bmp24", ImageFormat::Bmp, false, {}, 99},
    {"bmp32", ImageFormat::Bmp, true, {}, 99},
    {"png_rgb", ImageFormat::Png, false, {}, 99},
    {"png_rgba", ImageFormat::Png, true, {}, 99},
    {"tif_none", ImageFormat::Tif, false, Tiff(1), 99},
    {"tif_lzw_alpha", ImageFormat::Tif, true, Tiff(5), 99},
    {"tif_packbits_alpha", ImageFormat::Tif, true, Tiff(32773), 99},
    {"tif_deflate", ImageFormat::Tif, false, Tiff(8), 99},
    {"tga_plain", ImageFormat::Tga, false, Tga(false), 99},
    {"tga_rle", ImageFormat::Tga, false, Tga(true), 99},
    {"tga_alpha", ImageFormat::Tga, true, Tga(false), 99},
    {"tga_alpha_rle", ImageFormat::Tga, true, Tga(true), 99},
    {"pcx", ImageFormat::Pcx, false, {}, 99},
    {"jpg_q12", ImageFormat::Jpg, false, Jpeg(12, false), 38},
    {"jpg_q8_progressive", ImageFormat::Jpg, false, Jpeg(8, true), 20},
    {"jpg_q1", ImageFormat::Jpg, false, Jpeg(1, false), 15},
    {"gif_many_colours", ImageFormat::Gif, false, Gif(false), 28},
    {"gif_interlaced", ImageFormat::Gif, false, Gif(true), 28},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, ReadsBackWhatWasWritten) {
  const RoundTrip& c = GetParam();
  // Odd sizes exercise row padding and odd plane lengths.
  imaging::RasterPtr src = codectest::Pattern(61, 37, c.alpha);
  ByteBuffer bytes;
  // Writing and reading both work on the buffer in memory, so no file or outside tool is needed
  // and the test runs everywhere.
  ASSERT_EQ(EncodeImage(c.format, src.get(), c.options, {}, &bytes), CodecStatus::Ok);
  CodecStatus status;
  imaging::RasterPtr back(DecodeImage(c.format, bytes.data(), bytes.size(), {}, &status));
  ASSERT_TRUE(back) << CodecStatusText(status);
  // Checked apart from the pixels, so that a reader which adds or loses the alpha channel is
  // caught by name.
  EXPECT_EQ(back->hasAlpha(), c.alpha);
  const auto d = codectest::Compare(src.get(), back.get());
  ASSERT_TRUE(d.sameSize);
  if (c.minPsnr >= 99)
    EXPECT_EQ(d.maxDiff, 0);
  else
    EXPECT_GE(d.psnr, c.minPsnr);
}

INSTANTIATE_TEST_SUITE_P(Writers, RoundTripTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RoundTrip, GifKeepsPicturesOfAtMost256ColoursExactly) {
  imaging::RasterPtr src = codectest::Pattern(50, 40, false);
  for (int y = 0; y < src->height; ++y)  // 4 x 4 x 2 levels: 32 colours
    for (int x = 0; x < src->width; ++x) {
      uint8_t* p = src->pixel(x, y);
      // 0xC0 keeps the top two bits, leaving 0, 64, 128 or 192: 0xB7 becomes 0x80. 0x80 keeps just
      // the top bit, leaving 0 or 128. The result fits a GIF palette, so the writer has no reason
      // to change a colour.
      p[0] &= 0xC0;
      p[1] &= 0xC0;
      p[2] &= 0x80;
    }
  for (bool interlace : {false, true}) {
    ByteBuffer bytes;
    ASSERT_EQ(EncodeImage(ImageFormat::Gif, src.get(), Gif(interlace), {}, &bytes), CodecStatus::Ok);
    CodecStatus status;
    imaging::RasterPtr back(DecodeImage(ImageFormat::Gif, bytes.data(), bytes.size(), {}, &status));
    ASSERT_TRUE(back);
    EXPECT_EQ(codectest::Compare(src.get(), back.get()).maxDiff, 0) << interlace;
  }
}

TEST(RoundTrip, JpegQualityMapsOntoLibraryScale) {
  // Out-of-range qualities are clamped to 1..12.
  const int expected[][2] = {{0, 12}, {1, 12}, {2, 20}, {6, 50}, {10, 80}, {12, 95}, {40, 95}};
  // 0 gives the same as 1, and 40 the same as 12.
  for (const auto& e : expected) EXPECT_EQ(JpegLibraryQuality(e[0]), e[1]) << e[0];
  // Higher quality gives larger files and closer pictures.
  imaging::RasterPtr src = codectest::Pattern(64, 64, false);
  // Starts at 0 so that the first file only has to be non-empty. Each later one must be larger
  // than the one before, so the qualities in the loop have to stay in rising order.
  size_t lastSize = 0;
  for (int q : {1, 6, 12}) {
    ByteBuffer bytes;
    ASSERT_EQ(EncodeImage(ImageFormat::Jpg, src.get(), Jpeg(q, false), {}, &bytes), CodecStatus::Ok);
    EXPECT_GT(bytes.size(), lastSize) << q;
    lastSize = bytes.size();
  }
}

}  // namespace

namespace {

TEST(RoundTrip, TiffOfManyStripsReadsBackHereAndElsewhere) {
  // 300 rows make five strips, compressed on several threads.
  imaging::RasterPtr src = codectest::Pattern(77, 300, true);
  for (int compression : {1, 5, 8, 32773}) {
    // Adds the compression value to failure messages, which would otherwise not tell which pass of
    // the loop failed.
    SCOPED_TRACE(compression);
    ByteBuffer bytes;
    ASSERT_EQ(EncodeImage(ImageFormat::Tif, src.get(), Tiff(compression), {}, &bytes), CodecStatus::Ok);
    CodecStatus status;
    imaging::RasterPtr back(DecodeImage(ImageFormat::Tif, bytes.data(), bytes.size(), {}, &status));
    ASSERT_TRUE(back);
    EXPECT_EQ(codectest::Compare(src.get(), back.get()).maxDiff, 0);
    // Without ImageMagick only the outside check is left out: our own reader has already been
    // compared, and the loop goes on with the next compression.
    if (!testenv::UseTool(codectest::Convert())) continue;
    const std::string path = testenv::NewTempDir() + "/strips.tif";
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    std::vector<uint8_t> reference;
    // The width and height must match the picture made above, as the reference is plain pixel
    // bytes without a size of its own.
    ASSERT_TRUE(codectest::ReferencePixels(path, 77, 300, &reference));
    EXPECT_EQ(codectest::Compare(codectest::Rgba(src.get()), reference).maxDiff, 0);
  }
}

TEST(RoundTrip, StoppedEncodersGiveNothing) {
  imaging::RasterPtr src = codectest::Pattern(64, 400, false);
  // The flag is already set before the first encoder starts, so each one has to notice it during
  // its work and finish with Stopped. The job holds only a pointer, so the flag must outlive the
  // calls.
  imaging::CancelFlag stop{true};
  CodecJob job;
  job.stop = &stop;
  for (ImageFormat f : {ImageFormat::Jpg, ImageFormat::Png, ImageFormat::Tif, ImageFormat::Tga,
                        ImageFormat::Pcx, ImageFormat::Gif, ImageFormat::Bmp}) {
    ByteBuffer bytes;
    EXPECT_EQ(EncodeImage(f, src.get(), {}, job, &bytes), CodecStatus::Stopped) << FormatInfo(f).name;
    // A stopped encoder must not leave a partial file in the buffer, where a caller could take it
    // for a picture.
    EXPECT_TRUE(bytes.empty()) << FormatInfo(f).name;
  }
}

}  // namespace

namespace {

TEST(RoundTrip, PngOfManyBandsReadsBackHereAndElsewhere) {
  // Several deflate bands, primed with their neighbours; narrow rows give
  // bands shorter than the deflate window.
  const struct {
    int w, h;
    bool alpha;
  } cases[] = {{70, 1000, false}, {70, 1000, true}, {1, 300, false}, {3, 129, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.alpha ? " RGBA" : " RGB"));
    imaging::RasterPtr src = codectest::Pattern(c.w, c.h, c.alpha);
    ByteBuffer bytes;
    ASSERT_EQ(EncodeImage(ImageFormat::Png, src.get(), {}, {}, &bytes), CodecStatus::Ok);
    CodecStatus status;
    imaging::RasterPtr back(DecodeImage(ImageFormat::Png, bytes.data(), bytes.size(), {}, &status));
    ASSERT_TRUE(back) << CodecStatusText(status);
    EXPECT_EQ(codectest::Compare(src.get(), back.get()).maxDiff, 0);
    const std::string path = testenv::NewTempDir() + "/bands.png";
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    // The two outside checks are independent: each runs where its tool is available, and our own
    // comparison above has run in either case. pngcheck also verifies the chunk checksums.
    if (testenv::UseTool("pngcheck")) {
      std::string out;
      EXPECT_EQ(testenv::Run("pngcheck '" + path + "'", &out), 0) << out;
    }
    if (testenv::UseTool(codectest::Convert())) {
      std::vector<uint8_t> reference;
      ASSERT_TRUE(codectest::ReferencePixels(path, c.w, c.h, &reference));
      EXPECT_EQ(codectest::Compare(codectest::Rgba(src.get()), reference).maxDiff, 0);
    }
  }
}

}  // namespace

// The codec table: each row's endings lead to it, and its writer's bytes are
// recognised by content (TGA has no magic) and read back by its reader.
TEST(RoundTrip, EveryTableRowFindsItselfByEndingAndContent) {
  imaging::RasterPtr src = codectest::Pattern(9, 7, false);
  // A format added to the table fails here first, as a reminder to extend the tests.
  ASSERT_EQ(ImageFormats().size(), 10u);  // the seven, HEIF, AVIF and WebP
  for (size_t k = 0; k < ImageFormats().size(); ++k) {
    const ImageFormatInfo& info = ImageFormats()[k];
    // Compares addresses: FormatInfo must return the table's own row, not an equal copy.
    EXPECT_EQ(&FormatInfo(info.format), &info) << info.name;
    std::string upper = std::string("PHOTO") + info.ending;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // For the ending ".bmp" the first two paths are a/b.bmp and PHOTO.BMP. The third uses the
    // row's second ending, or repeats the first where otherEnding is null.
    for (const std::string path : {std::string("a/b") + info.ending, upper,
                                   std::string("c") + (info.otherEnding ? info.otherEnding : info.ending)}) {
      ImageFormat f = ImageFormat::Bmp;
      ASSERT_TRUE(FormatFromPath(path, &f)) << path;
      EXPECT_EQ(f, info.format) << path;
    }
    if (!info.encode) continue;  // HEIF and AVIF are read only (phone_readers_test)
    ByteBuffer bytes;
    ASSERT_EQ(EncodeImage(info.format, src.get(), {}, {}, &bytes), CodecStatus::Ok) << info.name;
    // Starts as the right answer for the sake of TGA: there the detection must return false and
    // leave the value alone, so the comparison after it holds for that row too.
    ImageFormat byContent = info.format;
    EXPECT_EQ(FormatFromContent(bytes.data(), bytes.size(), &byContent), info.format != ImageFormat::Tga)
        << info.name;
    EXPECT_EQ(byContent, info.format) << info.name;
    CodecStatus st;
    // Calls the row's own function pointer and not DecodeImage, so a row wired to the wrong reader
    // is found here.
    imaging::RasterPtr back(info.decode(bytes.data(), bytes.size(), {}, &st));
    ASSERT_TRUE(back) << info.name;
    EXPECT_EQ(back->width, 9);
    EXPECT_EQ(back->height, 7);
  }
  ImageFormat f;
  // ".jpgx" only begins like a known ending; the whole ending has to match.
  EXPECT_FALSE(FormatFromPath("photo.jpgx", &f));
}
