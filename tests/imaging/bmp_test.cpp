// BMP files: our own round trips, variants written by an independent encoder
// (ImageMagick), hand-made variants, and damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "raster_testing.h"
#include "tests/support/testenv.h"

using namespace imaging;

namespace {

const char* kConvert = "/usr/bin/convert";

// A failed encode comes back as an empty vector, which Decode turns into null, so the callers'
// null checks catch it.
std::vector<uint8_t> Encode(const Raster* r) {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  if (!NU_PutBITMAPMemory(r, &data, &size)) return {};
  return std::vector<uint8_t>(data.get(), data.get() + size);
}

RasterPtr Decode(const std::vector<uint8_t>& b) { return RasterPtr(NU_GetBITMAPMemory(b.data(), b.size())); }

TEST(BmpFile, RoundTripsEveryKind) {
  // Rows in a file are padded to four bytes. At 24 bits these widths take 3, 6, 9, 15 and 24
  // bytes, so padding of 1, 2, 3 and 0 bytes all occur.
  for (int w : {1, 2, 3, 5, 8}) {
    RasterPtr rgb = rt::RandomRaster(w, 3, 24, w), rgba = rt::RandomRaster(w, 4, 32, w + 1);
    RasterPtr back = Decode(Encode(rgb.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitsPerPixel, 24);
    EXPECT_TRUE(rt::SamePixels(back.get(), rgb.get())) << w;
    back = Decode(Encode(rgba.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitsPerPixel, 32);
    EXPECT_TRUE(rt::SamePixels(back.get(), rgba.get())) << w;
  }
  // A plain 32-bit file with zero fourth bytes reads as opaque RGB, as HandMadeVariants shows, so
  // the writer has to mark the alpha for this raster to come back as RGBA.
  RasterPtr clear(NewRGBAPic(3, 2));  // all transparent stays RGBA
  RasterPtr back = Decode(Encode(clear.get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bitsPerPixel, 32);
  RasterPtr rgbaa = rt::RandomRaster(5, 3, 40, 9);
  // Different values at indexes 3 and 4 show which byte reaches the file: 30 comes back at index 3
  // and the 200 is dropped.
  rgbaa->pixel(1, 1)[3] = 200;
  rgbaa->pixel(1, 1)[4] = 30;
  back = Decode(Encode(rgbaa.get()));
  ASSERT_TRUE(back);
  EXPECT_TRUE(rt::SamePixels(back.get(), rgbaa.get()));
  EXPECT_EQ(back->pixel(1, 1)[3], 30) << "the drawn alpha is stored";

  const std::string path = testenv::TempDir() + "/kinds.bmp";
  RasterPtr big = rt::RandomRaster(17, 9, 32, 3);
  ASSERT_TRUE(NU_PutBITMAPFile(path.c_str(), big.get()));
  RasterPtr file(NU_GetBITMAPFile(path.c_str()));
  ASSERT_TRUE(file);
  EXPECT_TRUE(rt::SamePixels(file.get(), big.get()));
  EXPECT_FALSE(NU_PutBITMAPFile((testenv::TempDir() + "/no/such/folder/x.bmp").c_str(), big.get()));
  EXPECT_EQ(NU_GetBITMAPFile((testenv::TempDir() + "/missing.bmp").c_str()), nullptr);

  // These words hold red in the low byte, so 0x0000FF is red, whereas rt::Word returns red in bits
  // 16 to 23: index 0 reads back as 0xFFFF0000.
  const uint32_t palette[3] = {0x0000FF, 0x00FF00, 0xFF0000};  // colour words
  const uint8_t idx[2 * 3] = {0, 1, 2, 2, 1, 0};
  const std::string ip = testenv::TempDir() + "/indexed.bmp";
  ASSERT_TRUE(NU_PutIndexedBITMAPFile(ip.c_str(), 3, 2, idx, palette, 3));
  RasterPtr ind(NU_GetBITMAPFile(ip.c_str()));
  ASSERT_TRUE(ind);
  EXPECT_EQ(rt::Word(ind.get(), 0, 0), 0xFFFF0000u) << "red, top-left";
  EXPECT_EQ(rt::Word(ind.get(), 2, 0), 0xFF0000FFu);
  EXPECT_EQ(rt::Word(ind.get(), 0, 1), 0xFF0000FFu);
  // A palette without entries is refused.
  EXPECT_FALSE(NU_PutIndexedBITMAPFile(ip.c_str(), 3, 2, idx, palette, 0));
}

// Pixels of a file as an independent decoder sees them (RGBA bytes, top row first).
std::vector<uint8_t> ReferencePixels(const std::string& file, int w, int h) {
  const std::string raw = file + ".rgba";
  if (testenv::Run(std::string(kConvert) + " '" + file + "' -depth 8 rgba:'" + raw + "'") != 0) return {};
  std::vector<uint8_t> px = testenv::ReadFile(raw);
  // A failed conversion or an unexpected size both give an empty vector, which the size check in
  // ExpectMatches reports as a failure.
  return px.size() == size_t(w) * h * 4 ? px : std::vector<uint8_t>{};
}

void ExpectMatches(const Raster* r, const std::vector<uint8_t>& ref, int tolerance, bool alpha,
                   const std::string& what) {
  // Has to come before the loops, which index ref without further checks.
  ASSERT_EQ(ref.size(), size_t(r->width) * r->height * 4) << what;
  int worst = 0;
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint32_t p = GetMyPixel(r, x, y);
      const uint8_t* q = &ref[(size_t(y) * r->width + x) * 4];
      // Rearranges our alpha, red, green, blue word into the R, G, B, A byte order of the
      // reference.
      const int got[4] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)};
      for (int k = 0; k < (alpha ? 4 : 3); ++k) worst = std::max(worst, std::abs(got[k] - int(q[k])));
    }
  EXPECT_LE(worst, tolerance) << what;
}

struct Variant {
  const char* args;  // between the input and the output of convert
  const char* format;
  int bits;  // expected kind of our raster
  int tolerance;
};

TEST(BmpFile, ReadsVariantsOfAnIndependentEncoder) {
  SKIP_UNLESS_AVAILABLE(testenv::HaveTool(kConvert), "ImageMagick missing");
  const std::string dir = testenv::NewTempDir();
  const std::string src = dir + "/src.png";
  // The alpha runs from 0 at the left edge to 36/37 at the right, so the RGBA variants have varied
  // alpha to keep. The width of 37 makes 24-bit rows 111 bytes long, which need one byte of
  // padding.
  ASSERT_EQ(testenv::Run(std::string(kConvert) +
                         " -size 37x19 gradient:'#ff8020-#2040c0' -alpha set -channel A"
                         " -fx 'i/w' +channel '" +
                         src + "'"),
            0);
  // The tolerance of 15 for ARGB4444 is the largest gap between the two scalings: a nibble of 15
  // becomes 240 by shifting and 15 x 17 = 255 here.
  const Variant variants[] = {
      {"-alpha off", "bmp3", 24, 0},
      {"", "bmp", 32, 0},                                       // 124-byte header, alpha bit field
      {"-alpha off -define bmp:subtype=RGB565", "bmp", 24, 1},  // 5 and 6 bits scaled, rounding differs
      {"-alpha off -define bmp:subtype=RGB555", "bmp3", 24, 0},
      {"-define bmp:subtype=ARGB4444", "bmp", 32, 15},  // that decoder shifts 4 bits, we scale by 17
      {"-alpha off -colors 200 -compress RLE", "bmp3", 24, 0},
      {"-alpha off -colors 16 -type palette", "bmp3", 24, 0},
      {"-alpha off -monochrome", "bmp3", 24, 0},
      {"-alpha off -flip -flop", "bmp3", 24, 0},
  };
  int n = 0;
  for (const auto& v : variants) {
    const std::string out = dir + "/v" + std::to_string(n++) + ".bmp";
    ASSERT_EQ(
        testenv::Run(std::string(kConvert) + " '" + src + "' " + v.args + " " + v.format + ":'" + out + "'"),
        0);
    RasterPtr r(NU_GetBITMAPFile(out.c_str()));
    ASSERT_TRUE(r) << v.args;
    EXPECT_EQ(r->bitsPerPixel, v.bits) << v.args;
    // Alpha is compared only where our raster is expected to have it.
    ExpectMatches(r.get(), ReferencePixels(out, 37, 19), v.tolerance, v.bits == 32, v.args);
  }
}

TEST(BmpFile, IndependentDecoderReadsOurFiles) {
  SKIP_UNLESS_AVAILABLE(testenv::HaveTool(kConvert), "ImageMagick missing");
  const std::string dir = testenv::NewTempDir();
  for (int bpp : {24, 32}) {
    RasterPtr r = rt::RandomRaster(11, 6, bpp, 30 + bpp, false);
    // One row gets alphas from 0 to 200 in steps of 20, so that the stored alpha is tested over a
    // range and not at one value.
    if (bpp == 32)
      for (int x = 0; x < 11; ++x) r->pixel(x, 2)[3] = uint8_t(x * 20);
    const std::string path = dir + "/ours" + std::to_string(bpp) + ".bmp";
    ASSERT_TRUE(NU_PutBITMAPFile(path.c_str(), r.get()));
    ExpectMatches(r.get(), ReferencePixels(path, 11, 6), 0, bpp == 32, "bits " + std::to_string(bpp));
  }
  const uint32_t palette[2] = {0x102030, 0xA0B0C0};
  const uint8_t idx[5 * 2] = {0, 1, 0, 1, 1, 1, 1, 0, 0, 0};
  const std::string ip = dir + "/indexed.bmp";
  ASSERT_TRUE(NU_PutIndexedBITMAPFile(ip.c_str(), 5, 2, idx, palette, 2));
  std::vector<uint8_t> ref = ReferencePixels(ip, 5, 2);
  ASSERT_EQ(ref.size(), 40u);
  // Red is the low byte of a palette word, so 0x102030 must show up as 0x30 and 0xA0B0C0 as 0xC0.
  // Each reference pixel takes four bytes, red first.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ref[size_t(i) * 4], idx[i] ? 0xC0 : 0x30) << i;  // red byte
}

// A little-endian writer for hand-made files.
struct Bytes {
  std::vector<uint8_t> v;
  Bytes& u8(int x) {
    v.push_back(uint8_t(x));
    return *this;
  }
  // Chained calls run left to right, so the low byte is appended first: u16(0x7C00) adds 00 and
  // then 7C.
  Bytes& u16(int x) { return u8(x & 255).u8((x >> 8) & 255); }
  Bytes& u32(uint32_t x) { return u16(int(x & 0xFFFF)).u16(int(x >> 16)); }
};

// File header + 40-byte info header; offset = 54 + palette bytes.
Bytes Header(int w, int h, int bpp, int comp, int paletteEntries, uint32_t imageBytes) {
  Bytes b;
  // 54 is the 14-byte file header plus the 40-byte info header, and each palette entry takes four
  // bytes.
  const uint32_t off = 54 + 4 * uint32_t(paletteEntries);
  b.u8('B').u8('M').u32(off + imageBytes).u32(0).u32(off);
  // A negative height passes through the unsigned cast as its two's complement, -2 becoming FE FF
  // FF FF, which marks the rows as stored top first.
  b.u32(40).u32(uint32_t(w)).u32(uint32_t(h)).u16(1).u16(bpp).u32(uint32_t(comp)).u32(imageBytes);
  b.u32(0).u32(0).u32(uint32_t(paletteEntries)).u32(0);
  return b;
}

TEST(BmpFile, HandMadeVariants) {
  // Top-down 24-bit, 2 x 2: top row red, blue; bottom row green, white.
  Bytes td = Header(2, -2, 24, 0, 0, 16);
  // Pixels are stored blue, green, red. Two of them fill 6 bytes, and the two zeros at the end pad
  // the row to 8.
  for (int v : {0, 0, 255, 255, 0, 0, 0, 0}) td.u8(v);
  for (int v : {0, 255, 0, 255, 255, 255, 0, 0}) td.u8(v);
  RasterPtr r = Decode(td.v);
  ASSERT_TRUE(r);
  EXPECT_EQ(rt::Word(r.get(), 0, 0), 0xFFFF0000u);
  EXPECT_EQ(rt::Word(r.get(), 1, 0), 0xFF0000FFu);
  EXPECT_EQ(rt::Word(r.get(), 0, 1), 0xFF00FF00u);

  // RLE4, 5 x 2 with a palette of 16: bottom row run "1 2 1 2 1", top row
  // literal 3 4 5 then end of bitmap (the rest stays black).
  Bytes rle = Header(5, 2, 4, 2, 16, 10);
  // Entry i is a grey of i x 10, so index 1 reads back as 0x0A, index 2 as 0x14 and index 5 as
  // 0x32.
  for (int i = 0; i < 16; ++i) rle.u8(i * 10).u8(i * 10).u8(i * 10).u8(0);
  // In order: 05 12 is a run of five pixels alternating 1 and 2; 00 00 ends the line; 00 03
  // announces three literal pixels, held in 34 50 with the last nibble unused; 00 01 ends the
  // bitmap.
  rle.u8(5).u8(0x12).u8(0).u8(0).u8(0).u8(3).u8(0x34).u8(0x50).u8(0).u8(1);
  r = Decode(rle.v);
  ASSERT_TRUE(r);
  EXPECT_EQ(rt::Word(r.get(), 0, 1), 0xFF0A0A0Au);
  EXPECT_EQ(rt::Word(r.get(), 1, 1), 0xFF141414u);
  EXPECT_EQ(rt::Word(r.get(), 2, 0), 0xFF323232u);
  EXPECT_EQ(rt::Word(r.get(), 4, 0), 0xFF000000u);

  // 32-bit BI_RGB whose fourth bytes are all zero is opaque RGB; with any
  // non-zero fourth byte it is RGBA.
  Bytes z = Header(2, 1, 32, 0, 0, 8);
  z.u32(0x00112233).u32(0x00445566);
  r = Decode(z.v);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bitsPerPixel, 24);
  EXPECT_EQ(rt::Word(r.get(), 1, 0), 0xFF445566u);
  // The last byte of the file is the fourth byte of the second pixel. This one non-zero value
  // makes the whole bitmap RGBA.
  z.v[z.v.size() - 1] = 0x80;
  r = Decode(z.v);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bitsPerPixel, 32);
  EXPECT_EQ(rt::Word(r.get(), 1, 0), 0x80445566u);

  // 16-bit BI_RGB is 5-5-5.
  Bytes s = Header(1, 1, 16, 0, 0, 4);
  // 0x7C00 sets the top five of the 15 colour bits, which is full red and scales from 31 to 255.
  // The second word pads the two-byte row to four.
  s.u16(0x7C00).u16(0);
  r = Decode(s.v);
  ASSERT_TRUE(r);
  EXPECT_EQ(rt::Word(r.get(), 0, 0), 0xFFFF0000u);

  // A packed bitmap in memory: header, palette, rows (no file header).
  std::vector<uint8_t> packed(td.v.begin() + 14, td.v.end());
  r.reset(DIBHandletoRGBBitmap(packed.data(), packed.size()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bitsPerPixel, 24);
  EXPECT_EQ(rt::Word(r.get(), 1, 1), 0xFFFFFFFFu);
  // By now z has a non-zero fourth byte, so NU_GetBITMAPMemory reads it as RGBA, while this
  // function still returns 24 bits. Skipping 14 bytes drops the file header.
  std::vector<uint8_t> packedAlpha(z.v.begin() + 14, z.v.end());
  r.reset(DIBHandletoRGBBitmap(packedAlpha.data(), packedAlpha.size()));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bitsPerPixel, 24) << "always RGB";
}

