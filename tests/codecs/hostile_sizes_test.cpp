// Files that declare far more pixels than their bytes can hold are refused
// before the raster is allocated; the densest real files still open.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "base/little_endian.h"
#include "imaging/codecs/image_format.h"
#include "tests/codecs/codec_testing.h"
#include "tests/codecs/phone_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

constexpr unsigned kW = 30000, kH = 8000;  // within the raster limits, 720 MB as RGB

void Le16(ByteBuffer* b, unsigned v) { base::PutLe16(b, uint16_t(v)); }
void Le32(ByteBuffer* b, uint32_t v) { base::PutLe32(b, v); }
void Be32(ByteBuffer* b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back(uint8_t(v >> s));
}

ByteBuffer Bmp(uint32_t compression, unsigned bpp) {
  ByteBuffer b = {'B', 'M'};
  const unsigned palette = bpp <= 8 ? 4u << bpp : 0;
  Le32(&b, 0);
  Le32(&b, 0);
  Le32(&b, 14 + 40 + palette);
  Le32(&b, 40);
  Le32(&b, kW);
  Le32(&b, kH);
  Le16(&b, 1);
  Le16(&b, bpp);
  Le32(&b, compression);
  for (int i = 0; i < 5; ++i) Le32(&b, 0);
  b.resize(b.size() + palette, 0x80);
  b.insert(b.end(), {0xFF, 7, 0, 0, 0, 1});  // one run, then the end of the bitmap
  return b;
}

ByteBuffer Tga(bool rle) {
  ByteBuffer b = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Le16(&b, kW);
  Le16(&b, kH);
  b.insert(b.end(), {24, 0x20, 0xFF, 1, 2, 3, 0xFF, 1, 2, 3});
  return b;
}

ByteBuffer Pcx() {
  ByteBuffer b = {0x0A, 5, 1, 8, 0, 0, 0, 0};
  Le16(&b, kW - 1);
  Le16(&b, kH - 1);
  b.resize(65, 0);
  b.push_back(3);  // planes
  Le16(&b, kW);    // bytes per line
  b.resize(128, 0);
  for (int i = 0; i < 40; ++i) b.insert(b.end(), {0xFF, 9});
  return b;
}

void PngChunk(ByteBuffer* out, const char* type, const ByteBuffer& data) {
  Be32(out, uint32_t(data.size()));
  ByteBuffer body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out->insert(out->end(), body.begin(), body.end());
  Be32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

ByteBuffer Png() {
  ByteBuffer b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ihdr;
  Be32(&ihdr, kW);
  Be32(&ihdr, kH);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PngChunk(&b, "IHDR", ihdr);
  PngChunk(&b, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00});
  PngChunk(&b, "IEND", {});
  return b;
}

// A 1 x 1 PNG with a chunk of the type declaring 1.76 GB before its image
// data, and nothing after it.
ByteBuffer PngWithHugeChunk(const char* type) {
  ByteBuffer b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, ihdr;
  Be32(&ihdr, 1);
  Be32(&ihdr, 1);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PngChunk(&b, "IHDR", ihdr);
  Be32(&b, 0x69000000);
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), 60, 'x');
  return b;
}

// A small file of our JPEG writer with the frame header's size replaced; the
// frame marker optionally changed (0xC9: arithmetic coding).
ByteBuffer Jpeg(bool progressive, uint8_t frameMarker) {
  imaging::RasterPtr r = codectest::Pattern(64, 48, false);
  EncodeOptions o;
  o.jpegProgressive = progressive;
  ByteBuffer b;
  EXPECT_EQ(EncodeImage(ImageFormat::Jpg, r.get(), o, {}, &b), CodecStatus::Ok);
  for (size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
      if (frameMarker) b[i + 1] = frameMarker;
      b[i + 5] = uint8_t(kH >> 8);
      b[i + 6] = uint8_t(kH);
      b[i + 7] = uint8_t(kW >> 8);
      b[i + 8] = uint8_t(kW);
      break;
    }
  return b;
}

