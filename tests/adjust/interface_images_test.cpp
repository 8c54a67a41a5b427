/*
 * Checks the pictures generated for the interface: drop shadows, glows and soft plates. Each
 * generator returns a new raster, or null for input it refuses, and the tests hold it in a
 * RasterPtr. Expected alphas are written as the integer divisions that lead to them, so a change
 * in rounding shows up.
 */
#include <gtest/gtest.h>

#include "adjust/interface_images.h"
#include "tests/adjust/fixtures.h"

using fx::Get;
using fx::Word;

namespace {

const uint32_t kGrey40 = 2631720;  // R = G = B = 40

TEST(InterfaceImages, DropShadowOfRadiusZeroKeepsStrongPixels) {
  imaging::RasterPtr image = fx::RandomImage(7, 5, 21);
  imaging::RasterPtr out(adjust::DropShadowImage(image.get(), 0, kGrey40));
  ASSERT_TRUE(out);
  ASSERT_EQ(out->width, 7);
  ASSERT_EQ(out->height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const uint32_t p = Get(image.get(), x, y);
      const int a = fx::Ch(p, 3);
      // From alpha 128 up the pixel is copied whole; below that it gives way to the shadow colour
      // at half its alpha, so 100 becomes 50.
      EXPECT_EQ(Get(out.get(), x, y), a >= 128 ? p : Word(40, 40, 40, a / 2)) << x << "," << y;
    }
}

TEST(InterfaceImages, DropShadowBlursCoverageDownAndRight) {
  imaging::RasterPtr image(imaging::NewRGBPic(1, 1));
  image->bits[0] = 9, image->bits[1] = 8, image->bits[2] = 7;
  imaging::RasterPtr out(adjust::DropShadowImage(image.get(), 2, kGrey40));
  ASSERT_TRUE(out);
  // The output grows by twice the radius: 1 + 2 x 2 = 5.
  ASSERT_EQ(out->width, 5);
  EXPECT_EQ(Get(out.get(), 0, 0), Word(9, 8, 7, 255));  // 24-bit pixel copied opaque
  // Every box of 5 x 5 ending at (x, y) holds the one pixel: 255 / 25 / 2.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (x || y) {
        // In whole numbers 255 / 25 = 10, and half of that is 5.
        EXPECT_EQ(Get(out.get(), x, y), Word(40, 40, 40, 5)) << x << "," << y;
      }
}

TEST(InterfaceImages, GlowOf24BitInputIgnoresItsPixels) {
  imaging::RasterPtr a(imaging::NewRGBPic(6, 4)), b(imaging::NewRGBPic(6, 4));
  // Fills the four rows to their full stored length, padding included, while the other picture
  // keeps its initial bytes.
  for (int i = 0; i < b->rowBytes * 4; ++i) b->bits[i] = uint8_t(i * 7);
  imaging::RasterPtr ga(adjust::GlowImage(a.get(), 10, 16744703)),
      gb(adjust::GlowImage(b.get(), 10, 16744703));
  ASSERT_TRUE(ga && gb);
  // The radius is added on each side: 6 + 2 x 10 = 26 and 4 + 2 x 10 = 24.
  EXPECT_EQ(ga->width, 26);
  EXPECT_EQ(ga->height, 24);
  EXPECT_EQ(fx::Difference(ga.get(), gb.get()), "");
  EXPECT_EQ(Get(ga.get(), 13, 12), Word(255, 128, 255, 128));  // full strength at the centre
  // Corner (0, 0): d = floor(sqrt(13^2 + 12^2)) = 17, R = 10 + 17, k = 10 x 128 / 27.
  EXPECT_EQ(fx::Ch(Get(ga.get(), 0, 0), 3), 10 * 128 / 27);
}