TEST(BmpFile, RefusesDamagedInput) {
  RasterPtr src = rt::RandomRaster(9, 7, 32, 5);
  const std::vector<uint8_t> good = Encode(src.get());
  // Each shorter prefix must be refused, down to the empty one and up to the file that lacks just
  // its last byte.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
    EXPECT_EQ(Decode(cut), nullptr) << "truncated to " << n;
  }
  struct Damage {
    size_t at;
    uint32_t value;
    const char* what;
  };
  const Damage damages[] = {
      {0, 0x4D41, "magic"},           {14, 12, "header size"},    {14, 2000, "header size past the end"},
      {18, 0, "zero width"},          {22, 0, "zero height"},     {18, 40000, "width over the limit"},
      {18, 0x7FFFFFFF, "huge width"}, {26, 2, "planes"},          {28, 7, "bit count"},
      {30, 9, "compression"},         {10, 0xFFFFFFF0, "offset"}, {22, 0x80000000, "most negative height"},
  };
  for (const auto& d : damages) {
    std::vector<uint8_t> bad = good;
    // The magic, planes and bit count are two-byte fields. Writing four bytes at 26 would also
    // overwrite the bit count at 28, and the case would no longer test the planes alone.
    const size_t width = d.at == 26 || d.at == 28 || d.at == 0 ? 2 : 4;
    for (size_t k = 0; k < width; ++k) bad[d.at + k] = uint8_t(d.value >> (8 * k));
    EXPECT_EQ(Decode(bad), nullptr) << d.what;
  }
  // Run-length data that runs off the end.
  Bytes rle = Header(4, 2, 8, 1, 2, 4);
  rle.u32(0).u32(0xFFFFFF);
  rle.u8(0).u8(9).u8(1).u8(1);  // literal of 9 bytes with only 2 present
  EXPECT_EQ(Decode(rle.v), nullptr);
  EXPECT_EQ(NU_GetBITMAPMemory(nullptr, 100), nullptr);
  // 30 bytes are fewer than the 40 of a full info header, so the packed bitmap is refused even
  // though the data behind the pointer is good.
  EXPECT_EQ(DIBHandletoRGBBitmap(good.data() + 14, 30), nullptr);
}

}  // namespace