// The logical screen and a frame, with one short LZW stream.
ByteBuffer Gif(unsigned frameW, unsigned frameH) {
  ByteBuffer b = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(&b, kW);
  Le16(&b, kH);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ',', 0, 0, 0, 0});
  Le16(&b, frameW);
  Le16(&b, frameH);
  b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, ';'});
  return b;
}

// A grey picture in one strip of 64 bytes under the given compression.
ByteBuffer Tiff(unsigned compression, unsigned bits) {
  ByteBuffer b = {'I', 'I', 42, 0};
  Le32(&b, 8);
  const struct { unsigned tag, type; uint32_t value; } tags[] = {
      {256, 4, kW}, {257, 4, kH}, {258, 3, bits}, {259, 3, compression}, {262, 3, 1},
      {273, 4, 0},  {277, 3, 1},  {278, 4, kH},   {279, 4, 64}};
  const uint32_t dataAt = 8 + 2 + 9 * 12 + 4;
  Le16(&b, 9);
  for (const auto& t : tags) {
    Le16(&b, t.tag);
    Le16(&b, t.type);
    Le32(&b, 1);
    if (t.type == 3) {
      Le16(&b, t.value);
      Le16(&b, 0);
    } else {
      Le32(&b, t.tag == 273 ? dataAt : t.value);
    }
  }
  Le32(&b, 0);
  b.resize(b.size() + 64, 0);
  return b;
}

// A small HEIC of libheif's writer whose picture size (the "ispe" box)
// says kW x kH.
ByteBuffer Heic() {
  imaging::RasterPtr r = codectest::Pattern(64, 64, false);
  ByteBuffer b = phonetest::LibheifHeic(r.get(), heif_orientation_normal);
  for (size_t i = 0; i + 16 <= b.size(); ++i)
    if (std::memcmp(&b[i], "ispe", 4) == 0) {
      ByteBuffer size;
      Be32(&size, kW);
      Be32(&size, kH);
      std::copy(size.begin(), size.end(), b.begin() + i + 8);  // after version and flags
    }
  return b;
}

void Riff(ByteBuffer* b, const char* chunk, const ByteBuffer& body) {
  *b = {'R', 'I', 'F', 'F'};
  Le32(b, uint32_t(4 + 8 + body.size()));
  b->insert(b->end(), {'W', 'E', 'B', 'P'});
  b->insert(b->end(), chunk, chunk + 4);
  Le32(b, uint32_t(body.size()));
  b->insert(b->end(), body.begin(), body.end());
}

// WebP holds at most 16383 x 16383: the lossless header declares that
// (268 Mpx), the lossy key frame 16383 x 15000.
ByteBuffer Webp(bool lossless) {
  ByteBuffer body, b;
  if (lossless) {
    body = {0x2F};
    Le32(&body, (16383u - 1) | ((16383u - 1) << 14));
  } else {
    body = {0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A};  // key frame, 32 bytes of partition
    Le16(&body, 16383);
    Le16(&body, 15000);
  }
  body.resize(body.size() + 40, 0);
  Riff(&b, lossless ? "VP8L" : "VP8 ", body);
  return b;
}

