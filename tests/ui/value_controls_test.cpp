/*
 * Checks the controls that turn pointer movement into a value: slider, rotation knob, colour
 * wheel, angle dial, preview pad and selection frame. The tests send a press, moves that may leave
 * the control, and a release, then compare what the router or the wheel's callback received. The
 * expected numbers follow from each control's geometry and pin down rounding, clamping and
 * wrap-around. Controls that take the capture on a press must have given it back after the
 * release, or later pointer messages would still go to them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "adjust/colour_space.h"
#include "tests/ui/fakes.h"
#include "ui/angle_dial.h"
#include "ui/colour_wheel.h"
#include "ui/preview_pad.h"
#include "ui/rotation_knob.h"
#include "ui/selection_frame.h"
#include "ui/slider.h"

using namespace ui;
using uitest::At;
using uitest::Event;
using uitest::Solid;

namespace {

constexpr int kId = 77;
uint32_t Word(int code) { return MakeEvent(code, kId); }

class SliderTest : public uitest::UiTest {
 protected:
  imaging::RasterPtr thumb{Solid(11, 18, 0xFF3070C0)};
  // Track 100 pixels (130 less the number), thumb 11: 89 free pixels.
  Slider Horizontal(int value, int minimum, int maximum) {
    return Slider(SliderKind::kHorizontal, kId, {0, 0, 130, 18}, thumb.get(), nullptr, value,
                  minimum, maximum, "tip", true);
  }
  uint32_t OnThumb(const Slider& s) {
    base::Rect t = s.ThumbRect();
    return At(t.left + 2, t.top + 5);
  }
};

TEST_F(SliderTest, DragReportsStartEveryNewValueAndEnd) {
  Slider s = Horizontal(0, 0, 100);
  ASSERT_EQ(s.ThumbRect().left, 1);
  // The press is 2 pixels into the thumb, which starts at 1; moves count from the press, so the
  // value does not jump.
  ASSERT_EQ(s.OnLButtonDown(nullptr, 0, At(3, 5)), 1);
  EXPECT_TRUE(s.dragging());
  EXPECT_TRUE(s.HasCapture());
  // Pointer offset from the press -> value (exact value truncated, clamped).
  const struct { int dx; int value; } moves[] = {
      {0, 0}, {44, 49}, {45, 50}, {89, 100}, {300, 100}, {-30, 0}, {-500, 0}, {1, 1}};
  std::vector<Event> expected{{Word(kEventDragStarted), 0}};
  int last = 0;
  for (const auto& m : moves) {
    s.OnMouseMove(nullptr, 0, At(3 + m.dx, 40));
    // 89 free pixels cover a range of 100: 44 gives 44 x 100 / 89 = 49.4, so 49, and 45 gives
    // 50.6, so 50.
    EXPECT_EQ(s.GetValue(), m.value) << "dx " << m.dx;
    // An unchanged value is not reported again, as when 300 follows 89 and both give 100.
    if (m.value != last) expected.push_back({Word(kEventValueChanging), m.value});
    last = m.value;
  }
  EXPECT_EQ(s.OnLButtonUp(nullptr, 0, At(300, 300)), 1);
  // The release does not count as a move: at x 300 it would give 100, yet the value of the last
  // move, 1, is reported.
  expected.push_back({Word(kEventDragEnded), 1});
  EXPECT_EQ(router.events, expected);
  EXPECT_FALSE(CaptureService::Instance().Held());
  // The thumb follows the value: left = 1 + 89 x value / range.
  s.SetValue(100);
  EXPECT_EQ(s.ThumbRect().left, 90);
}

TEST_F(SliderTest, ClickOnTheTrackMovesOneStepTowardsThePoint) {
  const struct { int minimum, maximum, value, x, expected, step; } cases[] = {
      {-100, 100, 0, 95, 20, 20},    // right of the thumb
      {-100, 100, 0, 20, -20, 20},   // left of it
      {-100, 100, 90, 99, 100, 20},  // clamped at the maximum
      {-100, 100, -90, 2, -100, 20},  // clamped at the minimum
      {0, 100, 50, 99, 60, 10},
      {0, 5, 2, 99, 3, 1},
      {0, 10, 0, 99, 1, 1},
      {0, 11, 0, 99, 1, 1},
  };
  for (const auto& c : cases) {
    router.events.clear();
    Slider s = Horizontal(c.value, c.minimum, c.maximum);
    // The step is a tenth of the range and at least 1: 200 gives 20, while 5 would give 0 and
    // becomes 1.
    EXPECT_EQ(s.step(), c.step);
    // A point on the thumb would start a drag instead of a step.
    ASSERT_FALSE(s.ThumbRect().Contains({c.x, 5}));
    ASSERT_EQ(s.OnLButtonDown(nullptr, 0, At(c.x, 5)), 1);
    EXPECT_EQ(s.GetValue(), c.expected) << c.minimum << ".." << c.maximum << " at " << c.x;
    EXPECT_EQ(router.events, (std::vector<Event>{{Word(kEventValueSet), c.expected}}));
    EXPECT_EQ(s.OnLButtonUp(nullptr, 0, At(c.x, 5)), 1);
    EXPECT_EQ(router.events.size(), 1u);  // a click reports once
  }
  // Presses on the number or outside are not the slider's.
  Slider s = Horizontal(0, 0, 100);
  EXPECT_EQ(s.OnLButtonDown(nullptr, 0, At(110, 5)), 0);
  EXPECT_EQ(s.OnLButtonDown(nullptr, 0, At(50, 30)), 0);
  s.enabled = 0;
  EXPECT_EQ(s.OnLButtonDown(nullptr, 0, At(50, 5)), 0);
}

TEST_F(SliderTest, SecondDragReleasedWithin300MsEndsWithoutReport) {
  Slider s = Horizontal(50, 0, 100);
  for (int i = 0; i < 3; ++i) {
    s.OnLButtonDown(nullptr, 0, OnThumb(s));
    s.OnLButtonUp(nullptr, 0, OnThumb(s));
    // Releases fall at 0, 299 and 599 ms. The second comes 299 ms after the first and sends no end
    // event; the third comes 300 ms after the second and does.
    clock.now += i == 0 ? 299 : 300;
  }
  std::vector<Event> expected{{Word(kEventDragStarted), 50}, {Word(kEventDragEnded), 50},
                              {Word(kEventDragStarted), 50},  // released 299 ms later
                              {Word(kEventDragStarted), 50}, {Word(kEventDragEnded), 50}};
  EXPECT_EQ(router.events, expected);
  EXPECT_FALSE(CaptureService::Instance().Held());
}

TEST_F(SliderTest, VerticalFormsGrowDownwardsAndScrollBarDrawsItsOwnParts) {
  imaging::RasterPtr vthumb{Solid(14, 10, 0xFF3070C0)};
  Slider v(SliderKind::kVertical, kId, {0, 0, 14, 100}, vthumb.get(), nullptr, 0, 0, 90, "",
           false);
  v.OnLButtonDown(nullptr, 0, At(5, 3));
  v.OnMouseMove(nullptr, 0, At(50, 3 + 45));
  // A thumb 10 high in a track of 100 leaves 90 free pixels for a range of 90, so one pixel is one
  // unit; x plays no part.
  EXPECT_EQ(v.GetValue(), 45);
  v.OnLButtonUp(nullptr, 0, At(50, 48));

  Slider bar(kId, {0, 0, 18, 120}, 0x808080, 0xC0C0C0, 0, 0, 10, "", false);
  EXPECT_EQ(bar.ThumbRect().height(), 14);  // a square of width - 4
  bar.OnLButtonDown(nullptr, 0, At(9, 100));
  EXPECT_EQ(bar.GetValue(), 1);
  imaging::RasterPtr target(imaging::NewRGBPic(18, 120));
  bar.Paint(target.get(), {0, 0}, {0, 0, 18, 120});
  const base::Rect t = bar.ThumbRect();
  EXPECT_EQ(uitest::Rgb(target.get(), 9, t.top + 7), 0x808080u);  // thumb
  EXPECT_EQ(uitest::Rgb(target.get(), 9, 5), 0xC0C0C0u);          // track
  EXPECT_EQ(uitest::Rgb(target.get(), 0, 60), 0x000000u);         // its dark left edge
}

// ---- Rotation knob ---------------------------------------------------------------

class KnobTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    imaging::RasterPtr face(Solid(40, 40, 0xFF806040)), pressed(Solid(40, 40, 0xFF00FF00)),
        alternate(Solid(40, 40, 0xFF0000FF)), marker(Solid(5, 5, 0xFFFFFFFF));
    // The knob is given paths, not images, so the files have to exist before Knob is called.
    WriteSkin("res/tools/knob.img", face.get());
    WriteSkin("res/tools/knobs.img", pressed.get());
    WriteSkin("res/tools/knobr.img", alternate.get());
    WriteSkin("res/tools/knobtit.img", marker.get());
  }
  // The rectangle is a bare point, the centre; the size comes from the 40 x 40 face.
  RotationKnob Knob() {
    return RotationKnob(kId, {100, 100, 100, 100}, "res\\tools\\knob.img", "res\\tools\\knobs.img",
                        "res\\tools\\knobr.img", "res\\tools\\knobtit.img", "turn");
  }
};

TEST(KnobSnap, SnapsNearTheQuarterTurnsOnly) {
  const struct { int raw, reported; } cases[] = {
      {0, 0},     {2, 0},     {3, 3},     {357, 357}, {358, 0},   {360, 0},   {87, 87},
      {88, 90},   {89, 90},   {92, 90},   {93, 93},   {178, 180}, {183, 183}, {267, 267},
      {268, 270}, {272, 270}, {273, 273}, {45, 45}};
  // Values up to 2 degrees from a quarter turn snap to it: 88 and 92 give 90, 87 and 93 stay. 358
  // and above report 0, not 360.
  for (const auto& c : cases) EXPECT_EQ(SnapKnobAngle(c.raw), c.reported) << c.raw;
}

TEST_F(KnobTest, TurnAcrossTheWrapAccumulatesAndSwapsThePressedFace) {
  RotationKnob k = Knob();
  EXPECT_EQ(k.bounds, (base::Rect{80, 80, 120, 120}));
  k.SetAngle(100);
  // Pointer angles: (200, 100) is 0, (200, 102) 1, (200, 90) 355, (200, 110) 5.
  ASSERT_EQ(k.OnLButtonDown(nullptr, 0, At(119, 100)), 1);
  EXPECT_TRUE(k.HasCapture());
  const SkinImage* face = k.pressedImage();
  k.OnMouseMove(nullptr, 0, At(200, 102));  // +1: no swap yet
  // Only the change of the pointer's angle is added to the value: the press at angle 0 leaves 100,
  // and 1 makes it 101.
  EXPECT_EQ(k.GetValue(), 101);
  EXPECT_EQ(k.pressedImage(), face);
  k.OnMouseMove(nullptr, 0, At(200, 90));  // back across the wrap: -6
  // From 1 to 355 the shorter way is 6 back, not 354 forward.
  EXPECT_EQ(k.GetValue(), 95);
  EXPECT_NE(k.pressedImage(), face);  // the ratchet look
  k.OnLButtonUp(nullptr, 0, At(200, 110));  // forwards across it: +10
  // The release is evaluated like a move, so its 10 degrees enter the reported value.
  EXPECT_EQ(k.GetValue(), 105);
  EXPECT_EQ(k.look(), kLookNormal);
  EXPECT_FALSE(CaptureService::Instance().Held());
  EXPECT_EQ(router.events, (std::vector<Event>{{Word(kEventDragStarted), 100},
                                               {Word(kEventValueChanging), 101},
                                               {Word(kEventValueChanging), 95},
                                               {Word(kEventDragEnded), 105}}));
  // Below 0 the raw angle wraps to the top, where it reports 0.
  k.SetAngle(4);
  k.OnLButtonDown(nullptr, 0, At(119, 100));
  k.OnMouseMove(nullptr, 0, At(200, 90));  // -5
  EXPECT_EQ(k.rawAngle(), 359);
  // 4 - 5 wraps to raw 359, which snaps to 0 when reported. The raw angle is kept apart, so the
  // next +10 gives 9 and not 10.
  EXPECT_EQ(k.GetValue(), 0);
  k.OnMouseMove(nullptr, 0, At(200, 110));  // +10
  EXPECT_EQ(k.rawAngle(), 9);
  k.SetAngle(3);
  k.OnMouseMove(nullptr, 0, At(200, 100));  // -5
  // SetAngle during a drag replaces the sum but not the last pointer angle: from 5 to 0 is -5, and
  // 3 - 5 wraps to 358.
  EXPECT_EQ(k.rawAngle(), 358);
  k.OnLButtonUp(nullptr, 0, At(200, 100));
}

TEST_F(KnobTest, MarkerSitsThreeEighthsOutInTheAnglesDirection) {
  RotationKnob k = Knob();
  k.SetAngle(90);
  imaging::RasterPtr target(imaging::NewRGBPic(40, 40));
  k.Paint(target.get(), {0, 0}, {0, 0, 40, 40});
  // Angle 90 points down because y grows downwards; three eighths of 40 is 15, so the marker's
  // centre is at (20, 35). At (35, 20), the place for angle 0, the face shows.
  EXPECT_EQ(uitest::Rgb(target.get(), 20, 35), 0xFFFFFFu);  // 15 below the centre
  EXPECT_EQ(uitest::Rgb(target.get(), 35, 20), 0x806040u);
}

// ---- Colour wheel -------------------------------------------------------------------

class WheelTest : public uitest::UiTest {
 protected:
  std::vector<uint32_t> changes;
  int afters = 0;
  std::unique_ptr<ColourWheel> Wheel(uint32_t start) {
    auto w = std::make_unique<ColourWheel>(
        base::Rect{0, 0, 200, 200}, [this](uint32_t c) { changes.push_back(c); },
        [start] { return start; });
    w->SetAfterChange([this](ColourWheel*) { ++afters; });
    return w;
  }
};

TEST_F(WheelTest, RingPicksTheHueAndTheSquareLightnessAndSaturation) {
  auto wheel = Wheel(adjust::HlsToRgb(0, 500, 1000));
  ColourWheel& w = *wheel;
  ASSERT_EQ(w.SquareRect(), (base::Rect{37, 37, 164, 164}));  // side 90 x 1.414
  const struct { int x, y, hue; } ring[] = {{195, 100, 0}, {100, 195, 90}, {5, 100, 180},
                                            {100, 5, 270}};
  for (const auto& r : ring) {
    ASSERT_EQ(w.OnLButtonDown(nullptr, 0, At(r.x, r.y)), 1);
    // The hue is the angle around the centre (100, 100), 0 at the right and growing clockwise on
    // the screen.
    EXPECT_EQ(w.hue(), r.hue);
    EXPECT_EQ(changes.back(), adjust::HlsToRgb(r.hue, w.lightness(), w.saturation()));
    w.OnLButtonUp(nullptr, 0, At(r.x, r.y));
  }
  // Square: top right is full saturation and lightness, bottom left none;
  // the drag is clamped to the square.
  const struct { int x, y, lightness, saturation; } square[] = {
      {37, 163, 7, 0}, {100, 100, 503, 496}, {163, 37, 1000, 992}};
  for (const auto& s : square) {
    ASSERT_EQ(w.OnLButtonDown(nullptr, 0, At(s.x, s.y)), 1);
    // Lightness is the height above the bottom edge and saturation the distance from the left, in
    // thousandths of 127 pixels: at (100, 100), 64 x 1000 / 127 gives 503 and 63 x 1000 / 127
    // gives 496.
    EXPECT_EQ(w.lightness(), s.lightness);
    EXPECT_EQ(w.saturation(), s.saturation);
    EXPECT_EQ(w.hue(), 270);  // the square keeps the hue
    w.OnMouseMove(nullptr, 0, At(500, -300));
    // The clamp reaches the edge 164 itself, a full 127 pixels, so 1000 is possible although a
    // press at 163 gives 992.
    EXPECT_EQ(w.saturation(), 1000);
    EXPECT_EQ(w.lightness(), 1000);
    w.OnLButtonUp(nullptr, 0, At(500, -300));
  }
  EXPECT_EQ(afters, static_cast<int>(changes.size()));
  // Four presses on the ring and three in the square start the sound loop once each, and the
  // releases stop it as often.
  EXPECT_EQ(sound.loops.size(), 7u);
  EXPECT_EQ(sound.loops.front().first, kWheelDragSound);
  EXPECT_EQ(sound.loopStops, 7);
}

TEST_F(WheelTest, RingDragFollowsTheAngleAndTheColourComesBackToTheMarkers) {
  auto wheel = Wheel(0x0000FF);
  ColourWheel& w = *wheel;  // red
  EXPECT_EQ(w.hue(), 0);
  EXPECT_EQ(w.HueMarker(), (base::Point{195, 100}));
  w.OnLButtonDown(nullptr, 0, At(195, 100));
  w.OnMouseMove(nullptr, 0, At(100, 120));  // well inside the ring: still the angle
  // The press decides what is dragged. The point (100, 120) is in the square, but a ring drag
  // still reads its angle, straight down.
  EXPECT_EQ(w.hue(), 90);
  w.OnLButtonUp(nullptr, 0, At(100, 120));
  // A colour shown from elsewhere puts the square marker where a press there
  // would have picked it.
  w.OnLButtonDown(nullptr, 0, At(70, 120));
  const uint32_t picked = w.Colour();
  w.OnLButtonUp(nullptr, 0, At(70, 120));
  const adjust::Hls hls = adjust::RgbToHls(picked);
  w.SetColour(picked);
  EXPECT_EQ(w.hue(), hls.hue);
  // Going through a colour and back loses a little to rounding, hence the tolerance of 2 pixels.
  EXPECT_LE(std::abs(w.SquareMarker().x - 70), 2);
  EXPECT_LE(std::abs(w.SquareMarker().y - 120), 2);
}

TEST_F(WheelTest, PressBesideRingAndSquareIsNotTaken) {
  auto wheel = Wheel(0x808080);
  ColourWheel& w = *wheel;
  EXPECT_EQ(w.saturation(), 0);
  const size_t before = changes.size();
  // This is 70 pixels above the centre: the square ends at 63, and the ring lies further out, near
  // 95.
  EXPECT_EQ(w.OnLButtonDown(nullptr, 0, At(100, 30)), 0);  // between square and ring
  EXPECT_EQ(w.OnLButtonDown(nullptr, 0, At(2, 2)), 0);    // outside the ring
  EXPECT_FALSE(CaptureService::Instance().Held());
  EXPECT_EQ(changes.size(), before);
  EXPECT_TRUE(sound.loops.empty());
}

// ---- Angle dial, preview pad, selection frame ---------------------------------------

using PointerControlTest = uitest::UiTest;

TEST_F(PointerControlTest, DialAnglesRunFromTheLeftAndReportPressDragRelease) {
  AngleDial d(kId, {0, 0, 60, 60}, 0, 0x000000, 0xFFFFFF);
  const struct { int x, y, angle; } points[] = {{5, 30, 0}, {30, 55, 90}, {55, 30, 180},
                                                {30, 5, 270}};
  // Unlike the wheel, the dial has 0 at the left, and its angles grow counterclockwise on the
  // screen, through the bottom to the right.
  for (const auto& p : points) EXPECT_EQ(d.AngleOfPoint({p.x, p.y}), p.angle);
  d.SetAngle(180);
  EXPECT_EQ(d.LineEnd(), (base::Point{60, 30}));
  ASSERT_EQ(d.OnLButtonDown(nullptr, 0, At(5, 30)), 1);
  d.OnMouseMove(nullptr, 0, At(30, 55));
  d.OnLButtonUp(nullptr, 0, At(55, 30));
  EXPECT_EQ(router.events, (std::vector<Event>{{Word(kEventDialPressed), 0},
                                               {Word(kEventDialDragged), 90},
                                               {Word(kEventDialReleased), 180}}));
  EXPECT_EQ(d.OnLButtonDown(nullptr, 0, At(1, 1)), 0);  // the corner is off the disc
  EXPECT_EQ(d.OnRButtonDown(nullptr, 0, At(30, 30)), 1);
}

TEST_F(PointerControlTest, PadReportsThePositionsOfAPan) {
  imaging::RasterPtr picture(Solid(40, 40, 0x80FF0000));
  PreviewPad pad(9, {10, 10, 50, 50}, picture.get());
  // A move without a press is not the pad's and sends nothing.
  EXPECT_EQ(pad.OnMouseMove(nullptr, 0, At(60, 60)), 0);
  pad.OnLButtonDown(nullptr, 0, At(20, 20));
  pad.OnMouseMove(nullptr, 0, At(80, 25));  // outside while pressed: still reported
  pad.OnLButtonUp(nullptr, 0, At(80, 25));
  // The value is the packed point as the message carried it, in window coordinates and not counted
  // from the pad's corner.
  EXPECT_EQ(router.events,
            (std::vector<Event>{{MakeEvent(kEventPadPressed, 9), static_cast<int32_t>(At(20, 20))},
                                {MakeEvent(kEventPadDragged, 9), static_cast<int32_t>(At(80, 25))},
                                {MakeEvent(kEventPadReleased, 9), static_cast<int32_t>(At(80, 25))}}));
  EXPECT_EQ(pointer.set.back(), kNormalPointer);
  // A translucent picture shows over the checkerboard.
  imaging::RasterPtr target(imaging::NewRGBPic(40, 40));
  pad.Paint(target.get(), {0, 0}, {0, 0, 40, 40});
  EXPECT_NE(uitest::Rgb(target.get(), 2, 2), uitest::Rgb(target.get(), 10, 2));
}

TEST_F(PointerControlTest, SelectionFrameStaysInItsLimitAtItsAspectWhateverGripDrags) {
  const base::Rect limit{0, 0, 200, 150};
  const base::Point grips[] = {{41, 31}, {138, 31}, {41, 88}, {138, 88}, {90, 60}};  // 1 2 3 4 9
  const int expectedGrip[] = {kGripTopLeft, kGripTopRight, kGripBottomLeft, kGripBottomRight,
                              kGripInside};
  const base::Point targets[] = {{-500, -500}, {900, 900}, {900, -500}, {-500, 900}, {90, 60},
                           {60, 50},     {130, 80}};
  for (int g = 0; g < 5; ++g)
    for (const base::Point& t : targets) {
      SelectionFrame f(kId, {40, 30, 140, 90}, limit);  // 100 x 60
      ASSERT_EQ(f.GripAt(grips[g]), expectedGrip[g]);
      ASSERT_EQ(f.OnLButtonDown(nullptr, 0, At(grips[g].x, grips[g].y)), 1);
      // Walking there in four moves checks the limits on the way as well as at the end.
      for (int step = 1; step <= 4; ++step) {
        const base::Point p{grips[g].x + (t.x - grips[g].x) * step / 4,
                      grips[g].y + (t.y - grips[g].y) * step / 4};
        f.OnMouseMove(nullptr, 0, At(p.x, p.y));
        const base::Rect& b = f.bounds;
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= 200 && b.bottom <= 150)
            << "grip " << expectedGrip[g] << " to " << p.x << "," << p.y;
        EXPECT_GE(b.height(), kMinimumSelection);
        EXPECT_GE(b.width(), kMinimumSelection);
        // One pixel of height changes the difference by 100 and one of width by 60, so 100 allows
        // a rounding of one pixel.
        EXPECT_LE(std::abs(b.width() * 60 - b.height() * 100), 100);  // 5 : 3 within a pixel
      }
      router.events.clear();
      f.OnLButtonUp(nullptr, 0, At(t.x, t.y));
      ASSERT_EQ(router.events.size(), 1u);
      EXPECT_EQ(router.events[0].word, Word(kEventClick));
      EXPECT_FALSE(CaptureService::Instance().Held());
    }
}

TEST_F(PointerControlTest, SelectionFrameCornerKeepsTheOppositeCorner) {
  SelectionFrame f(kId, {40, 30, 140, 90}, {0, 0, 400, 400});
  f.OnLButtonDown(nullptr, 0, At(138, 88));  // bottom right
  f.OnMouseMove(nullptr, 0, At(188, 88));    // 50 wider: height follows the ratio
  // Wanted is 150 x 60. At 5 : 3 a height of 60 allows a width of 100, so nothing changes.
  EXPECT_EQ(f.bounds, (base::Rect{40, 30, 140, 90}));  // the larger side is reduced to fit
  f.OnMouseMove(nullptr, 0, At(188, 118));   // 150 x 90
  EXPECT_EQ(f.bounds, (base::Rect{40, 30, 190, 120}));
  f.OnMouseMove(nullptr, 0, At(-300, -300));  // smallest: 18 high at 5 : 3
  // The dragged corner stops before the fixed one at (40, 30) and does not turn the frame inside
  // out.
  EXPECT_EQ(f.bounds, (base::Rect{40, 30, 70, 48}));
  f.OnLButtonUp(nullptr, 0, At(-300, -300));
  // The pointer shape is left alone during the drag; it changes on the moves after the release.
  EXPECT_EQ(pointer.set.size(), 0u);
  f.OnMouseMove(nullptr, 0, At(41, 31));
  f.OnMouseMove(nullptr, 0, At(68, 31));
  f.OnMouseMove(nullptr, 0, At(55, 40));
  // The frame is now 40 to 70 by 30 to 48: the three moves meet its top left corner, its top right
  // corner and its inside.
  EXPECT_EQ(pointer.set, (std::vector<int>{120, 121, kMovePointer}));
}

}  // namespace
