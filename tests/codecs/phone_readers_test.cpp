// The HEIF (HEIC, AVIF) and WebP readers against independent encoders and
// decoders: each file reads as heif-convert or dwebp reads it, is detected
// by its content, turns upright by its stored rotation, and is refused when
// cut short.
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "imaging/codecs/exif_orientation.h"
#include "imaging/codecs/import_image_file.h"
#include "tests/codecs/phone_testing.h"

using namespace codecs;

namespace {

using phonetest::Read;
using phonetest::ReadPng;

// One encoder and the decoder that gives the reference. Both patterns go through Fill, so each
// needs exactly two %s, input first and output second.
struct Encoder {
  const char* label;
  const char* tool;
  const char* ending;
  const char* command;  // %s: input PNG, then output
  const char* decoder;  // independent decoder, %s: input, then output PNG
  ImageFormat format;
  // Says both whether the input picture is made with alpha and whether our decoded picture must
  // have it.
  bool alpha;
};

// The -exact in webp_alpha keeps the colours under fully transparent pixels, which cwebp otherwise
// may change to save space.
const Encoder kEncoders[] = {
    {"heic", "heif-enc", ".heic", "heif-enc -q 90 %s -o %s", "heif-convert %s %s", ImageFormat::Heif, false},
    {"heic_alpha", "heif-enc", ".heic", "heif-enc -q 90 %s -o %s", "heif-convert %s %s", ImageFormat::Heif, true},
    {"heic_lossless", "heif-enc", ".heic", "heif-enc -L %s -o %s", "heif-convert %s %s", ImageFormat::Heif, false},
    {"avif", "heif-enc", ".avif", "heif-enc -A -q 80 %s -o %s", "heif-convert %s %s", ImageFormat::Avif, false},
    {"avif_alpha", "heif-enc", ".avif", "heif-enc -A -q 80 %s -o %s", "heif-convert %s %s", ImageFormat::Avif, true},
    {"webp_lossy", "cwebp", ".webp", "cwebp -quiet -q 90 %s -o %s", "dwebp -quiet %s -o %s", ImageFormat::Webp, false},
    {"webp_alpha", "cwebp", ".webp", "cwebp -quiet -q 90 -exact %s -o %s", "dwebp -quiet %s -o %s", ImageFormat::Webp, true},
    {"webp_lossless", "cwebp", ".webp", "cwebp -quiet -lossless %s -o %s", "dwebp -quiet %s -o %s", ImageFormat::Webp, true},
};

// Puts both paths in single quotes and into the pattern: "dwebp -quiet %s -o %s" with x.webp and
// r.png gives dwebp -quiet 'x.webp' -o 'r.png'. snprintf cuts the result at 1023 characters, so a
// command has to stay below that.
std::string Fill(const char* pattern, const std::string& a, const std::string& b) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, pattern, ("'" + a + "'").c_str(), ("'" + b + "'").c_str());
  return buf;
}

class PhoneReader : public ::testing::TestWithParam<Encoder> {};

TEST_P(PhoneReader, ReadsAsTheIndependentDecoderDoes) {
  const Encoder& e = GetParam();
  REQUIRE_TOOL(e.tool);
  // The decoder's program name is the text before the first space: "heif-convert %s %s" gives
  // heif-convert. It can differ from e.tool, so both are required.
  REQUIRE_TOOL(std::string(e.decoder).substr(0, std::string(e.decoder).find(' ')));
  const std::string dir = testenv::NewTempDir();
  // In 4:2:0 chroma, 97 x 61 pixels take 49 x 31 samples, so the samples of the last column and
  // row cover only part of a 2 x 2 block.
  imaging::RasterPtr original = codectest::Pattern(97, 61, e.alpha);  // odd sizes: chroma edges
  const std::string png = phonetest::WritePng(original.get(), dir, "in.png");
  const std::string file = dir + "/photo" + e.ending, reference = dir + "/reference.png";
  ASSERT_TRUE(phonetest::Run(Fill(e.command, png, file)));
  // The reference is decoded from the very file our reader gets below, so the encoder's loss is in
  // both pictures and does not count as a difference between them.
  ASSERT_TRUE(phonetest::Run(Fill(e.decoder, file, reference)));

  std::vector<uint8_t> bytes = testenv::ReadFile(file);
  ImageFormat detected;
  // Only the bytes are passed, so the file's ending cannot help the detection.
  ASSERT_TRUE(FormatFromContent(bytes.data(), bytes.size(), &detected));
  EXPECT_EQ(detected, e.format);
  CodecStatus s;
  imaging::RasterPtr ours(DecodeImage(e.format, bytes.data(), bytes.size(), {}, &s));
  // A null picture must end the test here, since the lines below dereference it.
  ASSERT_TRUE(ours) << CodecStatusText(s);
  EXPECT_EQ(ours->hasAlpha(), e.alpha);
  imaging::RasterPtr theirs = ReadPng(reference);
  ASSERT_TRUE(theirs);
  const codectest::Difference d = codectest::Compare(ours.get(), theirs.get());
  EXPECT_TRUE(d.sameSize);
  // Two levels leave room for decoders that round differently when converting colours; the loss
  // against the original is judged separately below by PSNR.
  EXPECT_LE(d.maxDiff, 2) << "psnr " << d.psnr;
  // And near the picture that went in: upright, colours in place (lossy
  // 4:2:0 WebP keeps the pattern's 4-pixel red checks at about 22 dB; a
  // flipped or swapped picture scores below 12).
  EXPECT_GT(codectest::Compare(ours.get(), original.get()).psnr, 20);
}