// An animation whose canvas (the extended header's 24-bit sizes) is kW x kH,
// with one small frame: the canvas alone would take 960 MB.
ByteBuffer AnimatedWebp() {
  ByteBuffer b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
  Le32(&b, 10);
  b.insert(b.end(), {0x02, 0, 0, 0});  // animation
  for (unsigned v : {kW - 1, kH - 1}) b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
  b.insert(b.end(), {'A', 'N', 'I', 'M', 6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ByteBuffer frame;
  Riff(&frame, "VP8L", {0x2F, 0, 0, 0, 0, 0, 0, 0});  // a 1 x 1 lossless picture, cut short
  const ByteBuffer image(frame.begin() + 12, frame.end());
  b.insert(b.end(), {'A', 'N', 'M', 'F'});
  Le32(&b, uint32_t(16 + image.size()));
  b.resize(b.size() + 12, 0);  // offset 0, 0; a 1 x 1 frame
  b.insert(b.end(), {0x64, 0, 0, 0});  // duration, flags
  b.insert(b.end(), image.begin(), image.end());
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}

CodecStatus Decode(ImageFormat f, const ByteBuffer& b) {
  CodecStatus s;
  imaging::RasterPtr r(DecodeImage(f, b.data(), b.size(), {}, &s));
  EXPECT_EQ(r != nullptr, s == CodecStatus::Ok);
  return s;
}

constexpr int kDecoded = 101;

// Decodes in a child process that may grow by at most 64 MB; the exit
// status carries the codec status.
CodecStatus DecodeInChild(ImageFormat f, const ByteBuffer& b) {
  const int result = testenv::RunWatchingMemory([&] {
    CodecStatus s;
    imaging::RasterPtr r(DecodeImage(f, b.data(), b.size(), {}, &s));
    return r ? kDecoded : int(s);
  });
  return result < 0 ? CodecStatus::Ok : CodecStatus(result);
}

TEST(HostileSizes, TinyFilesDeclaringHugePicturesAreRefused) {
  const struct {
    const char* label;
    ImageFormat format;
    ByteBuffer file;
  } cases[] = {
      {"BMP 24-bit rows", ImageFormat::Bmp, Bmp(0, 24)},
      {"BMP RLE8", ImageFormat::Bmp, Bmp(1, 8)},
      {"BMP RLE4", ImageFormat::Bmp, Bmp(2, 4)},
      {"TGA plain", ImageFormat::Tga, Tga(false)},
      {"TGA run-length", ImageFormat::Tga, Tga(true)},
      {"PCX", ImageFormat::Pcx, Pcx()},
      {"PNG", ImageFormat::Png, Png()},
      {"JPEG baseline", ImageFormat::Jpg, Jpeg(false, 0)},
      {"JPEG progressive", ImageFormat::Jpg, Jpeg(true, 0)},
      {"JPEG arithmetic", ImageFormat::Jpg, Jpeg(false, 0xC9)},
      {"GIF frame", ImageFormat::Gif, Gif(kW, kH)},
      {"GIF screen around a 1 x 1 frame", ImageFormat::Gif, Gif(1, 1)},
      {"TIFF uncompressed", ImageFormat::Tif, Tiff(1, 8)},
      {"TIFF PackBits", ImageFormat::Tif, Tiff(32773, 8)},
      {"TIFF LZW", ImageFormat::Tif, Tiff(5, 8)},
      {"TIFF Deflate", ImageFormat::Tif, Tiff(8, 8)},
      {"TIFF JPEG", ImageFormat::Tif, Tiff(7, 8)},
      {"TIFF fax group 4", ImageFormat::Tif, Tiff(4, 1)},
      {"TIFF Zstandard", ImageFormat::Tif, Tiff(50000, 8)},
      {"HEIC", ImageFormat::Heif, Heic()},
      {"WebP lossless", ImageFormat::Webp, Webp(true)},
      {"WebP lossy", ImageFormat::Webp, Webp(false)},
      {"WebP animation", ImageFormat::Webp, AnimatedWebp()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeInChild(c.format, c.file), CodecStatus::Damaged) << c.label;
}

// Over-long chunks are errors, refused before anything is allocated for them.
TEST(HostileSizes, PngChunkBombsAreRefused) {
  for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "blOb"})
    EXPECT_EQ(DecodeInChild(ImageFormat::Png, PngWithHugeChunk(type)), CodecStatus::Damaged) << type;
}

// Solid pictures, the densest a real encoder writes, at 4096 x 4096.
imaging::RasterPtr Solid(int side, bool alpha) {
  imaging::RasterPtr r(NewDecodedRaster(side, side, alpha));
  for (int y = 0; y < side; ++y) std::memset(r->row(y), 0x5A, size_t(side) * r->bytesPerPixel());
  return r;
}

// A 4096 x 4096 RLE8 BMP of 255-pixel runs, the densest the format allows.
ByteBuffer DenseRle8(int side) {
  ByteBuffer b = {'B', 'M'};
  Le32(&b, 0);
  Le32(&b, 0);
  Le32(&b, 14 + 40 + 1024);
  Le32(&b, 40);
  Le32(&b, side);
  Le32(&b, side);
  Le16(&b, 1);
  Le16(&b, 8);
  Le32(&b, 1);
  for (int i = 0; i < 5; ++i) Le32(&b, 0);
  b.resize(b.size() + 1024, 0x40);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; x += 255) b.insert(b.end(), {uint8_t(std::min(255, side - x)), 3});
    b.insert(b.end(), {0, 0});
  }
  b.insert(b.end(), {0, 1});
  return b;
}

