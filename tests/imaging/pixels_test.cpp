// Pixel reads, lines, tiling, grey copies, flips and channel planes.
#include <gtest/gtest.h>

#include <random>

#include "imaging/blit.h"
#include "imaging/channels.h"
#include "imaging/lines.h"
#include "imaging/pixel_read.h"
#include "imaging/rotate.h"
#include "raster_testing.h"

using namespace imaging;

namespace {

TEST(PixelRead, WordsOfEveryKindAndOutside) {
  RasterPtr rgb(NewRGBPic(3, 2)), rgba(NewRGBAPic(3, 2));
  rt::SetWord(rgb.get(), 2, 1, 0xFF102030);
  rt::SetWord(rgba.get(), 2, 1, 0x80102030);
  EXPECT_EQ(GetMyPixel(rgb.get(), 2, 1), 0xFF102030u);
  EXPECT_EQ(GetAlphaPixel(rgba->bits, 3, 2, 2, 1), 0x80102030u);
  // Row 1 of 2 is the bottom one and starts at byte 0, so pixel 2 begins at byte 8 and its alpha
  // is byte 11.
  EXPECT_EQ(rgba->bits[8 + 3], 0x80) << "bottom row stored first";
  // For the 3 x 2 rasters, 3 is the first column past the right edge, where a missing bound check
  // would read the next row instead of giving 0.
  for (int p : {-1, 3, 100}) {
    EXPECT_EQ(GetAlphaPixel(rgba->bits, 3, 2, p, 0), 0u);
    EXPECT_EQ(GetMyPixel(rgb.get(), 0, p), 0u);
  }
}

TEST(Lines, EndsIncludedAndClipped) {
  RasterPtr d(NewRGBAPic(8, 8));
  // Line colours are written with red in the low byte, the reverse of pixel words, so 0x0000FF
  // reads back as 0xFFFF0000.
  ZeroLine(d.get(), -3, 2, 20, 2, 0x0000FF);  // colour word: red
  for (int x = 0; x < 8; ++x) EXPECT_EQ(GetMyPixel(d.get(), x, 2), 0xFFFF0000u) << x;
  ZeroLine(d.get(), 1, 4, 4, 7, 0x00FF00);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetMyPixel(d.get(), 1 + i, 4 + i), 0xFF00FF00u) << i;
  EXPECT_EQ(GetMyPixel(d.get(), 0, 3), 0u);
  RasterPtr a(NewRGBAPic(8, 8));
  // The last four arguments are a clip rectangle as x, y, width and height: 2, 2, 3, 3 lets pixels
  // 2 to 4 of the diagonal through. The colour here is a pixel word with alpha, unlike ZeroLine's.
  ZeroAlphaLine(a.get(), 0, 0, 7, 7, 0x40112233, 2, 2, 3, 3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetMyPixel(a.get(), i, i), (i >= 2 && i < 5) ? 0x40112233u : 0u) << i;
  ZeroLine(d.get(), 5, 5, 5, 5, 0xFFFFFF);
  EXPECT_EQ(GetMyPixel(d.get(), 5, 5), 0xFFFFFFFFu) << "a single point";
}

TEST(BlockTile, RepeatsFromThePhaseAndClips) {
  RasterPtr t = rt::RandomRaster(3, 2, 24, 5);
  for (const auto& c : {std::array<int, 6>{0, 0, 10, 7, 0, 0}, std::array<int, 6>{-4, 1, 9, 9, 2, 1},
                        std::array<int, 6>{5, 3, 20, 20, 7, -3}}) {
    RasterPtr d = rt::RandomRaster(10, 7, 32, 6);
    RasterPtr before(BackupDIB(d.get()));
    BlockTile(d.get(), c[0], c[1], c[2], c[3], t.get(), c[4], c[5], 255);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in = x >= c[0] && y >= c[1] && x < c[0] + c[2] && y < c[1] + c[3];
        // The remainder is taken twice because % keeps the sign in C++. At phase -3 the first row
        // gives -3 % 2 = -1, then (-1 + 2) % 2 = 1; a single % would give a negative row.
        const int u = (((c[4] + x - c[0]) % 3) + 3) % 3, v = (((c[5] + y - c[1]) % 2) + 2) % 2;
        // The tile is 24-bit and drawn at opacity 255, so inside the rectangle its pixels must
        // appear unchanged.
        EXPECT_EQ(GetMyPixel(d.get(), x, y), in ? GetMyPixel(t.get(), u, v) : GetMyPixel(before.get(), x, y))
            << x << "," << y;
      }
  }
}

