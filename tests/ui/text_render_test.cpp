/*
 * Checks text measuring, rendering with and without smoothing, drawing into a raster, and
 * shortening. A carriage return separates lines in the measuring functions. Glyph shapes depend on
 * the font, so the tests compare widths with each other and classify pixels instead of expecting a
 * fixed picture.
 */
#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "tests/ui/fakes.h"
#include "ui/text_render.h"

using namespace ui;
using uitest::Rgb;

namespace {

class TextRenderTest : public uitest::UiTest {};

TEST_F(TextRenderTest, LineMeasures) {
  text::FontDescription f = ToolkitFont(14);
  int one = MeasureTextExtent("one", f).width;
  int longer = MeasureTextExtent("a longer 中文 line", f).width;
  EXPECT_EQ(MultiLineWidth("one\ra longer 中文 line\rtwo", f), longer);
  EXPECT_EQ(MultiLineWidth("one", f), one);
  EXPECT_EQ(LastLineWidth("a longer 中文 line\rone", f), one);
  // A trailing return starts an empty last line, which has width 0.
  EXPECT_EQ(LastLineWidth("one\r", f), 0);
  EXPECT_EQ(LastLineWidth("one", f), one);
  EXPECT_EQ(MultiLineHeight("a\rb\rc", 17), 51);
  // Empty text still counts as one line.
  EXPECT_EQ(MultiLineHeight("", 17), 17);
}

TEST_F(TextRenderTest, FontSmoothingChoosesTheRenderer) {
  for (bool smooth : {false, true}) {
    settings.smoothing = smooth;
    imaging::RasterPtr r(RenderText("Smooth 平滑", 120, 24, ToolkitFont(14), 0, 0));
    ASSERT_TRUE(r);
    int partial = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 120; ++x) partial += r->pixel(x, y)[3] > 0 && r->pixel(x, y)[3] < 255;
    // Smoothed glyphs have edge pixels of partial alpha; sharp ones have only 0 and 255.
    EXPECT_EQ(partial > 0, smooth);
  }
}

TEST_F(TextRenderTest, DrawIntoRasterMixesOnlyInsideTheClip) {
  settings.smoothing = false;
  imaging::RasterPtr target(imaging::NewRGBPic(100, 30));
  imaging::BlockSet(target.get(), 0, 0, 100, 30, 0xFF204060);
  DrawTextIntoRaster(target.get(), 2, 2, "MMMM 文字", ToolkitFont(18), 0x0000FF, {0, 0, 30, 30});
  int red = 0, other = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      uint32_t c = Rgb(target.get(), x, y);
      // The text colour 0x0000FF holds red in its low byte, while Rgb returns red in the high one.
      if (c == 0xFF0000u) {
        ++red;
        EXPECT_LT(x, 30);
      } else if (c != 0x204060u) {
        ++other;
      }
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(other, 0);  // sharp text: only background or the colour

  imaging::RasterPtr rgba(imaging::NewRGBAPic(10, 10));
  DrawTextIntoRaster(rgba.get(), 0, 0, "x", ToolkitFont(12), 0, {0, 0, 10, 10});  // 24-bit only
  EXPECT_EQ(rgba->pixel(2, 5)[3], 0);
}

TEST(LimitText, CutsOnCharacterBoundaries) {
  EXPECT_EQ(LimitText("abc", 5), "abc");
  EXPECT_EQ(LimitText("abcdef", 3), "abc");
  // The limit counts bytes: 2 would split the character after a, so it is dropped whole; 4 holds a
  // and its three bytes.
  EXPECT_EQ(LimitText("a中文", 2), "a");  // 中 is three bytes
  EXPECT_EQ(LimitText("a中文", 4), "a中");
}

}  // namespace
