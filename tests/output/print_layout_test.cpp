// The print preview's geometry: the page at a printer's resolution, the sheet
// on the screen, the picture's first place and keeping it on the sheet.
#include <gtest/gtest.h>

#include "output/print_layout.h"

using base::Rect;
using base::Size;
using namespace output;

namespace {

constexpr double kA4W = 595.2756, kA4H = 841.8898;  // points
constexpr double kLetterW = 612, kLetterH = 792;
const Rect kScreen{0, 0, 1024, 768};

TEST(PrintLayout, PageInPrinterPixels) {
  struct Case {
    double w, h;
    int dpiX, dpiY;
    PageSize page;
  } cases[] = {
      {kA4W, kA4H, 300, 300, {2480, 3508}},
      {kA4H, kA4W, 300, 300, {3508, 2480}},
      {kLetterW, kLetterH, 600, 600, {5100, 6600}},
      {kLetterW, kLetterH, 72, 72, {612, 792}},
      {kA4W, kA4H, 600, 300, {4961, 3508}},
      {kA4W, kA4H, 0, 300, {0, 0}},
  };
  for (const Case& c : cases) {
    PageSize page = PageForResolution(c.w, c.h, c.dpiX, c.dpiY);
    EXPECT_EQ(page.width, c.page.width) << c.w << " at " << c.dpiX;
    EXPECT_EQ(page.height, c.page.height) << c.h << " at " << c.dpiY;
  }
}

TEST(PrintLayout, SheetKeepsPageProportionsAndCentres) {
  for (bool landscape : {false, true}) {
    for (auto [w, h] : {std::pair{kA4W, kA4H}, std::pair{kLetterW, kLetterH}}) {
      PageSize page = landscape ? PageForResolution(h, w, 300, 300) : PageForResolution(w, h, 300, 300);
      Rect paper = PaperRect(kScreen, page);
      SCOPED_TRACE(testing::Message() << page.width << "x" << page.height);
      EXPECT_NEAR(double(paper.width()) / paper.height(), double(page.width) / page.height, 0.01);
      EXPECT_GE(paper.left, 5);
      EXPECT_GE(paper.top, 65);
      EXPECT_LE(paper.right, kScreen.right - 5);
      EXPECT_LE(paper.bottom, kScreen.bottom - 5);
      if (!landscape) {  // full height, centred across
        EXPECT_EQ(paper.top, 65);
        EXPECT_EQ(paper.bottom, 763);
        EXPECT_LE(std::abs(paper.left - (kScreen.right - paper.right)), 1);
      }
    }
  }
  // A page wider than the screen's free space fills the width and centres down.
  Rect wide = PaperRect(Rect{0, 0, 400, 768}, PageSize{3508, 2480});
  EXPECT_EQ(wide.left, 5);
  EXPECT_EQ(wide.right, 395);
  EXPECT_EQ(wide.height(), 2480 * 390 / 3508);
  EXPECT_EQ(wide.top, (768 - wide.height() - 70) / 2 + 65);
}

TEST(PrintLayout, FirstPlaceFillsTheLimitingSide) {
  const PageSize a4{2480, 3508};
  // A landscape picture on a portrait page: full width, centred vertically.
  Rect r = InitialPrintRect(Size{400, 300}, a4);
  EXPECT_EQ(r, Rect::Sized(0, (3508 - 1860) / 2, 2480, 1860));
  // A tall narrow picture: full height, centred across.
  r = InitialPrintRect(Size{100, 400}, a4);
  EXPECT_EQ(r, Rect::Sized((2480 - 877) / 2, 0, 877, 3508));
  // Portrait picture a little wider than the page's proportions: width limits.
  r = InitialPrintRect(Size{300, 400}, a4);
  EXPECT_EQ(r.width(), 2480);
  EXPECT_LT(r.height(), 3508);
  EXPECT_TRUE(InitialPrintRect(Size{0, 10}, a4).empty());
  EXPECT_TRUE(InitialPrintRect(Size{10, 10}, PageSize{}).empty());
}

TEST(PrintLayout, PageAndScreenRoundTrip) {
  const PageSize page{2480, 3508};
  const Rect paper = PaperRect(kScreen, page);
  const Rect printRect = Rect::Sized(248, 351, 1240, 1754);
  const Rect onScreen = PageToScreen(printRect, paper, page);
  EXPECT_EQ(onScreen.left, paper.left + paper.width() / 10);
  EXPECT_EQ(onScreen.top, paper.top + paper.height() / 10);
  const Rect back = ScreenToPage(onScreen, paper, page);
  // One screen pixel is about page.width / paper.width printer pixels.
  const int step = page.width / paper.width() + 1;
  EXPECT_NEAR(back.left, printRect.left, step);
  EXPECT_NEAR(back.right, printRect.right, step);
  EXPECT_NEAR(back.bottom, printRect.bottom, step);
}

TEST(PrintLayout, MovingAndResizingStaysOnTheSheet) {
  const Rect paper{100, 65, 600, 765};
  struct Case {
    Rect moved, kept;
  } cases[] = {
      {{50, 40, 150, 140}, {100, 65, 200, 165}},    // off at left and top: moved back
      {{550, 700, 650, 800}, {550, 700, 600, 765}},  // off at right and bottom: cut
      {{80, 100, 700, 200}, {100, 100, 600, 200}},   // wider than the sheet
      {{200, 200, 300, 300}, {200, 200, 300, 300}},  // inside: unchanged
      {{900, 900, 950, 950}, {599, 764, 600, 765}},  // far off: one pixel stays
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnPaper(c.moved, paper), c.kept);
}

TEST(PrintLayout, AnotherPrinterKeepsThePictureOnTheNewSheet) {
  const PageSize letterLandscape{3300, 2550}, a4{2480, 3508};
  const Rect oldPaper = PaperRect(kScreen, letterLandscape);
  const Rect newPaper = PaperRect(kScreen, a4);
  const Rect wide = InitialPrintRect(Size{800, 400}, letterLandscape);
  const Rect carried = CarryPrintRect(wide, oldPaper, letterLandscape, newPaper, a4);
  EXPECT_GE(carried.left, 0);
  EXPECT_GE(carried.top, 0);
  EXPECT_LE(carried.right, a4.width);
  EXPECT_LE(carried.bottom, a4.height);
  EXPECT_FALSE(carried.empty());
}

}  // namespace