TEST(BlockCopyInGray, DrawsLuminanceThroughAlpha) {
  RasterPtr s(NewRGBAPic(2, 1)), d(NewRGBPic(2, 1));
  rt::SetWord(s.get(), 0, 0, 0xFFFF0000);
  // White with alpha 0 would show clearly if grey conversion ignored alpha; instead the
  // destination pixel must stay as it was.
  rt::SetWord(s.get(), 1, 0, 0x00FFFFFF);
  rt::SetWord(d.get(), 1, 0, 0xFF123456);
  BlockCopyInGray(d.get(), 0, 0, 2, 1, s.get(), 0, 0, 255);
  EXPECT_EQ(GetMyPixel(d.get(), 0, 0), 0xFF4D4D4Du);  // 77 x 255 / 256, rounded
  EXPECT_EQ(GetMyPixel(d.get(), 1, 0), 0xFF123456u);
}

TEST(Flips, MirrorInPlace) {
  for (int bpp : {24, 32, 40}) {
    // Odd sizes leave a middle column and row that have no partner to swap with and must stay in
    // place.
    RasterPtr s = rt::RandomRaster(5, 3, bpp, 9);
    RasterPtr h(BackupDIB(s.get())), v(BackupDIB(s.get()));
    DIBFlipHorz(h.get());
    DIBFlipVert(v.get());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        ASSERT_EQ(GetMyPixel(h.get(), x, y), GetMyPixel(s.get(), 4 - x, y));
        ASSERT_EQ(GetMyPixel(v.get(), x, y), GetMyPixel(s.get(), x, 2 - y));
      }
  }
}

TEST(ChannelPlanes, RunLengthRoundTripAndDamage) {
  std::mt19937 rng(3);
  std::vector<std::vector<uint8_t>> planes = {{}, std::vector<uint8_t>(1000, 7), std::vector<uint8_t>(257)};
  planes[0].resize(777);
  for (auto& v : planes[0]) v = uint8_t(rng() % 3);  // short runs and literals mixed
  // 257 bytes counting upwards, with 255 followed by 0, have no two equal neighbours, so this
  // plane offers no runs to compress.
  for (size_t i = 0; i < planes[2].size(); ++i) planes[2][i] = uint8_t(i);
  for (const auto& p : planes) {
    const std::vector<uint8_t> packed = RLECompressAChannel(p.data(), p.size());
    auto back = RLEDeCompressAChannel(packed.data(), packed.size(), p.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::equal(p.begin(), p.end(), back.get()));
    // Packed data and output size must match exactly. One byte missing from the input, or one byte
    // too little room for the output, yields null and not a partial plane.
    EXPECT_EQ(RLEDeCompressAChannel(packed.data(), packed.size() - 1, p.size()), nullptr) << "cut short";
    EXPECT_EQ(RLEDeCompressAChannel(packed.data(), packed.size(), p.size() - 1), nullptr) << "overruns";
  }
  EXPECT_LT(RLECompressAChannel(planes[1].data(), 1000).size(), 20u);
}

TEST(ChannelPlanes, BuildRastersFromPlanes) {
  // Planes hold one byte per pixel with no row padding, bottom row first. Index 0 is therefore
  // pixel (0, 1), giving blue 1, green 10 and alpha 255, and index 5 is pixel (2, 0), giving 6, 60
  // and 9.
  const uint8_t b[6] = {1, 2, 3, 4, 5, 6}, g[6] = {10, 20, 30, 40, 50, 60}, r[6] = {0},
                a[6] = {255, 255, 0, 0, 9, 9}, a2[6] = {5, 5, 5, 5, 5, 5};
  BitmapInfoHeader h;
  h.width = 3;
  h.height = 2;
  const uint8_t* four[4] = {b, g, r, a};
  RasterPtr rgba(CreateBitmapfromChannelBlock(h, four));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->bitsPerPixel, 32);
  EXPECT_EQ(GetMyPixel(rgba.get(), 0, 1), 0xFF000A01u) << "first plane byte is the bottom-left pixel";
  EXPECT_EQ(GetMyPixel(rgba.get(), 2, 0), 0x09003C06u);
  const uint8_t* five[5] = {b, g, r, a, a2};
  RasterPtr rgbaa(CreateBitmapfromChannelBlock2(h, five));
  ASSERT_TRUE(rgbaa);
  EXPECT_EQ(rgbaa->bitsPerPixel, 40);
  EXPECT_EQ(rgbaa->pixel(0, 1)[4], 5);
  // The planes still hold six bytes, so the oversized width has to be refused before any plane is
  // read.
  h.width = 40000;
  EXPECT_EQ(CreateBitmapfromChannelBlock(h, four), nullptr);
}

}  // namespace
