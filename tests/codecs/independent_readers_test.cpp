// Our writers' files checked by independent readers where installed:
// pngcheck, tiffinfo, gifsicle and ImageMagick's identify.
#include <gtest/gtest.h>

#include "imaging/codecs/picture_export.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

// Each row of kChecks becomes one test. gtest builds the test name from label, so labels must be
// unique and hold only letters, digits and underscores.
struct Check {
  const char* label;
  ImageFormat format;
  bool alpha;           // keep alpha
  EncodeOptions options;
  const char* tool;     // checker; its command line gets the file appended
  const char* expected;  // text the checker's output must contain
};

// The first argument is the TIFF Compression tag value: 1 stores plain, 5 is LZW, 32773 is
// PackBits. Rows of other formats pass 1 only to reach the later arguments.
EncodeOptions With(int tiff, bool rle, bool interlace, bool progressive = false) {
  EncodeOptions o;
  o.tiffCompression = tiff;
  o.tgaRle = rle;
  o.gifInterlace = interlace;
  o.jpegProgressive = progressive;
  return o;
}

// Each expected text is that one tool's wording, so a row's tool and text change together. The
// 53x31 in the pcx row is the picture size set in the test body.
const Check kChecks[] = {
    {"png_rgba", ImageFormat::Png, true, {}, "pngcheck", "RGB+alpha"},
    {"png_rgb", ImageFormat::Png, false, {}, "pngcheck", "OK"},
    {"tif_lzw", ImageFormat::Tif, true, With(5, false, false), "tiffinfo", "LZW"},
    {"tif_packbits", ImageFormat::Tif, false, With(32773, false, false), "tiffinfo", "PackBits"},
    {"tif_alpha_unassociated", ImageFormat::Tif, true, With(1, false, false), "tiffinfo", "unassoc-alpha"},
    {"gif_interlaced", ImageFormat::Gif, false, With(1, false, true), "gifsicle --info", "interlaced"},
    {"gif", ImageFormat::Gif, false, {}, "gifsicle --info", "1 image"},
    {"jpg_progressive", ImageFormat::Jpg, false, With(1, false, false, true), "/usr/bin/identify -verbose", "Interlace: JPEG"},
    {"tga_rle", ImageFormat::Tga, false, With(1, true, false), "/usr/bin/identify -verbose", "Compression: RLE"},
    {"tga_alpha", ImageFormat::Tga, true, {}, "/usr/bin/identify -verbose", "Alpha: "},
    {"pcx", ImageFormat::Pcx, false, {}, "/usr/bin/identify -verbose", "Geometry: 53x31"},
    {"bmp_indexed", ImageFormat::Bmp, false, {}, "/usr/bin/identify -verbose", "Type: Palette"},
    {"bmp_alpha", ImageFormat::Bmp, true, {}, "/usr/bin/identify -verbose", "Alpha: "},
    {"jpg_srgb", ImageFormat::Jpg, false, {}, "/usr/bin/identify -format '%[icc:description]'", "sRGB IEC61966-2.1"},
    {"tif_srgb", ImageFormat::Tif, true, {}, "/usr/bin/identify -format '%[icc:description]'", "sRGB IEC61966-2.1"},
    {"png_srgb", ImageFormat::Png, true, {}, "/usr/bin/identify -verbose", "png:sRGB: intent=0"},
    {"webp_alpha_srgb", ImageFormat::Webp, true, {}, "webpmux -info", "ICC profile transparency"},
    {"webp_srgb", ImageFormat::Webp, false, {}, "/usr/bin/identify -format '%[icc:description]'", "sRGB IEC61966-2.1"},
};

class IndependentReader : public ::testing::TestWithParam<Check> {};

TEST_P(IndependentReader, AcceptsOurFile) {
  const Check& c = GetParam();
  const std::string tool = c.tool;
  // Only the program name is looked up: "gifsicle --info" gives gifsicle, while "pngcheck" has no
  // space, so find returns npos and substr keeps the whole text.
  SKIP_UNLESS_AVAILABLE(testenv::HaveTool(tool.substr(0, tool.find(' '))), tool << " is not installed");
  // The picture has alpha in every row, so rows with alpha false start from an alpha picture too.
  imaging::RasterPtr r = codectest::Pattern(53, 31, true);
  ExportSettings s;
  s.alpha = c.alpha;
  s.encode = c.options;
  const std::string path = testenv::NewTempDir() + "/out" + FormatInfo(c.format).ending;
  ASSERT_EQ(ExportPicture(r.get(), c.format, path, s, {}), CodecStatus::Ok);
  std::string out;
  // EXPECT lets the text checks below run even after a bad exit status, so one run shows more of
  // what went wrong.
  EXPECT_EQ(testenv::Run(tool + " '" + path + "'", &out), 0) << out;
  EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  // The first letter is left out so that both "Error" and "error" are found.
  EXPECT_EQ(out.find("rror"), std::string::npos) << out;  // no error or warning lines
  EXPECT_EQ(out.find("arning"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Writers, IndependentReader, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
