/*
 * Renders and measures text, then checks the result by where its ink lies and not by comparing
 * exact pictures. One helper renders into a coverage buffer with one byte per pixel and another
 * reduces that buffer to a bounding box and counts. Tolerances of a few pixels leave room for
 * differences in glyph shapes. Further tests check the coloured rasters and masks against the
 * measured text size, and that impossible requests are refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/effect_mask.h"
#include "imaging/text/text_alpha.h"

using namespace text;

namespace {

// The start values are beyond any pixel, so the first one sets all four edges. Without ink, bottom
// stays -1 below top and Rows gives 0.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  int pixels = 0, partial = 0;
  int Rows() const { return bottom < top ? 0 : bottom - top + 1; }
};

Ink Measure(const std::vector<uint8_t>& cov, int w, int h) {
  Ink ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t a = cov[static_cast<size_t>(y) * w + x];
      // Partial pixels are counted before the threshold, so faint edges count here even though
      // they do not widen the box.
      if (a > 0 && a < 255) ++ink.partial;
      // Only pixels with at least half coverage count as ink.
      if (a < 128) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

Ink Render(const std::string& text, int w, int h, int size, int flags, bool aa = true) {
  std::vector<uint8_t> cov(static_cast<size_t>(w) * h);
  FontDescription font;
  font.size = size;
  EXPECT_TRUE(RenderTextCoverage(text, w, h, font, flags, aa, cov.data()));
  return Measure(cov, w, h);
}

FontDescription Font(int size, int weight = 400) {
  FontDescription f;
  f.size = size;
  f.weight = weight;
  return f;
}

TEST(TextMetrics, ArialHasArialWidthsAndChineseIsFullWidth) {
  // Advance widths of Arial in thousandths of an em: "Hello World" = 5167.
  TextExtent latin = MeasureText("Hello World", Font(100));
  // 5167 thousandths at size 100 are 516.7 pixels.
  EXPECT_NEAR(latin.width, 517, 6);
  // Chinese characters come from the CJK fallback: one em each, not boxes.
  TextExtent chinese = MeasureText("中文字体测试一二三四", Font(20));
  // Ten characters of 20 pixels each make 200.
  EXPECT_NEAR(chinese.width, 200, 10);
  TextExtent mixed = MeasureText("Hello World中文字体测试一二三四", Font(20));
  // The Latin part was measured at size 100, so a fifth of it is its width at size 20: about 103 +
  // 200 = 303.
  EXPECT_NEAR(mixed.width, latin.width / 5 + chinese.width, 6);
  int line = LineHeight(Font(20));
  EXPECT_GE(line, 20);
  EXPECT_LE(line, 32);
  TextExtent two = MeasureText("one\rtwo", Font(20));
  // The carriage return starts a second line; two pixels are allowed for rounding.
  EXPECT_GE(two.height, 2 * line - 2);
  EXPECT_EQ(MeasureText("", Font(20)).width, 0);
  EXPECT_GT(MeasureText("Bold", Font(30, 800)).width, MeasureText("Bold", Font(30)).width);
}

TEST(TextRender, AntiAliasingSwitch) {
  Ink sharp = Render("Sharp 文字", 160, 30, 18, 0, false);
  Ink smooth = Render("Sharp 文字", 160, 30, 18, 0, true);
  // Without smoothing a pixel is either 0 or 255, so none may be partial.
  EXPECT_EQ(sharp.partial, 0);
  EXPECT_GT(sharp.pixels, 50);
  EXPECT_GT(smooth.partial, 50);
}

TEST(TextRender, LayoutFlags) {
  const int w = 200, h = 60;
  Ink left = Render("Abc", w, h, 16, 0);
  EXPECT_LT(left.left, 4);
  EXPECT_LT(left.top, 10);

  Ink centred = Render("Abc", w, h, 16, kTextCentre);
  // Compares the empty columns on both sides: ink in columns 85 to 114 of 200 leaves 85 left and
  // 199 - 114 = 85 right.
  EXPECT_NEAR(centred.left, w - 1 - centred.right, 3);

  Ink both = Render("Abc", w, h, 16, kTextSingleLine | kTextVCentre | kTextCentre);
  EXPECT_NEAR(both.left, w - 1 - both.right, 3);
  // Looser than across, because the line keeps room for descenders that "Abc" does not have.
  EXPECT_NEAR(both.top, h - 1 - both.bottom, 6);

  // Single line: the carriage return does not start a new line.
  Ink single = Render("Top\rBottom", w, h, 16, kTextSingleLine);
  Ink multi = Render("Top\rBottom", w, h, 16, 0);
  EXPECT_LT(single.Rows(), 20);
  EXPECT_GT(multi.Rows(), 25);
}

TEST(TextRender, WordWrapOfMixedChineseAndLatin) {
  const std::string text = "Photo frames 相框与照片墙 wallpaper 桌面墙纸设置完成";
  const int w = 120, h = 120;
  Ink unwrapped = Render(text, w, h, 14, 0);
  Ink wrapped = Render(text, w, h, 14, kTextWordWrap);
  EXPECT_LT(unwrapped.Rows(), 20);   // one line, cut at the right edge
  EXPECT_GT(wrapped.Rows(), 40);     // three lines or more
  EXPECT_LE(wrapped.right, w - 1);
  TextExtent e = MeasureWrappedText(text, w, Font(14));
  EXPECT_LE(e.width, w);
  // At least three lines, with one pixel of slack for each.
  EXPECT_GE(e.height, 3 * LineHeight(Font(14)) - 3);
  // A Chinese run wraps between characters even without spaces.
  TextExtent cjk = MeasureWrappedText("这是一个没有空格的很长的中文句子", 60, Font(14));
  EXPECT_LE(cjk.width, 60);
  EXPECT_GE(cjk.height, 3 * LineHeight(Font(14)) - 3);
}

TEST(TextRender, ColouredRasterAndMask) {
  imaging::RasterPtr r(TextToALPHAAntiA("Xy 文", 60, 20, Font(14), 0x3366CC, 0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bitsPerPixel, 32);
  EXPECT_EQ(r->width, 60);
  int opaque = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const uint8_t* p = r->pixel(x, y);
      // The colour is asserted for transparent pixels too; only the alpha byte tells text from
      // background. ASSERT stops at the first wrong one of the 1200 pixels.
      ASSERT_EQ(p[0], 0x33);  // blue byte from bits 16-23
      ASSERT_EQ(p[1], 0x66);
      ASSERT_EQ(p[2], 0xCC);  // red byte from bits 0-7
      opaque += p[3] == 255;
    }
  EXPECT_GT(opaque, 10);

  // This call takes no size: the mask is as large as the measured text.
  imaging::EffectMaskPtr mask(Nu_TextToALPHA("全部分类:", Font(14), 0x00FF00));
  ASSERT_TRUE(mask);
  TextExtent e = MeasureText("全部分类:", Font(14));
  EXPECT_EQ(mask->width, e.width);
  EXPECT_EQ(mask->height, e.height);
  EXPECT_EQ(mask->colour, 0x00FF00u);
  imaging::RasterPtr fitted(TextToALPHA2("one\rtwo lines", Font(14), 0));
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->width, MeasureText("one\rtwo lines", Font(14)).width);
}

TEST(TextRender, ImpossibleSizesAreRefused) {
  // Room for 4 by 4 pixels only, so the larger sizes below must be refused before anything is
  // written.
  std::vector<uint8_t> cov(16);
  struct Case {
    // Covers zero and negative sides, one overlong side with a small area, and an area of 400
    // million pixels.
    int w, h;
  } cases[] = {{0, 4}, {4, 0}, {-3, 4}, {40000, 1}, {20000, 20000}};
  for (const Case& c : cases) {
    EXPECT_FALSE(RenderTextCoverage("x", c.w, c.h, Font(12), 0, true, cov.data()));
    EXPECT_EQ(TextToALPHA("x", c.w, c.h, Font(12), 0, 0), nullptr);
  }
  // The size is valid here, so the refusal comes from the missing buffer alone.
  EXPECT_FALSE(RenderTextCoverage("x", 4, 4, Font(12), 0, true, nullptr));
  EXPECT_EQ(Nu_TextToALPHA("", Font(12), 0), nullptr);
}

}  // namespace
