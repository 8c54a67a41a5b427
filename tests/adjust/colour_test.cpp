/*
 * Checks the colour conversions and the raster adjustments against values worked out by hand. The
 * conversion tests use colour words with red in the low byte, while the raster tests use pixel
 * words written in the order blue, green, red, alpha. The raster tests write into a separate
 * destination; where untouched pixels matter, it is filled beforehand with bytes that a stray
 * write would change.
 */
#include <gtest/gtest.h>

#include "adjust/colour_adjust.h"
#include "adjust/colour_space.h"
#include "tests/adjust/fixtures.h"

using fx::Get;
using fx::Word;

namespace {

// Red is the low byte: Rgb(255, 0, 0) is 0x0000FF and Rgb(0, 0, 255) is 0xFF0000, the reverse of
// the pixel words from Word.
uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | g << 8 | b << 16; }

// Hue is in degrees, lightness and saturation in thousandths. Grey 128 has lightness 128 x 1000 /
// 255 = 501.96, rounded to 502. A negative hue gets 360 added after the division has truncated
// towards zero, so -2 becomes 358.
TEST(ColourSpace, KnownConversions) {
  struct Case {
    uint32_t colour;
    adjust::Hls hls;
  } cases[] = {
      {Rgb(255, 0, 0), {0, 500, 1000}},   {Rgb(128, 128, 128), {0, 502, 0}},
      {Rgb(0, 255, 0), {120, 500, 1000}}, {Rgb(0, 0, 255), {240, 500, 1000}},
      {Rgb(255, 0, 1), {0, 500, 1000}},  // (-1 x 60 - 127) / 255 truncates to 0
      {Rgb(255, 0, 10), {358, 500, 1000}},  // (-10 x 60 - 127) / 255 = -2
      {Rgb(0, 0, 0), {0, 0, 0}},          {Rgb(255, 255, 255), {0, 1000, 0}},
  };
  for (const auto& c : cases) {
    const adjust::Hls h = adjust::RgbToHls(c.colour);
    EXPECT_EQ(h.hue, c.hls.hue) << std::hex << c.colour;
    EXPECT_EQ(h.lightness, c.hls.lightness) << std::hex << c.colour;
    EXPECT_EQ(h.saturation, c.hls.saturation) << std::hex << c.colour;
  }
  EXPECT_EQ(adjust::HlsToRgb(0, 500, 1000), Rgb(255, 0, 0));
  // Full lightness is white whatever the hue and saturation.
  for (int h : {0, 77, 359})
    for (int s : {0, 1, 500, 1000}) EXPECT_EQ(adjust::HlsToRgb(h, 1000, s), Rgb(255, 255, 255));
  // Hue 270 lies halfway between blue (240) and magenta (300), so red is half of 255, rounded up
  // to 128.
  EXPECT_EQ(adjust::HlsToRgb(-90, 500, 1000), Rgb(128, 0, 255));
  EXPECT_EQ(adjust::HlsToRgb(-90, 500, 1000), adjust::HlsToRgb(270, 500, 1000));
  EXPECT_EQ(adjust::HueRamp(0, 600, 360), 0);  // 360 stays 360: the last segment
  // 390 is over 360 and wraps to 30, halfway up the first 60-degree segment: 600 x 30 / 60 = 300.
  EXPECT_EQ(adjust::HueRamp(0, 600, 390), 300);
}

TEST(ColourSpace, RoundTripKeepsSaturatedPrimariesAndGreys) {
  // Channels of 0 and 255 alone give lightness 0, 500 or 1000, so rounding to thousandths cannot
  // shift the colour on the way back.
  for (uint32_t c : {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 0),
                     Rgb(255, 255, 255)}) {
    const adjust::Hls h = adjust::RgbToHls(c);
    EXPECT_EQ(adjust::HlsToRgb(h.hue, h.lightness, h.saturation), c) << std::hex << c;
  }
}

