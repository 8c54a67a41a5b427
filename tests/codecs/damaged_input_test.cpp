// Damaged and hostile files are refused cleanly (run under ASan/UBSan to see
// that nothing is read or written out of bounds).
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "base/little_endian.h"
#include "imaging/codecs/image_format.h"
#include "tests/codecs/codec_testing.h"

using namespace codecs;

namespace {

const ImageFormat kAll[] = {ImageFormat::Bmp, ImageFormat::Jpg, ImageFormat::Tif, ImageFormat::Tga,
                            ImageFormat::Gif, ImageFormat::Pcx, ImageFormat::Png};

ByteBuffer Encoded(ImageFormat f, bool alpha, EncodeOptions o = {}) {
  imaging::RasterPtr r = codectest::Pattern(40, 30, alpha);
  ByteBuffer b;
  EXPECT_EQ(EncodeImage(f, r.get(), o, {}, &b), CodecStatus::Ok);
  return b;
}

CodecStatus Decode(ImageFormat f, const ByteBuffer& b) {
  CodecStatus s;
  imaging::RasterPtr r(DecodeImage(f, b.data(), b.size(), {}, &s));
  EXPECT_EQ(r != nullptr, s == CodecStatus::Ok);
  return s;
}

TEST(DamagedInput, TruncatedFilesAreRefused) {
  EncodeOptions rle;
  rle.tgaRle = true;
  rle.tiffCompression = 5;
  for (ImageFormat f : kAll) {
    const ByteBuffer whole = Encoded(f, false, rle);
    ASSERT_EQ(Decode(f, whole), CodecStatus::Ok) << FormatInfo(f).name;
    // GIF and PNG end with trailers a reader may do without; cut well inside.
    for (size_t keep : {size_t(0), size_t(5), whole.size() / 3, whole.size() * 2 / 3, whole.size() - 40}) {
      const ByteBuffer cut(whole.begin(), whole.begin() + keep);
      EXPECT_NE(Decode(f, cut), CodecStatus::Ok) << FormatInfo(f).name << " kept " << keep;
    }
  }
}

TEST(DamagedInput, WrongMagicIsRefused) {
  for (ImageFormat f : kAll) {
    ByteBuffer b = Encoded(f, false);
    b[0] ^= 0x5A;
    b[1] ^= 0x5A;
    if (f == ImageFormat::Tga) b[2] = 77;  // TGA has no magic: an unknown image type
    EXPECT_NE(Decode(f, b), CodecStatus::Ok) << FormatInfo(f).name;
  }
}

TEST(DamagedInput, FlippedBytesNeverCrash) {
  // Every reader over many single-byte corruptions; the result may be a
  // picture or a refusal, never a fault.
  for (ImageFormat f : kAll) {
    const ByteBuffer whole = Encoded(f, true);
    for (size_t i = 0; i < whole.size(); i += 1 + whole.size() / 300) {
      ByteBuffer b = whole;
      b[i] ^= 0xFF;
      Decode(f, b);
    }
  }
}

void Put16(ByteBuffer& b, size_t at, unsigned v) { base::SetLe16(&b[at], uint16_t(v)); }

TEST(DamagedInput, TgaHostileHeaders) {
  ByteBuffer plain = Encoded(ImageFormat::Tga, false);
  struct Case {
    const char* label;
    void (*edit)(ByteBuffer&);
    CodecStatus expected;
  } cases[] = {
      {"huge picture in a small file", [](ByteBuffer& b) { Put16(b, 12, 30000); Put16(b, 14, 30000); },
       CodecStatus::TooLarge},
      {"zero width", [](ByteBuffer& b) { Put16(b, 12, 0); }, CodecStatus::TooLarge},
      {"unknown depth", [](ByteBuffer& b) { b[16] = 12; }, CodecStatus::Damaged},
      {"pixels missing", [](ByteBuffer& b) { b.resize(b.size() - 7); }, CodecStatus::Damaged},
  };
  for (const auto& c : cases) {
    ByteBuffer b = plain;
    c.edit(b);
    EXPECT_EQ(Decode(ImageFormat::Tga, b), c.expected) << c.label;
  }
  // A colour-mapped file whose index points past its two-entry map.
  ByteBuffer mapped = {0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0,
                       1, 2, 3, 4, 5, 6, /* indices */ 1, 5};
  EXPECT_EQ(Decode(ImageFormat::Tga, mapped), CodecStatus::Damaged);
  mapped.back() = 0;
  EXPECT_EQ(Decode(ImageFormat::Tga, mapped), CodecStatus::Ok);
  // A run-length packet that runs past the last pixel (2 x 1 picture, run of 3).
  ByteBuffer run = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0x82, 9, 9, 9};
  EXPECT_EQ(Decode(ImageFormat::Tga, run), CodecStatus::Damaged);
  run[18] = 0x81;
  EXPECT_EQ(Decode(ImageFormat::Tga, run), CodecStatus::Ok);
}