TEST(InterfaceImages, GlowOver32BitPixels) {
  imaging::RasterPtr image(imaging::NewRGBAPic(3, 3));
  fx::Set(image.get(), 1, 1, Word(0, 0, 0, 255));   // centre, k = 128 (R = 1, d = 0)
  fx::Set(image.get(), 0, 0, Word(50, 60, 70, 0));  // corner, d = 1: k = 0, copied
  imaging::RasterPtr out(adjust::GlowImage(image.get(), 0, 0xFFFFFF));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width, 3);
  // White at strength 128 over opaque black: the colour goes halfway and the alpha stays 255.
  EXPECT_EQ(Get(out.get(), 1, 1), Word(128, 128, 128, 255));  // (128 x 255 x 255) / (255 x 255)
  EXPECT_EQ(Get(out.get(), 0, 0), Word(50, 60, 70, 0));
  EXPECT_EQ(Get(out.get(), 1, 0), 0u);  // d = 1 = R: k = 0, copy of the empty pixel
  imaging::RasterPtr dot(imaging::NewRGBAPic(1, 1));
  // A 1 x 1 picture without margin makes both d and R 0, which leaves no divisor for the falloff;
  // full strength is expected.
  imaging::RasterPtr glow(adjust::GlowImage(dot.get(), 0, 0xFFFFFF));  // no radius at all
  ASSERT_TRUE(glow);
  EXPECT_EQ(Get(glow.get(), 0, 0), Word(255, 255, 255, 128));
}

TEST(InterfaceImages, SoftPlate) {
  imaging::RasterPtr plate(adjust::SoftPlateImage(20, 10, 256, 0xFFFFFF));
  ASSERT_TRUE(plate);
  EXPECT_EQ(Get(plate.get(), 10, 5), Word(255, 255, 255, 128));
  EXPECT_EQ(fx::Ch(Get(plate.get(), 0, 5), 3), 0);
  EXPECT_EQ(fx::Ch(Get(plate.get(), 10, 0), 3), 0);
  EXPECT_EQ(fx::Ch(Get(plate.get(), 5, 5), 3), 64);  // left sector: (10 - 5) x 128 / 10
  imaging::RasterPtr flat(adjust::SoftPlateImage(20, 10, 128, 0xFFFFFF));
  EXPECT_EQ(fx::Ch(Get(flat.get(), 7, 4), 3), 128);  // inside the flat inner rectangle
  // The third argument sets the falloff width in 256ths of the half size: 10 x 128 / 256 = 5
  // pixels. At x = 2 the distance from the centre is 8, so alpha is 2 x 128 / 5 = 51.
  EXPECT_EQ(fx::Ch(Get(flat.get(), 2, 5), 3), (10 - 8) * 128 / 5);
}

TEST(InterfaceImages, RefuseUnsupportedInput) {
  imaging::RasterPtr wide(imaging::NewRGBAAPic(4, 4));
  EXPECT_EQ(adjust::DropShadowImage(wide.get(), 2, 0), nullptr);
  EXPECT_EQ(adjust::GlowImage(wide.get(), 2, 0), nullptr);
  EXPECT_EQ(adjust::DropShadowImage(nullptr, 2, 0), nullptr);
  imaging::RasterPtr small(imaging::NewRGBAPic(4, 4));
  EXPECT_EQ(adjust::DropShadowImage(small.get(), -1, 0), nullptr);
  // 4 + 2 x 20000 = 40004 pixels a side.
  EXPECT_EQ(adjust::DropShadowImage(small.get(), 20000, 0), nullptr);  // output over the side limit
  EXPECT_EQ(adjust::SoftPlateImage(1, 10, 256, 0), nullptr);
  EXPECT_EQ(adjust::SoftPlateImage(10, 10, 0, 0), nullptr);
  // 5 x 1 / 256 is 0, so there is no falloff band to divide by, and even the edge pixel has the
  // full 128.
  imaging::RasterPtr thin(adjust::SoftPlateImage(10, 10, 1, 0));  // falloff under one pixel: flat
  ASSERT_TRUE(thin);
  EXPECT_EQ(fx::Ch(Get(thin.get(), 0, 5), 3), 128);
}

}  // namespace
