/*
 * Drives the hint bubble from the first mouse move to its painted pixels. A control's second move
 * starts timer 12, the test calls HintTimerTick in place of the timer, and the bubble appears at
 * the position the fake screen reports. Results are read from CurrentHint, from the recorded
 * recompositions and from the timer fake. The bubble takes its size from the two background skins,
 * so these must be set before a hint is shown.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/buttons.h"
#include "ui/container.h"
#include "ui/hint.h"

using namespace ui;
using base::Point;
using base::Rect;
using base::Size;
using uitest::At;
using uitest::Rgb;
using uitest::Solid;

namespace {

class HintTest : public uitest::UiTest {
 protected:
  // The narrow skin of 240 x 170 explains the expected rectangles: a bubble at (15, 15) ends at
  // (255, 185). The base TearDown frees the skin set.
  void SetUp() override {
    UiTest::SetUp();
    Skins().Set(Skin::kHintNarrow, Solid(240, 170, 0xFFFFFFE0));
    Skins().Set(Skin::kHintWide, Solid(400, 170, 0xFFE0FFFF));
  }
  imaging::RasterPtr image{Solid(20, 10, 0xFF808080)};
  // Looks at the latest request only: timer 12 with 800 ms.
  bool TimerStarted() const {
    return !timers.set.empty() && timers.set.back() == std::pair<int, int>(12, 800);
  }
};

TEST_F(HintTest, SecondMoveStartsTheDelayAndTheTickShowsTheBubble) {
  ImageButton b(1, {10, 10, 30, 20}, image.get(), nullptr, nullptr, "打开照片", false);
  // The bubble is placed by this position, not by the mouse messages, which have reached x = 17 by
  // the time it shows.
  screen.pointer = {15, 15};
  b.OnMouseMove(nullptr, 0, At(15, 15));
  EXPECT_TRUE(timers.set.empty());  // the first move only clears the fresh entry
  b.OnMouseMove(nullptr, 0, At(16, 15));
  EXPECT_TRUE(TimerStarted());
  size_t starts = timers.set.size();
  b.OnMouseMove(nullptr, 0, At(17, 15));
  EXPECT_EQ(timers.set.size(), starts);  // already running for this button

  HintTimerTick();
  ASSERT_TRUE(HintShown());
  std::string text;
  CurrentHint()->GetText(&text);
  EXPECT_EQ(text, "打开照片");
  EXPECT_EQ(CurrentHint()->bounds, (Rect{15, 15, 255, 185}));
  ASSERT_FALSE(screen.recomposed.empty());
  EXPECT_EQ(screen.recomposed.back(), (Rect{15, 15, 255, 185}));

  HintTimerTick();  // same text already on screen: nothing new
  EXPECT_EQ(screen.recomposed.size(), 1u);

  b.OnMouseMove(nullptr, 0, At(100, 100));  // leaving hides it
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(timers.running12);
  // Hiding recomposes the area the bubble covered.
  EXPECT_EQ(screen.recomposed.back(), (Rect{15, 15, 255, 185}));
}

TEST_F(HintTest, PressHidesAndHintsCanBeSwitchedOff) {
  ImageButton b(1, {10, 10, 30, 20}, image.get(), nullptr, nullptr, "tip", false);
  b.OnMouseMove(nullptr, 0, At(15, 15));
  b.OnMouseMove(nullptr, 0, At(15, 15));
  HintTimerTick();
  ASSERT_TRUE(HintShown());
  b.OnLButtonDown(nullptr, 0, At(15, 15));
  EXPECT_FALSE(HintShown());

  settings.hints = false;
  StartHintDelay("tip");
  HintTimerTick();
  EXPECT_FALSE(HintShown());
  // Switched on again so that the setting cannot be why the next tick shows nothing.
  settings.hints = true;
  SetPendingHint("");
  HintTimerTick();
  EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, BubbleIsKeptOnTheScreen) {
  // With a 240 x 170 bubble on a 640 x 480 screen, pointer (600, 400) would end at (840, 570), so
  // it moves back to (400, 310). A negative x becomes 0.
  struct Case {
    Point pointer;
    Rect bounds;
  } cases[] = {
      {{600, 400}, {400, 310, 640, 480}},
      {{-20, 10}, {0, 10, 240, 180}},
      {{100, 470}, {100, 310, 340, 480}},
  };
  for (const Case& c : cases) {
    screen.pointer = c.pointer;
    // The bubble of the previous case is still up, so showing the same text directly must place it
    // anew.
    ShowHint("x");
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(CurrentHint()->bounds, c.bounds);
  }
  ShowWideHint("a long text for the photo wall");
  EXPECT_EQ(CurrentHint()->bounds.width(), 400);
  HideHint();

  Skins().Set(Skin::kHintNarrow, nullptr);
  ShowHint("no background");
  EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, SameTextOnTwoControlsReappearsAfterTheNextDelay) {
  struct Box : Container {
    // Control is a virtual base, so the most derived class has to initialise it itself.
    Box() : Control({0, 0, 200, 100}), Container({0, 0, 200, 100}) {}
  } box;
  Control* kids[] = {new ImageButton(1, {0, 0, 20, 10}, image.get(), nullptr, nullptr, "same", false),
                     new ImageButton(2, {40, 0, 60, 10}, image.get(), nullptr, nullptr, "same", false)};
  box.SetChildren(kids, 2);
  box.OnMouseMove(nullptr, 0, At(5, 5));
  box.OnMouseMove(nullptr, 0, At(6, 5));
  HintTimerTick();
  ASSERT_TRUE(HintShown());

  // One message does both: x = 45 is outside the first button and inside the second, which spans
  // 40 to 60.
  box.OnMouseMove(nullptr, 0, At(45, 5));  // leave the first, enter the second
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(timers.running12);  // no delay yet: the entry is fresh
  box.OnMouseMove(nullptr, 0, At(46, 5));
  EXPECT_TRUE(timers.running12);
  HintTimerTick();
  EXPECT_TRUE(HintShown());
}

TEST_F(HintTest, PaintHookDrawsBackgroundAndText) {
  screen.pointer = {0, 0};
  ShowHint("Hint 提示 text");
  imaging::RasterPtr target(imaging::NewRGBPic(300, 200));
  PaintHint(target.get(), {0, 0, 300, 200});
  EXPECT_EQ(Rgb(target.get(), 2, 2), 0xFFFFE0u);
  EXPECT_EQ(Rgb(target.get(), 250, 2), 0u);
  // Counts text pixels in the exact colour instead of comparing glyph shapes, which depend on the
  // font.
  int navy = 0;
  for (int y = 35; y < 160; ++y)
    for (int x = 16; x < 230; ++x) navy += Rgb(target.get(), x, y) == 0x000080u;
  EXPECT_GT(navy, 30);
  imaging::RasterPtr clipped(imaging::NewRGBPic(300, 200));
  PaintHint(clipped.get(), {0, 0, 10, 10});
  // Inside the bubble but outside the 10 x 10 clip.
  EXPECT_EQ(Rgb(clipped.get(), 12, 2), 0u);
}

}  // namespace
