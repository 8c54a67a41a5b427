/*
 * Checks how rasters and masks are created, laid out in memory and copied. Creation either yields
 * a zeroed raster with rows padded to four bytes or returns null for a bad size or depth. Later
 * tests write through pixel or row and then look at raw memory or at a copy, which ties the
 * top-down coordinates to the bottom-up storage.
 */
#include <gtest/gtest.h>

#include "imaging/effect_mask.h"
#include "imaging/raster.h"

using namespace imaging;

struct CreateCase {
  int w, h, bpp;
  bool ok;
  int rowBytes;
};

TEST(RasterCreate, SizesKindsAndLimits) {
  // Three 5-byte pixels take 15 bytes, padded to 16. The 20000 x 20000 case has acceptable sides
  // but would need 1.6 billion bytes.
  const CreateCase cases[] = {
      {1, 1, 24, true, 4},         {3, 2, 24, true, 12},     {5, 1, 32, true, 20},
      {3, 1, 40, true, 16},        {0, 10, 32, false, 0},    {10, -1, 32, false, 0},
      {32767, 1, 24, true, 98304}, {32768, 1, 24, false, 0}, {20000, 20000, 32, false, 0},
      {4, 4, 16, false, 0},
  };
  for (const auto& c : cases) {
    RasterPtr r(NewRaster(c.w, c.h, c.bpp));
    EXPECT_EQ(r != nullptr, c.ok) << c.w << "x" << c.h << "@" << c.bpp;
    if (!r) continue;
    EXPECT_EQ(r->rowBytes, c.rowBytes);
    for (int i = 0; i < r->rowBytes * r->height; ++i) ASSERT_EQ(r->bits[i], 0);
  }
}

TEST(RasterCreate, RowsAreBottomUp) {
  RasterPtr r(NewRGBAPic(2, 3));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row(2), r->bits);                    // bottom row first in memory
  EXPECT_EQ(r->row(0), r->bits + 2 * r->rowBytes);  // top row last
  BitmapDescription d;
  ASSERT_TRUE(zgdi_GetObject(r.get(), &d));
  EXPECT_EQ(d.width, 2);
  EXPECT_EQ(d.height, 3);
  EXPECT_EQ(d.bitsPixel, 32);
  EXPECT_EQ(d.bits, r->bits);
}

TEST(RasterCreate, BackupAndAlphaFromBmp) {
  RasterPtr rgb(NewRGBPic(2, 1));
  rgb->pixel(1, 0)[2] = 200;
  RasterPtr rgba(CreateAlphaDIBFromBmp(rgb.get()));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->pixel(1, 0)[2], 200);
  EXPECT_EQ(rgba->pixel(0, 0)[3], 255);
  EXPECT_EQ(CreateAlphaDIBFromBmp(rgba.get()), nullptr);
  RasterPtr copy(BackupDIB(rgba.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->pixel(1, 0)[2], 200);
  RasterPtr mask(nullptr);
  EffectMaskPtr m(NewEffectMask(3, 2, 0xFF));
  ASSERT_TRUE(m);
  m->row(0)[2] = 9;
  EffectMaskPtr mc(BackupAlphaBitmap(m.get()));
  // Mask rows carry no padding at width 3: row 0 of 2 starts at byte 3.
  EXPECT_EQ(mc->coverage()[1 * 3 + 2], 9);  // top row stored last
}
