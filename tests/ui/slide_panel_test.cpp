/*
 * Drives a slide panel through clicks, timer ticks, tab drags and a modal loop, with the fixture's
 * fake timers, clock, sound and router in place of the window system. A click on the strip starts
 * the slide and its timer; the ticks then move the progress between 0 and 128 until the panel is
 * open or closed. Expand and Collapse run the same slide but finish it before they return. Points
 * passed to the handlers are window coordinates, while a child's rectangle counts from the body's
 * corner.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/buttons.h"
#include "ui/slide_panel.h"

using namespace ui;
using uitest::At;
using uitest::Rgb;
using uitest::Solid;

namespace {

constexpr uint32_t kBody = 0x3060C0;  // colour word: red 0xC0, green 0x60, blue 0x30

class SlidePanelTest : public uitest::UiTest {
 protected:
  imaging::RasterPtr tab{Solid(20, 10, 0xFF00FF00)};
  imaging::RasterPtr face{Solid(20, 20, 0xFFFF0000)};
  ImageButton* button = nullptr;

  // Body 200 x 100 at (100, 100), strip 12 along the top.
  std::unique_ptr<SlidePanel> Panel(bool closed, int edge = kStripTop) {
    auto p = std::make_unique<SlidePanel>(base::Point{100, 100}, closed, edge, 200, 100, 12, kBody);
    p->SetTab(tab.get(), {100, 80});
    button = new ImageButton(5, {50, 40, 70, 60}, face.get(), nullptr, nullptr, "", true);
    // This array dies when Panel returns, so the panel has to take over the pointers and not the
    // array.
    Control* kids[] = {button};
    p->SetChildren(kids, 1);
    return p;
  }
  // Runs timer 120 until the slide ends; the progress after every tick.
  static std::vector<int> Ticks(SlidePanel& p) {
    std::vector<int> seen;
    // The limit of 20 keeps a slide that never ends from hanging the test; a full one takes 9
    // ticks.
    for (int i = 0; i < 20 && p.state == kSliding; ++i) {
      EXPECT_EQ(p.OnTimer(nullptr, kSlideTimer, 0), 1);
      seen.push_back(p.progress());
    }
    return seen;
  }
  static uint32_t PaintedAt(SlidePanel& p, int x, int y) {
    imaging::RasterPtr target(imaging::NewRGBPic(400, 300));
    // Painting at the panel's own corner keeps x and y in window coordinates. Rgb gives red in the
    // high byte, so kBody reads as 0xC06030.
    p.Paint(target.get(), {p.bounds.left, p.bounds.top}, {0, 0, 400, 300});
    return Rgb(target.get(), x, y);
  }
};

TEST_F(SlidePanelTest, ClickOnTheStripSlidesOpenInNineStepsAndBackClosed) {
  auto p = Panel(true);
  EXPECT_EQ(p->bounds, (base::Rect{100, 80, 300, 112}));  // strip and tab
  ASSERT_EQ(p->OnLButtonDown(nullptr, 0, At(200, 105)), 1);
  EXPECT_EQ(p->state, kSliding);
  EXPECT_EQ(timers.set.back(), (std::pair<int, int>{kSlideTimer, kSlideStepMs}));
  EXPECT_EQ(sound.played.back().first, kSlideSound);
  // A second click while sliding is ignored.
  EXPECT_EQ(p->OnLButtonDown(nullptr, 0, At(200, 105)), 0);
  // Steps of 15 reach 120 after eight ticks; the ninth would give 135 and is cut to 128. On the
  // way back, 8 - 15 is cut to 0.
  EXPECT_EQ(Ticks(*p), (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120, 128}));
  EXPECT_EQ(p->state, kSlideOpen);
  EXPECT_EQ(timers.killed.back(), kSlideTimer);
  // The shadow adds 5 pixels left, right and below the body of 100 to 300 by 100 to 200; the tab's
  // top sets the 80.
  EXPECT_EQ(p->bounds, (base::Rect{95, 80, 305, 205}));  // the body with its shadow, the tab
  EXPECT_EQ(PaintedAt(*p, 250, 180), 0xC06030u);

  p->OnLButtonUp(nullptr, 0, At(200, 105));
  ASSERT_EQ(p->OnLButtonDown(nullptr, 0, At(200, 105)), 1);  // the open strip closes it
  EXPECT_EQ(Ticks(*p), (std::vector<int>{113, 98, 83, 68, 53, 38, 23, 8, 0}));
  EXPECT_EQ(p->state, kSlideClosed);
  EXPECT_NE(PaintedAt(*p, 250, 180), 0xC06030u);  // only the strip shows
}

TEST_F(SlidePanelTest, ChildrenHearNothingWhileClosedOrSliding) {
  auto p = Panel(true);
  // The button lies at body + (50, 40) = (150, 140).
  EXPECT_EQ(p->OnLButtonDown(nullptr, 0, At(160, 150)), 0);
  EXPECT_EQ(button->look(), kLookNormal);
  p->OnLButtonDown(nullptr, 0, At(200, 105));
  EXPECT_EQ(p->OnLButtonDown(nullptr, 0, At(160, 150)), 0);
  EXPECT_EQ(p->OnMouseMove(nullptr, 0, At(160, 150)), 0);
  Ticks(*p);
  ASSERT_EQ(p->OnLButtonDown(nullptr, 0, At(160, 150)), 1);
  EXPECT_EQ(button->look(), kLookPressed);
  p->OnLButtonUp(nullptr, 0, At(160, 150));
  EXPECT_EQ(router.events, (std::vector<uitest::Event>{{5, 0}}));
  base::Rect window;
  button->GetWindowBounds(&window);
  EXPECT_EQ(window, (base::Rect{150, 140, 170, 160}));
}

TEST_F(SlidePanelTest, TabDragMovesBodyStripAndChildrenAndStopsWhereReleased) {
  auto p = Panel(false);
  ASSERT_EQ(p->OnLButtonDown(nullptr, 0, At(105, 85)), 1);
  EXPECT_TRUE(p->dragging());
  p->OnMouseMove(nullptr, 0, At(125, 95));
  p->OnMouseMove(nullptr, 0, At(135, 125));
  EXPECT_EQ(p->OnLButtonUp(nullptr, 0, At(145, 135)), 1);
  EXPECT_FALSE(p->dragging());
  EXPECT_FALSE(CaptureService::Instance().Held());
  p->OnMouseMove(nullptr, 0, At(300, 300));  // after the release nothing moves
  // The press at (105, 85) and the release at (145, 135) differ by (40, 50), so the release
  // position counts and not just the last move.
  EXPECT_EQ(p->bodyPosition(), (base::Point{140, 150}));
  EXPECT_EQ(p->StripRect(), (base::Rect{140, 150, 340, 162}));
  base::Rect window;
  button->GetWindowBounds(&window);
  EXPECT_EQ(window, (base::Rect{190, 190, 210, 210}));
  EXPECT_EQ(PaintedAt(*p, 200, 200), 0xFF0000u);
  EXPECT_FALSE(screen.recomposed.empty());
}

TEST_F(SlidePanelTest, ExpandAndCollapseSlideAtOnceWhilePumpingMessages) {
  auto p = Panel(true, kStripRight);
  int pumped = 0;
  bool busyInside = false;
  SetModalLoop([&](const std::function<bool()>& keepRunning) {
    while (keepRunning()) {
      ++pumped;
      busyInside = SlideBusy();
      // The slide is timed by this clock, so the loop must advance it or the slide would not get
      // on.
      clock.now += 10;  // three messages per step
    }
    return true;
  });
  p->Expand();
  EXPECT_EQ(p->state, kSlideOpen);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(SlideBusy());
  EXPECT_EQ(pumped, 9 * 3);  // 9 steps, 30 ms apart
  p->Expand();  // already open: nothing
  EXPECT_EQ(p->state, kSlideOpen);
  p->Collapse();
  EXPECT_EQ(p->state, kSlideClosed);
  // The loop holds references to locals of this test, so it has to be removed before they go.
  SetModalLoop(nullptr);
  p->Expand();  // without a loop the slide completes at once
  EXPECT_EQ(p->state, kSlideOpen);
  EXPECT_EQ(timers.killed.back(), kSlideTimer);
}

TEST_F(SlidePanelTest, EmptyBodyPaintsOnlyItsTabAndNeverSlides) {
  SlidePanel p({100, 100}, true, kStripTop, 0, 100, 12, kBody);
  p.SetTab(tab.get(), {100, 80});
  EXPECT_EQ(p.bounds, (base::Rect{100, 80, 120, 90}));
  // A body of width 0 has no strip to press, though the point lies where one would start.
  EXPECT_EQ(p.OnLButtonDown(nullptr, 0, At(100, 105)), 0);
  p.Expand();
  EXPECT_EQ(p.state, kSlideClosed);
  EXPECT_EQ(PaintedAt(p, 110, 85), 0x00FF00u);
}

}  // namespace