TEST(DamagedInput, PcxHostileHeaders) {
  const ByteBuffer good = Encoded(ImageFormat::Pcx, false);
  struct Case {
    const char* label;
    void (*edit)(ByteBuffer&);
    CodecStatus expected;
  } cases[] = {
      {"huge picture in a small file", [](ByteBuffer& b) { Put16(b, 8, 20000); Put16(b, 10, 20000); Put16(b, 66, 20002); },
       CodecStatus::TooLarge},
      {"bomb: plausible size, tiny data", [](ByteBuffer& b) { Put16(b, 8, 3999); Put16(b, 10, 3999); Put16(b, 66, 4000); },
       CodecStatus::Damaged},
      {"line shorter than the width", [](ByteBuffer& b) { Put16(b, 66, 10); }, CodecStatus::Damaged},
      {"max before min", [](ByteBuffer& b) { Put16(b, 4, 100); }, CodecStatus::Damaged},
      {"unsupported plane layout", [](ByteBuffer& b) { b[3] = 2; b[65] = 3; }, CodecStatus::Unsupported},
      {"a run past the end", [](ByteBuffer& b) { b[b.size() - 2] = 0xFF; b.back() = 7; },
       CodecStatus::Damaged},
  };
  for (const auto& c : cases) {
    ByteBuffer b = good;
    c.edit(b);
    EXPECT_EQ(Decode(ImageFormat::Pcx, b), c.expected) << c.label;
  }
}

// A PNG chunk with its CRC.
void Chunk(ByteBuffer* out, const char* type, const ByteBuffer& data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  out->insert(out->end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  ByteBuffer body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  out->insert(out->end(), body.begin(), body.end());
  out->insert(out->end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
}

TEST(DamagedInput, PngTooLargeOrTooShortIsRefusedBeforeDecoding) {
  // Over the side limit, over the pixel limit, and within the limits but far
  // more rows than a file of this length can hold.
  const struct {
    uint32_t w, h;
    CodecStatus expected;
  } cases[] = {{40000, 1, CodecStatus::TooLarge},
               {20000, 20000, CodecStatus::TooLarge},
               {16000, 16000, CodecStatus::Damaged}};
  for (const auto& c : cases) {
    const uint32_t w = c.w, h = c.h;
    ByteBuffer png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ByteBuffer ihdr = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                       uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), 8, 2, 0, 0, 0};
    Chunk(&png, "IHDR", ihdr);
    Chunk(&png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00});
    Chunk(&png, "IEND", {});
    EXPECT_EQ(Decode(ImageFormat::Png, png), c.expected) << w << "x" << h;
  }
}

TEST(DamagedInput, TgaRightToLeftOriginIsMirrored) {
  imaging::RasterPtr src = codectest::Pattern(13, 5, false);
  ByteBuffer b;
  ASSERT_EQ(EncodeImage(ImageFormat::Tga, src.get(), {}, {}, &b), CodecStatus::Ok);
  b[17] |= 0x10;
  CodecStatus s;
  imaging::RasterPtr r(DecodeImage(ImageFormat::Tga, b.data(), b.size(), {}, &s));
  ASSERT_TRUE(r);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(std::memcmp(r->pixel(x, y), src->pixel(12 - x, y), 3), 0) << x << "," << y;
}

TEST(DamagedInput, GifIndexPastItsPaletteIsRefused) {
  // 1 x 1 GIF, global palette of 2 colours, LZW min code size 2, pixel index 3.
  ByteBuffer gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                    0, 0, 0, 255, 255, 255,  // palette
                    ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,
                    2, 2, 0x5C, 0x01, 0, ';'};  // clear, 3, end
  EXPECT_EQ(Decode(ImageFormat::Gif, gif), CodecStatus::Damaged);
  gif[31] = 0x4C;  // clear, 1, end
  EXPECT_EQ(Decode(ImageFormat::Gif, gif), CodecStatus::Ok);
}

}  // namespace
