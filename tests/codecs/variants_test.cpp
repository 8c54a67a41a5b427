// Our readers on files made by an independent encoder (ImageMagick),
// compared with ImageMagick's own decoding of the same file.
#include <gtest/gtest.h>

#include "imaging/codecs/image_format.h"
#include "imaging/codecs/png_codec.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

// Neither side is a multiple of 8 or 16, so partly filled blocks, tiles and bytes get tested:
// 16x16 tiles need 3 across and 2 down, and a one-bit row takes 6 bytes with only 5 bits used in
// the last.
constexpr int kW = 45, kH = 29;

struct Variant {
  const char* label;
  const char* source;   // "rgb" or "rgba" reference picture
  const char* options;  // convert options
  const char* file;     // output name (its ending chooses the writer)
  // Compared with hasAlpha() exactly, so an opaque picture read as RGBA fails the case even when
  // its pixels match.
  bool alpha;           // our reader should give RGBA
  // Zero demands identical pixels; the JPEG, CMYK, 16-bit and associated-alpha rows leave room for
  // two decoders rounding differently.
  int maxDiff;          // allowed channel difference against the reference
  // Options of the reference decoding: ImageMagick leaves the TGA origin to
  // -auto-orient.
  const char* referenceOptions = "";
};

const Variant kVariants[] = {
    {"jpeg_baseline", "rgb", "-quality 92", "a.jpg", false, 3},
    {"jpeg_progressive", "rgb", "-quality 92 -interlace Plane", "a.jpg", false, 3},
    {"jpeg_grey", "rgb", "-colorspace Gray -quality 92", "a.jpg", false, 3},
    {"jpeg_cmyk", "rgb", "-colorspace CMYK -quality 95", "a.jpg", false, 6},
    {"png_rgb", "rgb", "", "PNG24:a.png", false, 0},
    {"png_rgba", "rgba", "", "PNG32:a.png", true, 0},
    {"png_rgb16", "rgb", "-depth 16", "PNG48:a.png", false, 1},
    {"png_rgba16", "rgba", "-depth 16", "PNG64:a.png", true, 1},
    {"png_palette_trns", "rgba", "-channel A -threshold 50% +channel -colors 60", "PNG8:a.png", true, 0},
    {"png_grey", "rgb", "-colorspace Gray", "PNG:a.png", false, 0},
    {"png_grey4", "rgb", "-colorspace Gray -depth 4", "PNG:a.png", false, 0},
    {"png_grey_alpha", "rgba", "-colorspace Gray -type GrayscaleAlpha", "PNG:a.png", true, 0},
    {"png_interlaced", "rgba", "-interlace PNG", "PNG32:a.png", true, 0},
    {"tiff_rgb", "rgb", "-compress None", "a.tif", false, 0},
    {"tiff_lzw", "rgb", "-compress LZW", "a.tif", false, 0},
    {"tiff_packbits", "rgb", "-compress RLE", "a.tif", false, 0},
    {"tiff_deflate", "rgb", "-compress Zip", "a.tif", false, 0},
    {"tiff_unassociated", "rgba", "-define tiff:alpha=unassociated", "a.tif", true, 0},
    {"tiff_associated", "rgba", "-define tiff:alpha=associated", "a.tif", true, 2},
    {"tiff_grey", "rgb", "-colorspace Gray", "a.tif", false, 0},
    {"tiff_palette", "rgb", "-colors 50 -type Palette", "a.tif", false, 1},  // 16-bit map entries
    {"tiff_16bit", "rgba", "-depth 16", "a.tif", true, 1},
    {"tiff_tiled", "rgb", "-define tiff:tile-geometry=16x16", "a.tif", false, 0},
    {"tiff_planar", "rgb", "-interlace Plane", "a.tif", false, 0},
    {"tiff_jpeg", "rgb", "-compress JPEG -quality 95", "a.tif", false, 4},
    {"tiff_cmyk", "rgb", "-colorspace CMYK", "a.tif", false, 2},
    {"tiff_bilevel", "rgb", "-monochrome", "a.tif", false, 0},
    {"tga_24", "rgb", "", "a.tga", false, 0, "-auto-orient"},
    {"tga_32", "rgba", "", "a.tga", true, 0, "-auto-orient"},
    {"tga_rle", "rgba", "-compress RLE", "a.tga", true, 0, "-auto-orient"},
    {"tga_grey", "rgb", "-colorspace Gray -type Grayscale", "a.tga", false, 0, "-auto-orient"},
    {"tga_mapped", "rgb", "-colors 40 -type Palette", "a.tga", false, 0, "-auto-orient"},
    {"tga_mapped_rle", "rgb", "-colors 40 -type Palette -compress RLE", "a.tga", false, 0, "-auto-orient"},
    {"tga_top_left", "rgba", "-orient TopLeft", "a.tga", true, 0, "-auto-orient"},
    {"tga_top_left_rle", "rgb", "-orient TopLeft -compress RLE", "a.tga", false, 0, "-auto-orient"},
    {"gif", "rgb", "-colors 64", "a.gif", false, 0},
    {"gif_interlaced", "rgb", "-colors 64 -interlace GIF", "a.gif", false, 0},
    {"gif_transparent", "rgba", "-channel A -threshold 50% +channel -colors 32", "a.gif", true, 0},
    {"pcx_24", "rgb", "", "a.pcx", false, 0},
    {"pcx_8", "rgb", "-colors 100 -type Palette", "a.pcx", false, 0},
    {"pcx_1", "rgb", "-monochrome", "a.pcx", false, 0},
    {"pcx_4", "rgb", "-colors 12 -type Palette", "a.pcx", false, 0},
};

