/*
 * Tests the base control and the container: hit testing, mouse capture, coordinate changes, event
 * reporting, painting and the ownership of children. Two small controls do the probing: a leaf
 * that records its presses and releases, and a box that records the events passing through it.
 * Messages enter at the outermost control in window coordinates, and each container moves them
 * into its own before handing them on. Events travel the other way, from child to parent and
 * finally to the router. The capture is shared by all controls, so a leaf that holds it shuts out
 * the others until its release.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/container.h"

using namespace ui;
using base::Point;
using base::Rect;
using base::Size;
using uitest::At;
using uitest::Event;

namespace {

// A leaf that reports a click on every press inside it and takes the
// capture until the release.
struct Leaf : Control {
  // A counter passed as deaths goes up by one when the leaf is destroyed, which lets a test see
  // when a container deletes its children.
  explicit Leaf(int id, Rect r, int* deaths = nullptr) : Control(r), deaths_(deaths) {
    commandId = id;
  }
  ~Leaf() override {
    if (deaths_) ++*deaths_;
  }
  int OnLeftPress(const PointerEvent& e) override {
    if (!AcceptsMouse() || !enabled || !HitTest(e.at)) return 0;
    TakeCapture();
    presses.push_back(e.at);
    return 1;
  }
  int OnLeftRelease(const PointerEvent& e) override {
    // A release depends on holding the capture and not on the position, so one far outside the
    // leaf still ends the press.
    if (!AcceptsMouse() || !HasCapture()) return 0;
    DropCapture();
    releases.push_back(e.at);
    // The value 7 has no effect of its own; the tests look for it to see that it arrives with the
    // event unchanged.
    Notify(MakeEvent(kEventClick, commandId), 7);
    return 1;
  }
  int Notify(ControlEvent e, int32_t v) override { return ForwardNotify(e, v); }
  void Paint(imaging::Raster* target, Point origin, const Rect& clip) override {
    // Painting is limited to the leaf, the clip and the raster itself; without the last, a leaf
    // partly off the target would write outside its pixels.
    Rect r = Rect::Sized(origin, bounds.size()).Intersect(clip).Intersect(
        {0, 0, target->width, target->height});
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) target->pixel(x, y)[0] = static_cast<uint8_t>(commandId);
  }
  std::vector<Point> presses, releases;
  int* deaths_;
};

// Notes each event from its children, then passes it on as a plain container does, so the router
// still gets it.
struct RecordingBox : Container {
  explicit RecordingBox(Rect r) : Control(r), Container(r) {}
  int Notify(ControlEvent e, int32_t v) override {
    seen.push_back({e, v});
    return Container::Notify(e, v);
  }
  std::vector<Event> seen;
};

class ControlTest : public uitest::UiTest {};

TEST_F(ControlTest, EventsGoToTheRouterOrToTheContainer) {
  Leaf alone(5, {10, 10, 30, 30});
  alone.OnLButtonDown(nullptr, 0, At(15, 15));
  alone.OnLButtonUp(nullptr, 0, At(15, 15));
  EXPECT_EQ(router.events, (std::vector<Event>{{5, 7}}));

  RecordingBox box({100, 100, 200, 200});
  Leaf* inner = new Leaf(6, {10, 10, 30, 30});
  Control* kids[] = {inner};
  box.SetChildren(kids, 1);
  EXPECT_EQ(inner->parent, &box);
  // The box starts at (100, 100), so the window point (115, 115) reaches the child as (15, 15).
  box.OnLButtonDown(nullptr, 0, At(115, 115));
  box.OnLButtonUp(nullptr, 0, At(115, 115));
  ASSERT_EQ(inner->presses.size(), 1u);
  EXPECT_EQ(inner->presses[0].x, 15);  // translated into the box's coordinates
  EXPECT_EQ(box.seen, (std::vector<Event>{{6, 7}}));
  // One event came from the lone leaf, which has no parent and reports straight to the router, and
  // one through the box.
  EXPECT_EQ(router.events.size(), 2u);  // the box forwards to the router
  EXPECT_EQ(box.lastHit, 6);
}

TEST_F(ControlTest, CaptureBlocksOtherPressesAndReleasesFindTheOwner) {
  RecordingBox box({0, 0, 100, 100});
  Leaf* a = new Leaf(1, {0, 0, 20, 20});
  Leaf* b = new Leaf(2, {50, 50, 70, 70});
  Control* kids[] = {a, b};
  box.SetChildren(kids, 2);

  ASSERT_TRUE(box.OnLButtonDown(nullptr, 0, At(5, 5)));
  EXPECT_TRUE(a->HasCapture());
  EXPECT_EQ(capture.captures, 1);
  // While a holds the capture, b refuses the mouse, but their box must go on accepting it, or the
  // release could never reach a.
  EXPECT_FALSE(b->AcceptsMouse());
  EXPECT_TRUE(box.AcceptsMouse());  // a child of the box holds it
  EXPECT_FALSE(b->OnLButtonDown(nullptr, 0, At(55, 55)));
  EXPECT_TRUE(b->presses.empty());
  EXPECT_FALSE(CaptureService::Instance().Take(b->identity));

  // Released far outside the box: still delivered to the capturing child.
  CaptureService& c = CaptureService::Instance();
  // The point lies outside both the box and the leaf; the holder of the capture gets the release
  // all the same.
  EXPECT_EQ(box.OnLButtonUp(nullptr, 0, At(-300, 400)), 1);
  EXPECT_EQ(a->releases.size(), 1u);
  EXPECT_FALSE(c.Held());
  EXPECT_EQ(capture.releases, 1);
  // A press outside the box is not offered to the children.
  EXPECT_FALSE(box.OnLButtonDown(nullptr, 0, At(150, 5)));
}

TEST_F(ControlTest, WindowBoundsAddEveryAncestor) {
  RecordingBox outer({100, 50, 400, 300});
  RecordingBox* middle = new RecordingBox({20, 30, 200, 200});
  Leaf* leaf = new Leaf(1, {5, 6, 15, 16});
  Control* inner[] = {leaf};
  middle->SetChildren(inner, 1);
  Control* kids[] = {middle};
  outer.SetChildren(kids, 1);

  Rect w;
  leaf->GetWindowBounds(&w);
  // The leaf's own corner plus both ancestors' corners: 100 + 20 + 5 = 125 and 50 + 30 + 6 = 86.
  EXPECT_EQ(w, (Rect{125, 86, 135, 96}));
  Point p{1, 2};
  // The point is in the coordinates of the leaf's parent, so the leaf's own corner is not added: 1
  // + 20 + 100 = 121 and 2 + 30 + 50 = 82.
  leaf->ParentPointToWindow(&p);
  EXPECT_EQ(p.x, 121);
  EXPECT_EQ(p.y, 82);
  Rect r{0, 0, 4, 4};
  leaf->ParentRectToWindow(&r);
  EXPECT_EQ(r, (Rect{120, 80, 124, 84}));
}

TEST_F(ControlTest, RedrawRecomposesOnlyTheVisiblePart) {
  struct Case {
    Rect bounds;
    bool recomposed;
    Rect expected;
  } cases[] = {
      {{10, 10, 50, 50}, true, {10, 10, 50, 50}},
      {{620, 460, 700, 500}, true, {620, 460, 640, 480}},
      {{700, 10, 750, 50}, false, {}},
      {{-80, -80, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    // The list is emptied for each case so that its size tells whether this redraw reached the
    // screen. The visible area is 640 x 480, and a rectangle that ends at 0 has no pixel in it.
    screen.recomposed.clear();
    Leaf leaf(1, c.bounds);
    leaf.Redraw();
    ASSERT_EQ(screen.recomposed.size(), c.recomposed ? 1u : 0u);
    if (c.recomposed) {
      EXPECT_EQ(screen.recomposed[0], c.expected);
    }
  }
}

// An event word holds the code in its upper 16 bits and the id in its lower 16. Larger ids lose
// their upper bits: 65541 becomes 5 and 70000 becomes 4464. For -1 the id is 0xFFFF, and the code
// must stay 0 and not pick up the sign bits.
TEST(ControlEvent, CodeAndWrappedId) {
  struct Case {
    int code;
    int32_t id;
    uint32_t word;
  } cases[] = {
      {0, 5, 5},
      {100, 0x1234, (100u << 16) | 0x1234},
      {0, 65536 + 5, 5},
      {102, 70000, (102u << 16) | (70000 & 0xFFFF)},
      {0, -1, 0xFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeEvent(c.code, c.id), c.word);
    EXPECT_EQ(EventCode(c.word), c.code);
  }
}

TEST_F(ControlTest, IdsAboveTheShortRangeWrapInReports) {
  Leaf leaf(65536 + 9, {0, 0, 10, 10});
  leaf.OnLButtonDown(nullptr, 0, At(1, 1));
  leaf.OnLButtonUp(nullptr, 0, At(1, 1));
  ASSERT_EQ(router.events.size(), 1u);
  EXPECT_EQ(router.events[0].word, 9u);
}

TEST_F(ControlTest, NewChildrenReplaceAndDeleteTheOld) {
  int deaths = 0;
  {
    RecordingBox box({0, 0, 10, 10});
    Control* first[] = {new Leaf(1, {}, &deaths), new Leaf(2, {}, &deaths)};
    // The box takes over the children: setting new ones deletes the old ones, and so does its own
    // destructor.
    box.SetChildren(first, 2);
    Control* second[] = {new Leaf(3, {}, &deaths)};
    box.SetChildren(second, 1);
    EXPECT_EQ(deaths, 2);
    int count = -1;
    box.GetChildren(&count);
    EXPECT_EQ(count, 1);
    // Setting no children deletes the last one and leaves a null list with a count of 0.
    box.SetChildren(nullptr, 0);
    EXPECT_EQ(box.GetChildren(&count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(deaths, 3);
    Control* third[] = {new Leaf(4, {}, &deaths)};
    box.SetChildren(third, 1);
  }
  EXPECT_EQ(deaths, 4);  // deleted with the container
}

TEST_F(ControlTest, ContainerPaintsChildrenInOrderInsideTheClip) {
  imaging::RasterPtr target(imaging::NewRGBPic(40, 40));
  RecordingBox box({0, 0, 40, 40});
  Control* kids[] = {new Leaf(1, {0, 0, 20, 20}), new Leaf(2, {10, 10, 30, 30})};
  box.SetChildren(kids, 2);
  // With the origin at (5, 5) the children cover 5 to 25 and 15 to 35 in both directions, so (20,
  // 20) lies in both. The point (33, 33) is within the second child, but the clip ends at column
  // 32.
  box.Paint(target.get(), {5, 5}, {0, 0, 32, 40});
  EXPECT_EQ(target->pixel(6, 6)[0], 1);
  EXPECT_EQ(target->pixel(20, 20)[0], 2);  // the later child paints over
  EXPECT_EQ(target->pixel(33, 33)[0], 0);  // outside the clip
  EXPECT_EQ(target->pixel(2, 2)[0], 0);    // left of the origin
}

TEST_F(ControlTest, DefaultsOfTheBase) {
  Leaf leaf(3, {1, 2, 3, 4});
  EXPECT_EQ(leaf.identity, &leaf);
  EXPECT_EQ(leaf.enabled, 1);
  EXPECT_EQ(leaf.visible, 1);
  // The qualified call goes past Leaf's override to the base's own Notify, which returns 0.
  EXPECT_EQ(leaf.Control::Notify(0, 0), 0);
  EXPECT_EQ(leaf.GetValue(), 0);
  std::string text = "x";
  leaf.GetText(&text);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(leaf.HitTest({1, 2}));
  EXPECT_FALSE(leaf.HitTest({3, 3}));  // half-open
  leaf.MoveTo({5, 5, 6, 6});
  EXPECT_EQ(leaf.bounds, (Rect{5, 5, 6, 6}));
  leaf.DropCapture();  // not held: nothing happens
  EXPECT_EQ(capture.releases, 0);
}

// The packed words are decoded once, where the message enters the tree; the
// container hands its children the same event in its own coordinates.
TEST_F(ControlTest, PointerMessagesArriveTypedInTheParentsCoordinates) {
  // Overrides the one entry point for all pointer messages, so it sees their kinds unsplit.
  // Returning 0 leaves each message untaken.
  struct Probe : Control {
    Probe() : Control({0, 0, 10, 10}) {}
    int OnPointer(const PointerEvent& e) override {
      seen.push_back(e);
      return 0;
    }
    void Paint(imaging::Raster*, Point, const Rect&) override {}
    std::vector<PointerEvent> seen;
  };
  RecordingBox box({100, 50, 200, 150});
  auto* probe = new Probe;
  Control* kids[] = {probe};
  box.SetChildren(kids, 1);
  int window = 0;
  const uint32_t flags = platform::kFlagLButton | platform::kFlagShift | platform::kFlagControl;
  box.OnMouseMove(&window, flags, At(90, 60));   // outside the box: moves still pass
  // In the box's coordinates this is (50, 99), far outside the 10 x 10 probe. The probe still gets
  // it, because the box leaves the hit test to its children.
  box.OnRButtonDown(&window, platform::kFlagRButton, At(150, 149));
  box.OnLButtonDblClk(&window, 0, At(90, 60));  // a press outside stops at the box
  // The double click is the third message sent, and it must be missing here.
  ASSERT_EQ(probe->seen.size(), 2u);
  const PointerEvent& move = probe->seen[0];
  EXPECT_EQ(move.kind, PointerKind::kMove);
  EXPECT_EQ(move.window, &window);
  EXPECT_EQ(move.at, (Point{-10, 10}));
  // The single flags word is split in two: mouse buttons go to buttons, and Shift and Control to
  // modifiers.
  EXPECT_EQ(move.buttons, uint32_t(kButtonLeft));
  EXPECT_EQ(move.modifiers, uint32_t(kModifierShift | kModifierControl));
  EXPECT_FALSE(move.IsPress());
  const PointerEvent& press = probe->seen[1];
  EXPECT_EQ(press.kind, PointerKind::kRButtonDown);
  EXPECT_EQ(press.at, (Point{50, 99}));
  EXPECT_EQ(press.buttons, uint32_t(kButtonRight));
  EXPECT_EQ(press.modifiers, 0u);
  EXPECT_TRUE(press.IsPress());
  // Negative positions survive the packed word.
  EXPECT_EQ(DecodePointer(PointerKind::kLButtonUp, nullptr, 0, At(-3, -32768)).at, (Point{-3, -32768}));
}

}  // namespace