// With +100 the 200 would be 300 and stops at 255; with -100 the 0 and the 10 stop at 0. Alpha
// takes no part in the shift.
TEST(ColourAdjust, BrightnessClampsEachChannel) {
  imaging::RasterPtr s = fx::Uniform(1, 1, Word(0, 10, 200, 255));
  imaging::RasterPtr d = fx::Uniform(1, 1, 0);
  ASSERT_TRUE(adjust::AdjustBrightness(s.get(), d.get(), 100));
  EXPECT_EQ(Get(d.get(), 0, 0), Word(100, 110, 255, 255));
  ASSERT_TRUE(adjust::AdjustBrightness(s.get(), d.get(), -100));
  EXPECT_EQ(Get(d.get(), 0, 0), Word(0, 0, 100, 255));
}

TEST(ColourAdjust, TransparentPixelsKeepTheirDestinationBytes) {
  using Op = bool (*)(const imaging::Raster*, imaging::Raster*);
  // Lambdas without captures convert to plain function pointers, so operations with different
  // amounts can share one loop.
  const Op ops[] = {
      [](const imaging::Raster* s, imaging::Raster* d) {
        return adjust::AdjustBrightness(s, d, 50);
      },
      [](const imaging::Raster* s, imaging::Raster* d) {
        return adjust::AdjustRgb(s, d, 50, -50, 9);
      },
      [](const imaging::Raster* s, imaging::Raster* d) { return adjust::AdjustContrast(s, d, 20); },
      [](const imaging::Raster* s, imaging::Raster* d) {
        return adjust::AdjustHls(s, d, 90, 100, 100);
      },
  };
  imaging::RasterPtr s(imaging::NewRGBAPic(3, 1));
  // Alpha 0 but with colour bytes, so that copying this pixel would show up as clearly as
  // adjusting it.
  fx::Set(s.get(), 0, 0, Word(10, 20, 30, 0));
  fx::Set(s.get(), 1, 0, Word(100, 120, 140, 200));
  fx::Set(s.get(), 2, 0, Word(50, 60, 70, 255));
  for (Op op : ops) {
    imaging::RasterPtr d = fx::Uniform(3, 1, Word(1, 2, 3, 4));
    ASSERT_TRUE(op(s.get(), d.get()));
    EXPECT_EQ(Get(d.get(), 0, 0), Word(1, 2, 3, 4));
    EXPECT_NE(Get(d.get(), 1, 0), Word(1, 2, 3, 4));
    // A pixel that is partly transparent is adjusted like an opaque one and hands its own alpha to
    // the destination.
    EXPECT_EQ(fx::Ch(Get(d.get(), 1, 0), 3), 200);
  }
}

TEST(ColourAdjust, NegativeHueShiftWraps) {
  imaging::RasterPtr s = fx::Uniform(2, 1, Word(0, 0, 255, 255));
  imaging::RasterPtr d = fx::Uniform(2, 1, 0);
  ASSERT_TRUE(adjust::AdjustHls(s.get(), d.get(), -90, 0, 0));
  // Red has hue 0, and -90 wraps to 270: red 128, green 0, blue 255, here written blue first.
  EXPECT_EQ(Get(d.get(), 1, 0), Word(255, 0, 128, 255));
}

// A picture one row high with a pixel per word, so the word at index x is the pixel at (x, 0).
imaging::RasterPtr Picture(std::initializer_list<uint32_t> words) {
  imaging::RasterPtr r(imaging::NewRGBAPic(int(words.size()), 1));
  int x = 0;
  for (uint32_t w : words) fx::Set(r.get(), x++, 0, w);
  return r;
}

// Each case lacks a range that can be stretched. Narrowing red 100..150 by 100 would give 200..50,
// with the ends crossed. In the flat channel case blue is 5 in both pixels, and that one channel
// is enough to decline the whole picture. Pixels with alpha 0 do not count towards a range.
TEST(ColourAdjust, ContrastDeclinesAndWritesNothing) {
  struct Case {
    const char* name;
    imaging::RasterPtr picture;
    int amount;
  } cases[] = {
      {"single colour", fx::Uniform(3, 3, Word(10, 20, 30, 255)), 50},
      {"only 0 and 255", Picture({Word(0, 255, 0, 255), Word(255, 0, 255, 255)}), 30},
      {"red 100..150 narrowed by 100", Picture({Word(0, 0, 100, 255), Word(200, 200, 150, 255)}), -100},
      {"a flat channel", Picture({Word(5, 10, 90, 255), Word(5, 200, 150, 255)}), 10},
      {"no opaque pixel", Picture({Word(5, 10, 90, 0), Word(5, 200, 150, 0)}), 10},
  };
  for (auto& c : cases) {
    // Random content with a copy kept beside it: a single changed byte, even in a transparent
    // pixel, makes Difference report it.
    imaging::RasterPtr d = fx::RandomImage(c.picture->width, c.picture->height, 3);
    imaging::RasterPtr before = fx::Copy(d.get());
    EXPECT_FALSE(adjust::AdjustContrast(c.picture.get(), d.get(), c.amount)) << c.name;
    EXPECT_EQ(fx::Difference(d.get(), before.get()), "") << c.name;
  }
}

