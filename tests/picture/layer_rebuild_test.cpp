/*
 * Checks how a layer's size number becomes pixel dimensions and how its source raster is drawn to
 * them. The size counts along the side LayerSizeMeasure picks; TargetSizes derives the plain and
 * the turned box from it, and RebuildFromSource needs both boxes together with the same angle. A
 * null result means no raster was made.
 */
#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "picture/layer_rebuild.h"

using namespace picture;

TEST(LayerRebuild, SizeMeasureFollowsProportions) {
  struct Case {
    int w, h;
    bool byWidth;
    int max;
  } cases[] = {
      {1600, 1200, false, 768},  // c = 1024 exactly: height-measured
      {1602, 1200, true, 1024},  {2000, 1000, true, 1024},
      {600, 800, false, 768},    {1, 1, false, 768},
  };
  // Measured by height, 1602 x 1200 would reach 1602 * 768 / 1200 = 1025 pixels of width, past
  // 1024, so its width is measured instead.
  for (const auto& c : cases) {
    SizeMeasure m = LayerSizeMeasure(c.w, c.h);
    EXPECT_EQ(m.byWidth, c.byWidth) << c.w << "x" << c.h;
    EXPECT_EQ(m.minimum, 50);
    EXPECT_EQ(m.maximum, c.max);
  }
}

TEST(LayerRebuild, TargetSizesUnrotatedAndRotated) {
  struct Case {
    int w, h, size, angle;
    TargetSize t;
  } cases[] = {
      {2000, 1000, 1000, 0, {1000, 500, 1000, 500}},
      {1600, 1200, 600, 0, {800, 600, 800, 600}},
      {1600, 1200, 600, 90, {800, 600, 600, 800}},
      {1600, 1200, 600, 180, {800, 600, 800, 600}},
      {100, 100, 100, 45, {100, 100, 141, 141}},
      {100, 100, 100, 360, {100, 100, 100, 100}},
  };
  // At 45 degrees the turned box is 100 * (cos 45 + sin 45) = 141.4, cut to 141; 360 degrees
  // counts as no turn.
  for (const auto& c : cases) {
    TargetSize t = TargetSizes(c.w, c.h, c.size, c.angle);
    EXPECT_EQ(t.width, c.t.width) << c.w << "x" << c.h << " @" << c.angle;
    EXPECT_EQ(t.height, c.t.height);
    EXPECT_EQ(t.rotatedWidth, c.t.rotatedWidth);
    EXPECT_EQ(t.rotatedHeight, c.t.rotatedHeight);
  }
}

TEST(LayerRebuild, RebuildGivesTargetKindAndSize) {
  imaging::RasterPtr src(imaging::NewRGBAPic(40, 30));
  imaging::BlockSet(src.get(), 0, 0, 40, 30, 0xFF336699);
  struct Case {
    int size, angle;
    bool alpha2;
  } cases[] = {{15, 0, false}, {60, 0, true}, {15, 90, false}, {60, 90, true}, {30, 0, false}};
  for (const auto& c : cases) {
    TargetSize t = TargetSizes(40, 30, c.size, c.angle);
    imaging::RasterPtr r(RebuildFromSource(src.get(), t, c.angle, c.alpha2));
    ASSERT_TRUE(r) << c.size << "@" << c.angle;
    EXPECT_EQ(r->bitsPerPixel, c.alpha2 ? 40 : 32);
    // Rotation by 90 degrees is exact: the result is the rotated target.
    EXPECT_EQ(r->width, t.rotatedWidth);
    EXPECT_EQ(r->height, t.rotatedHeight);
    const uint8_t* mid = r->pixel(r->width / 2, r->height / 2);
    EXPECT_EQ(mid[2], 0x33);
    EXPECT_EQ(mid[3], 0xFF);
  }
}

TEST(LayerRebuild, StopFlagEndsWithoutResult) {
  imaging::RasterPtr src(imaging::NewRGBAPic(400, 300));
  // The flag is set before the call, so the expected null comes from stopping and not from the
  // sizes, which are valid.
  imaging::CancelFlag stop{true};
  TargetSize t = TargetSizes(400, 300, 100, 30);
  EXPECT_EQ(RebuildFromSource(src.get(), t, 30, false, &stop), nullptr);
  EXPECT_EQ(RebuildFromSource(nullptr, t, 30, false), nullptr);
  EXPECT_EQ(RebuildFromSource(src.get(), TargetSize{}, 0, false), nullptr);
}