INSTANTIATE_TEST_SUITE_P(Encoders, PhoneReader, ::testing::ValuesIn(kEncoders),
                         [](const auto& info) { return std::string(info.param.label); });

// The pixels are stored in landscape with only an orientation beside them. Our reader's result is
// compared twice: with the same picture turned by ApplyOrientation, then with what heif-convert
// makes of the same bytes.
TEST(PhoneReaders, PortraitHeicComesOutUpright) {
  REQUIRE_TOOL("heif-convert");
  imaging::RasterPtr landscape = codectest::Pattern(80, 48, false);
  const struct {
    heif_orientation stored;
    int exif;  // the same turn as an EXIF orientation
  } cases[] = {{heif_orientation_rotate_90_cw, 6}, {heif_orientation_rotate_270_cw, 8},
               {heif_orientation_flip_horizontally, 2}, {heif_orientation_rotate_180, 3}};
  for (const auto& c : cases) {
    const ByteBuffer b = phonetest::LibheifHeic(landscape.get(), c.stored);
    CodecStatus s;
    imaging::RasterPtr ours(DecodeImage(ImageFormat::Heif, b.data(), b.size(), {}, &s));
    ASSERT_TRUE(ours) << CodecStatusText(s);
    // Each case turns BackupDIB's result and not landscape itself, which the loop needs unturned
    // for the next case. A quarter turn makes 80 x 48 into 48 x 80.
    imaging::RasterPtr expected(ApplyOrientation(imaging::BackupDIB(landscape.get()), c.exif));
    EXPECT_GT(codectest::Compare(ours.get(), expected.get()).psnr, 30) << "orientation " << c.exif;
    const std::string dir = testenv::NewTempDir();
    // heif-convert reads from a path, so the bytes decoded above from memory are written out for
    // it.
    base::WriteFileAtomic(dir + "/p.heic", b);
    ASSERT_TRUE(phonetest::Run("heif-convert '" + dir + "/p.heic' '" + dir + "/p.png'"));
    EXPECT_LE(codectest::Compare(ours.get(), ReadPng(dir + "/p.png").get()).maxDiff, 2);
  }
}

// avifenc stores rotation (anticlockwise quarter turns) and mirroring.
TEST(PhoneReaders, RotatedAvifComesOutUpright) {
  REQUIRE_TOOL("avifenc");
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr landscape = codectest::Pattern(80, 48, false);
  const std::string png = phonetest::WritePng(landscape.get(), dir, "in.png");
  // irot counts anticlockwise and EXIF 6 and 8 are clockwise turns: one quarter anticlockwise
  // equals three clockwise, EXIF 8, and three anticlockwise equal one clockwise, EXIF 6. Two
  // quarters are EXIF 3 either way, and imir 1 swaps left and right, EXIF 2.
  const struct {
    const char* boxes;
    int exif;
  } cases[] = {{"--irot 1", 8}, {"--irot 3", 6}, {"--imir 1", 2}, {"--irot 2", 3}};
  for (const auto& c : cases) {
    // All cases write the same file name, so each must be read back before the next one runs.
    const std::string file = dir + "/r.avif";
    // The low quantizer range keeps the compression loss small, so that a score below 30 dB points
    // to a wrong turn and not to the encoder.
    ASSERT_TRUE(phonetest::Run("avifenc " + std::string(c.boxes) + " --min 0 --max 4 '" + png + "' '" +
                               file + "' >/dev/null"));
    imaging::RasterPtr ours = Read(file);
    ASSERT_TRUE(ours) << c.boxes;
    imaging::RasterPtr expected(ApplyOrientation(imaging::BackupDIB(landscape.get()), c.exif));
    EXPECT_GT(codectest::Compare(ours.get(), expected.get()).psnr, 30) << c.boxes;
  }
}