TEST(HostileSizes, DensestRealFilesStillOpen) {
  constexpr int kSide = 4096;
  imaging::RasterPtr solid = Solid(kSide, false), solidAlpha = Solid(kSide, true);
  const struct {
    const char* label;
    ImageFormat format;
    std::function<void(EncodeOptions&)> options;
    bool alpha;
  } cases[] = {
      {"BMP", ImageFormat::Bmp, [](EncodeOptions&) {}, false},
      {"TGA run-length", ImageFormat::Tga, [](EncodeOptions& o) { o.tgaRle = true; }, true},
      {"PCX", ImageFormat::Pcx, [](EncodeOptions&) {}, false},
      {"PNG", ImageFormat::Png, [](EncodeOptions&) {}, true},
      {"JPEG", ImageFormat::Jpg, [](EncodeOptions& o) { o.jpegQuality = 1; }, false},
      {"JPEG progressive", ImageFormat::Jpg,
       [](EncodeOptions& o) { o.jpegQuality = 1; o.jpegProgressive = true; }, false},
      {"GIF", ImageFormat::Gif, [](EncodeOptions&) {}, false},
      {"TIFF PackBits", ImageFormat::Tif, [](EncodeOptions& o) { o.tiffCompression = 32773; }, false},
      {"TIFF LZW", ImageFormat::Tif, [](EncodeOptions& o) { o.tiffCompression = 5; }, false},
      {"TIFF Deflate", ImageFormat::Tif, [](EncodeOptions& o) { o.tiffCompression = 8; }, false},
      {"WebP", ImageFormat::Webp, [](EncodeOptions& o) { o.jpegQuality = 1; }, true},
  };
  for (const auto& c : cases) {
    EncodeOptions o;
    c.options(o);
    ByteBuffer b;
    ASSERT_EQ(EncodeImage(c.format, (c.alpha ? solidAlpha : solid).get(), o, {}, &b), CodecStatus::Ok)
        << c.label;
    EXPECT_EQ(Decode(c.format, b), CodecStatus::Ok) << c.label << ", " << b.size() << " bytes";
  }
  EXPECT_EQ(Decode(ImageFormat::Bmp, DenseRle8(kSide)), CodecStatus::Ok) << "BMP RLE8";
}

// ImageMagick's optimised grey JPEG (one bit per DC and per end of block)
// and its arithmetic-coded copy are the densest JPEG files there are.
TEST(HostileSizes, DensestJpegFromIndependentEncodersOpen) {
  SKIP_UNLESS_AVAILABLE(codectest::HaveConvert(), "no ImageMagick");
  const std::string dir = testenv::NewTempDir();
  const std::string grey = dir + "/dense-grey.jpg", arith = dir + "/dense-arith.jpg";
  ASSERT_TRUE(codectest::RunConvert("-size 4096x4096 xc:gray50 -colorspace Gray " + grey));
  std::vector<std::string> files = {grey};
  if (system(("jpegtran -arithmetic " + grey + " > " + arith + " 2>/dev/null").c_str()) == 0)
    files.push_back(arith);
  for (const std::string& f : files) {
    const ByteBuffer b = codectest::Bytes(f);
    EXPECT_EQ(Decode(ImageFormat::Jpg, b), CodecStatus::Ok) << f << ", " << b.size() << " bytes";
  }
}

}  // namespace