// The two source pictures are written once for the whole suite and shared through dir_. Without
// ImageMagick the setup returns early and dir_ stays empty, so each case must check for the tool
// before using it.
class VariantTest : public ::testing::TestWithParam<Variant> {
 protected:
  static void SetUpTestSuite() {
    if (!codectest::HaveConvert()) return;
    dir_ = testenv::NewTempDir();
    // The file names must match Variant::source, from which the test builds the path: "rgba"
    // becomes dir_ + "/rgba.png".
    for (bool alpha : {false, true}) {
      imaging::RasterPtr r = codectest::Pattern(kW, kH, alpha);
      ByteBuffer png;
      ASSERT_EQ(EncodePng(r.get(), {}, &png), CodecStatus::Ok);
      testenv::WriteFile(dir_ + (alpha ? "/rgba.png" : "/rgb.png"), png);
    }
  }
  static std::string dir_;
};
std::string VariantTest::dir_;

// ImageMagick writes the variant and then decodes it again as the reference, so what a lossy
// encoder drops is missing from both sides and only the decoders' difference is measured.
TEST_P(VariantTest, DecodesLikeAnIndependentReader) {
  SKIP_UNLESS_AVAILABLE(codectest::HaveConvert(), "ImageMagick is not installed");
  const Variant& v = GetParam();
  // Many rows share an output name such as a.tif, so each case writes into its own folder.
  const std::string folder = testenv::NewTempDir();
  std::string file = v.file;
  // Splits off ImageMagick's writer prefix, which has to stand before the whole path:
  // "PNG24:a.png" gives "PNG24:" and "a.png", written as PNG24:folder/a.png. A name without a
  // colon gets an empty prefix. The bare path serves for all reading afterwards.
  const size_t colon = file.find(':');
  const std::string prefix = colon == std::string::npos ? "" : file.substr(0, colon + 1);
  const std::string name = colon == std::string::npos ? file : file.substr(colon + 1);
  const std::string path = folder + "/" + name;
  // The options stand between input and output because convert applies them to the picture already
  // read.
  ASSERT_TRUE(codectest::RunConvert(dir_ + "/" + v.source + ".png " + v.options + " " + prefix +
                                    path));
  std::vector<uint8_t> reference;
  ASSERT_TRUE(codectest::ReferencePixels(path, kW, kH, &reference, v.referenceOptions));
  ImageFormat f;
  ASSERT_TRUE(FormatFromPath(path, &f));
  const auto bytes = codectest::Bytes(path);
  CodecStatus status;
  imaging::RasterPtr r(DecodeImage(f, bytes.data(), bytes.size(), {}, &status));
  ASSERT_TRUE(r) << CodecStatusText(status);
  EXPECT_EQ(r->hasAlpha(), v.alpha);
  const auto d = codectest::Compare(codectest::Rgba(r.get()), reference);
  ASSERT_TRUE(d.sameSize) << r->width << "x" << r->height;
  EXPECT_LE(d.maxDiff, v.maxDiff) << "psnr " << d.psnr;
}

// The label becomes the last part of the test's name, so labels must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Readers, VariantTest, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

#include <jpeglib.h>

namespace {

// A four-channel JPEG written by libjpeg itself as CMYK or YCCK (with the
// Adobe marker libjpeg adds for both).
std::vector<uint8_t> FourChannelJpeg(J_COLOR_SPACE stored, int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // Dividing by w - 1 makes the ramp reach 255 in the last column; w and h must therefore be
      // at least 2.
      p[0] = uint8_t(x * 255 / (w - 1));
      p[1] = uint8_t(y * 255 / (h - 1));
      p[2] = 128;
      // Stays in range while x + y is at most 127; at 40 x 24 the largest sum is 62, so this
      // channel runs from 255 down to 131.
      p[3] = uint8_t(255 - (x + y) * 2);
    }
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  // The error manager must be in place before jpeg_create_compress, which already reports through
  // it.
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  // A null buffer of size 0 makes libjpeg allocate the output itself and leaves freeing it to the
  // caller.
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  // The defaults depend on in_color_space and choose a stored colour space and quality of their
  // own, so it must be set before this call, and the stored space and quality after it.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, stored);
  jpeg_set_quality(&c, 98, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < h; ++y) {
    JSAMPROW row = &px[static_cast<size_t>(y) * w * 4];
    jpeg_write_scanlines(&c, &row, 1);
  }
  // Flushes the last data and sets the final mem and size; libjpeg raises an error here if fewer
  // than image_height rows were written.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Destroying the compressor does not release the memory destination's buffer, so it can still be
  // copied here and is then freed with free().
  std::vector<uint8_t> out(mem, mem + size);
  free(mem);
  return out;
}

// Both files start from the same samples. For YCCK libjpeg converts the first three channels to
// YCC and passes the fourth through, so the reader has one more conversion to undo than for CMYK.
TEST(JpegFourChannel, CmykAndYcckDecodeLikeAnIndependentReader) {
  SKIP_UNLESS_AVAILABLE(codectest::HaveConvert(), "ImageMagick is not installed");
  for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
    SCOPED_TRACE(stored == JCS_CMYK ? "CMYK" : "YCCK");
    const auto bytes = FourChannelJpeg(stored, 40, 24);
    const std::string path = testenv::NewTempDir() + "/four.jpg";
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    CodecStatus status;
    imaging::RasterPtr r(DecodeImage(ImageFormat::Jpg, bytes.data(), bytes.size(), {}, &status));
    ASSERT_TRUE(r) << CodecStatusText(status);
    std::vector<uint8_t> reference;
    ASSERT_TRUE(codectest::ReferencePixels(path, 40, 24, &reference));
    const auto d = codectest::Compare(codectest::Rgba(r.get()), reference);
    EXPECT_LE(d.maxDiff, 3) << "psnr " << d.psnr;
  }
}

}  // namespace