TEST(ColourAdjust, ContrastStretchesEachChannelsOwnRange) {
  // Red 100..150 widened by 10 becomes 90..160; green 0..100 becomes 0 (-10
  // clamped) .. 110; blue 50..60 becomes 40..70.
  imaging::RasterPtr s =
      Picture({Word(50, 0, 100, 255), Word(60, 100, 150, 255), Word(55, 50, 125, 255)});
  imaging::RasterPtr d(imaging::NewRGBAPic(3, 1));
  ASSERT_TRUE(adjust::AdjustContrast(s.get(), d.get(), 10));
  EXPECT_EQ(Get(d.get(), 0, 0), Word(40, 0, 90, 255));
  EXPECT_EQ(Get(d.get(), 1, 0), Word(70, 110, 160, 255));
  // The middle of each range stays in place: blue 40 + 5 x 30 / 10 = 55. Green 50 stays 50 because
  // the stretch runs from -10 to 110 and the clamp acts on the result; clamping the range first
  // would give 55.
  EXPECT_EQ(Get(d.get(), 2, 0), Word(55, 50, 125, 255));
}

TEST(ColourAdjust, BrightnessContrastPair) {
  imaging::RasterPtr s =
      Picture({Word(50, 0, 100, 255), Word(60, 100, 150, 255), Word(1, 2, 3, 0)});
  imaging::RasterPtr d = fx::Uniform(3, 1, Word(9, 9, 9, 9));
  ASSERT_TRUE(adjust::AdjustBrightnessContrast(s.get(), d.get(), 5, 10));
  // Contrast comes first: green 0 goes to -10, is clamped to 0 and then gets 5. The other order
  // would take 5 to -5 and end at 0.
  EXPECT_EQ(Get(d.get(), 0, 0), Word(45, 5, 95, 255));
  EXPECT_EQ(Get(d.get(), 2, 0), Word(9, 9, 9, 9));  // transparent: untouched
  // Declining contrast leaves brightness alone; contrast alone copies every byte.
  imaging::RasterPtr flat = fx::Uniform(2, 1, Word(10, 20, 30, 255));
  imaging::RasterPtr d2 = fx::Uniform(2, 1, 0);
  ASSERT_TRUE(adjust::AdjustBrightnessContrast(flat.get(), d2.get(), 7, -20));
  EXPECT_EQ(Get(d2.get(), 1, 0), Word(17, 27, 37, 255));
  imaging::RasterPtr d3 = fx::Uniform(3, 1, 0);
  ASSERT_TRUE(adjust::AdjustBrightnessContrast(s.get(), d3.get(), 0, 10));
  EXPECT_EQ(Get(d3.get(), 2, 0), Word(1, 2, 3, 0));  // plain copy includes transparent bytes
  // Both 0: nothing written unless the preview asks.
  imaging::RasterPtr d4 = fx::Uniform(3, 1, Word(9, 9, 9, 9));
  // Success is returned although nothing is written, so the result does not tell whether the
  // destination holds a picture.
  ASSERT_TRUE(adjust::AdjustBrightnessContrast(s.get(), d4.get(), 0, 0));
  EXPECT_EQ(Get(d4.get(), 0, 0), Word(9, 9, 9, 9));
  ASSERT_TRUE(adjust::AdjustBrightnessContrast(s.get(), d4.get(), 0, 0, true));
  EXPECT_EQ(Get(d4.get(), 0, 0), Word(50, 0, 100, 255));
}

}  // namespace