// Phones store large photos as grids of tiles; avifenc writes one.
TEST(PhoneReaders, TiledAvifReadsWhole) {
  REQUIRE_TOOL("avifenc");
  REQUIRE_TOOL("heif-convert");
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr r = codectest::Pattern(256, 192, false);
  const std::string png = phonetest::WritePng(r.get(), dir, "in.png"), file = dir + "/grid.avif";
  // The 2x2 grid cuts 256 x 192 into four tiles of 128 x 96. A reader that returned a single tile
  // would fail the width and height checks below.
  ASSERT_TRUE(phonetest::Run("avifenc -g 2x2 --min 0 --max 8 '" + png + "' '" + file + "' >/dev/null"));
  ASSERT_TRUE(phonetest::Run("heif-convert '" + file + "' '" + dir + "/grid.png' >/dev/null"));
  imaging::RasterPtr ours = Read(file), theirs = ReadPng(dir + "/grid.png");
  // Both pictures are dereferenced below, so both must exist.
  ASSERT_TRUE(ours && theirs);
  EXPECT_EQ(ours->width, 256);
  EXPECT_EQ(ours->height, 192);
  EXPECT_LE(codectest::Compare(ours.get(), theirs.get()).maxDiff, 2);
  EXPECT_GT(codectest::Compare(ours.get(), r.get()).psnr, 30);
}

// Covers lossy and lossless WebP as well as HEIC and AVIF. Each file is first recognised whole,
// then cut at several lengths, then given to a reader of the wrong family.
TEST(PhoneReaders, TruncatedAndForeignFilesAreRefused) {
  REQUIRE_TOOL("heif-enc");
  REQUIRE_TOOL("cwebp");
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr r = codectest::Pattern(64, 40, false);
  const std::string png = phonetest::WritePng(r.get(), dir, "in.png");
  ASSERT_TRUE(phonetest::Run("heif-enc -q 60 '" + png + "' -o '" + dir + "/a.heic'"));
  ASSERT_TRUE(phonetest::Run("heif-enc -A -q 60 '" + png + "' -o '" + dir + "/a.avif'"));
  ASSERT_TRUE(phonetest::Run("cwebp -quiet -q 60 '" + png + "' -o '" + dir + "/a.webp'"));
  ASSERT_TRUE(phonetest::Run("cwebp -quiet -lossless '" + png + "' -o '" + dir + "/b.webp'"));
  for (const char* name : {"a.heic", "a.avif", "a.webp", "b.webp"}) {
    const ByteBuffer whole = testenv::ReadFile(dir + "/" + name);
    ImageFormat f;
    ASSERT_TRUE(FormatFromContent(whole.data(), whole.size(), &f)) << name;
    // 0 is an empty file. 11 is one byte short of the 12 that hold RIFF, size and WEBP, or the
    // ftyp box's size, type and major brand. 40 gets past that signature but has little else, and
    // the last length loses just the final 8 bytes.
    for (size_t keep : {size_t(0), size_t(11), size_t(40), whole.size() / 2, whole.size() - 8}) {
      const ByteBuffer cut(whole.begin(), whole.begin() + keep);
      CodecStatus s;
      // The format comes from the whole file, so the cut bytes reach the reader itself and are not
      // already turned away by the detection.
      imaging::RasterPtr got(DecodeImage(f, cut.data(), cut.size(), {}, &s));
      EXPECT_FALSE(got) << name << " kept " << keep;
      EXPECT_NE(s, CodecStatus::Ok) << name << " kept " << keep;
    }
    // The other family's reader refuses it.
    const ImageFormat other = f == ImageFormat::Webp ? ImageFormat::Heif : ImageFormat::Webp;
    CodecStatus s;
    // HEIC and AVIF files go to the WebP reader and WebP files to the HEIF reader. The RasterPtr
    // around the call frees a picture that is returned against expectation, and the status has to
    // be Damaged, not merely something other than Ok.
    EXPECT_FALSE(imaging::RasterPtr(DecodeImage(other, whole.data(), whole.size(), {}, &s))) << name;
    EXPECT_EQ(s, CodecStatus::Damaged) << name;
  }
}

