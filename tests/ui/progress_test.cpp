/*
 * Follows the progress bar from its placement on the screen to the spans it redraws and the pixels
 * it paints. SetUp takes the screen rectangle and the two skins, Show makes the bar visible, and
 * Set changes the percentage and recomposes what differs. Paint then shows the done image up to
 * that percentage and the remaining image after it. Red and blue skins make the two parts easy to
 * tell apart.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/progress.h"

using namespace ui;
using base::Point;
using base::Rect;
using base::Size;
using uitest::Rgb;
using uitest::Solid;

namespace {

class ProgressTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Enlarged before bar.SetUp reads it.
    screen.screen = {0, 0, 1280, 1024};
    skins.Set(Skin::kProgressDone, Solid(200, 24, 0xFFFF0000));
    skins.Set(Skin::kProgressRemaining, Solid(200, 24, 0xFF0000FF));
    bar.SetUp(screen.screen, skins);
  }
  SkinSet skins;
  ProgressDisplay bar;
};

TEST_F(ProgressTest, BarSitsCentredAboveTheBottomEdge) {
  // Centred: (1280 - 200) / 2 = 540. The 24 high bar ends 24 above the bottom edge, at 1000.
  EXPECT_EQ(bar.bar(), (Rect{540, 976, 740, 1000}));
  EXPECT_FALSE(bar.shown());
}

TEST_F(ProgressTest, OnlyTheChangedSpanIsRecomposed) {
  bar.Show(true);
  EXPECT_TRUE(screen.recomposed.empty());
  bar.Set(0);  // first update after showing: the whole bar
  bar.Set(25);
  bar.Set(25);  // same percentage: nothing
  bar.Set(10);
  bar.Set(250);  // clamped
  // One percent is 2 pixels of the 200 wide bar. From 25 to 10 the edge moves from 590 back to
  // 560, so that span alone is redrawn; 250 counts as 100 and fills up to 740.
  EXPECT_EQ(screen.recomposed, (std::vector<Rect>{{540, 976, 740, 1000},
                                                  {540, 976, 590, 1000},
                                                  {560, 976, 590, 1000},
                                                  {560, 976, 740, 1000}}));
  EXPECT_EQ(bar.percent(), 100);
  bar.Show(false);
  EXPECT_EQ(screen.recomposed.back(), (Rect{540, 976, 740, 1000}));
  EXPECT_FALSE(bar.shown());
}

TEST_F(ProgressTest, PaintRevealsTheDoneImageFromTheLeft) {
  imaging::RasterPtr target(imaging::NewRGBPic(1280, 1024));
  const Rect all{0, 0, 1280, 1024};
  bar.Paint(target.get(), all);
  EXPECT_EQ(Rgb(target.get(), 600, 980), 0u);  // hidden: nothing drawn
  bar.Show(true);
  struct Case {
    int percent;
    int x;
    uint32_t rgb;
  } cases[] = {
      {0, 540, 92},  {0, 739, 92},                     // all remaining, blue at 92
      {100, 540, 192u << 16}, {100, 739, 192u << 16},  // all done, red at 192
      {50, 639, 192u << 16},  {50, 640, 92},
  };
  for (const Case& c : cases) {
    // A fresh black target per case, because the skins are blended: full red arrives as 192, and
    // earlier pixels would show through.
    imaging::RasterPtr t(imaging::NewRGBPic(1280, 1024));
    bar.Set(c.percent);
    bar.Paint(t.get(), all);
    uint32_t got = Rgb(t.get(), c.x, 990);
    // A tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(got >> 16), static_cast<int>(c.rgb >> 16), 1) << c.percent << "@" << c.x;
    EXPECT_NEAR(static_cast<int>(got & 255), static_cast<int>(c.rgb & 255), 1) << c.percent << "@" << c.x;
    EXPECT_EQ(Rgb(t.get(), c.x, 1000), 0u);  // below the bar
  }
  imaging::RasterPtr clipped(imaging::NewRGBPic(1280, 1024));
  bar.Paint(clipped.get(), {0, 0, 600, 1024});
  // Inside the bar at 540 to 740, but right of the clip, which ends at 600.
  EXPECT_EQ(Rgb(clipped.get(), 610, 990), 0u);
}

TEST_F(ProgressTest, MissingImagesLeaveTheirPartUndrawn) {
  skins.Set(Skin::kProgressRemaining, nullptr);
  bar.SetUp(screen.screen, skins);
  bar.Show(true);
  bar.Set(50);
  imaging::RasterPtr t(imaging::NewRGBPic(1280, 1024));
  bar.Paint(t.get(), {0, 0, 1280, 1024});
  // At 50 the done part ends at 640, so x = 560 is painted. The part from 640 on has no image and
  // stays black.
  EXPECT_NE(Rgb(t.get(), 560, 990), 0u);
  EXPECT_EQ(Rgb(t.get(), 700, 990), 0u);
}

TEST_F(ProgressTest, ProgressMessageRepliesBeforeDrawing) {
  std::vector<std::string> log;
  // The screen and the reply write to the same list, which is what makes their order testable.
  screen.log = &log;
  struct Recorder : MessageReply {
    std::vector<std::string>* log;
    void Reply() override { log->push_back("reply"); }
  } reply;
  reply.log = &log;
  bar.Show(true);
  bar.OnProgressMessage(40, &reply);
  EXPECT_EQ(log, (std::vector<std::string>{"reply", "recompose"}));
  EXPECT_EQ(bar.percent(), 40);
}

}  // namespace