TEST(PhoneReaders, ImportChoosesTheReaderByContentAmongPhoneTypes) {
  REQUIRE_TOOL("cwebp");
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr r = codectest::Pattern(33, 21, false);
  const std::string png = phonetest::WritePng(r.get(), dir, "in.png");
  // A WebP named as HEIC still opens; a WebP named ".jpg" goes to the JPEG
  // reader as before and is refused; ".jpeg" is not an import ending.
  ASSERT_TRUE(phonetest::Run("cwebp -quiet -q 90 '" + png + "' -o '" + dir + "/photo.HEIC'"));
  // The upper-case ending also shows that import ignores case when it looks at the name.
  imaging::RasterPtr got(ImportImageFile(dir + "/photo.HEIC"));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 33);
  // The bytes are the same ones that just opened, so only the new name can cause the refusal.
  base::WriteFileAtomic(dir + "/photo.jpg", testenv::ReadFile(dir + "/photo.HEIC"));
  EXPECT_FALSE(imaging::RasterPtr(ImportImageFile(dir + "/photo.jpg")));
  // In rows with known false the format is a filler, as the loop compares it only for known
  // endings.
  const struct {
    const char* path;
    bool known;
    ImageFormat format;
  } endings[] = {{"a.heic", true, ImageFormat::Heif}, {"a.HEIF", true, ImageFormat::Heif},
                 {"a.avif", true, ImageFormat::Avif}, {"a.WebP", true, ImageFormat::Webp},
                 {"a.jpeg", false, ImageFormat::Jpg}, {"a.heics", false, ImageFormat::Jpg}};
  for (const auto& e : endings) {
    // No known row expects Jpg, so each of them passes only if the call really sets f.
    ImageFormat f = ImageFormat::Jpg;
    EXPECT_EQ(ImportFormatForPath(e.path, &f), e.known) << e.path;
    if (e.known) {
      EXPECT_EQ(f, e.format) << e.path;
    }
  }
}

TEST(PhoneReaders, OpenTypesFollowTheSevenTypes) {
  const std::vector<OpenFileType>& types = OpenFileTypes();
  const char* names[] = {"All Type", "BITMAP", "TIFF", "JPG", "TGA", "GIF", "PCX", "PNG", "HEIF", "AVIF", "WebP"};
  // The sizes must agree before the loop, which indexes names by the positions in types.
  ASSERT_EQ(types.size(), std::size(names));
  for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(types[i].name, names[i]);
  // Entry 0 joins the patterns of the entries after it, in their order, so a new type has to be
  // added in both places. Entry 8 is HEIF, the one type checked here with two endings.
  EXPECT_EQ(types[0].patterns, "*.bmp;*.tif;*.jpg;*.tga;*.gif;*.pcx;*.png;*.heic;*.heif;*.avif;*.webp");
  EXPECT_EQ(types[8].patterns, "*.heic;*.heif");
}

TEST(PhoneReaders, AnimatedWebpGivesItsFirstFrame) {
  REQUIRE_TOOL("img2webp");
  const std::string dir = testenv::NewTempDir();
  // The second frame is a new picture without the pattern, so returning it in place of the first
  // would show up in the comparison.
  imaging::RasterPtr first = codectest::Pattern(40, 30, false), second(imaging::NewRGBPic(40, 30));
  const std::string a = phonetest::WritePng(first.get(), dir, "a.png");
  const std::string b = phonetest::WritePng(second.get(), dir, "b.png");
  ASSERT_TRUE(phonetest::Run("img2webp -lossless '" + a + "' '" + b + "' -o '" + dir + "/anim.webp'"));
  CodecStatus s;
  imaging::RasterPtr got = Read(dir + "/anim.webp", &s);
  ASSERT_TRUE(got) << CodecStatusText(s);
  // Both frames went in without alpha, yet a picture read from an animation is expected to have
  // it.
  EXPECT_TRUE(got->hasAlpha());
  // -lossless makes an exact match possible, so no tolerance is given.
  EXPECT_EQ(codectest::Compare(got.get(), first.get()).maxDiff, 0);
}

TEST(PhoneReaders, WebpWriterRoundTripsAndIsReadByDwebp) {
  REQUIRE_TOOL("dwebp");
  const std::string dir = testenv::NewTempDir();
  // One round without and one with alpha; the file must come back with the same kind of picture
  // that went in.
  for (bool alpha : {false, true}) {
    imaging::RasterPtr r = codectest::Pattern(91, 57, alpha);
    const std::string path = dir + (alpha ? "/a.webp" : "/o.webp");
    EncodeOptions o;
    o.jpegQuality = 12;
    ASSERT_EQ(WriteImageFile(ImageFormat::Webp, r.get(), path, o, {}), CodecStatus::Ok);
    imaging::RasterPtr back = Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hasAlpha(), alpha);
    EXPECT_GT(codectest::Compare(back.get(), r.get()).psnr, 20);
    ASSERT_TRUE(phonetest::Run("dwebp -quiet '" + path + "' -o '" + path + ".png'"));
    // Both sides decode the same file, so they may differ by one level only, while the comparison
    // with the source above has to allow for the encoder's loss.
    EXPECT_LE(codectest::Compare(back.get(), ReadPng(path + ".png").get()).maxDiff, 1);
  }
  imaging::RasterPtr r = codectest::Pattern(8, 8, false);
  ByteBuffer b;
  // HEIF and AVIF can be read but not written: a caller who tries gets Unsupported, and
  // FormatWritable lets it ask beforehand.
  EXPECT_EQ(EncodeImage(ImageFormat::Heif, r.get(), {}, {}, &b), CodecStatus::Unsupported);
  EXPECT_FALSE(FormatWritable(ImageFormat::Avif));
}

}  // namespace
