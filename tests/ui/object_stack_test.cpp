// The z-ordered stack of a screen mode: order, ownership, redraws, pointer
// dispatch top down, painting bottom up, hand-over between modes, hover.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imaging/fill.h"
#include "imaging/raster.h"
#include "tests/ui/fakes.h"
#include "ui/object_stack.h"

namespace {

using uitest::UiTest;

// A box that logs what happens to it and takes presses inside its bounds.
struct Box : ui::Control, ui::HoverObject {
  // The list is borrowed and must outlive the box, since the destructor writes to it.
  Box(const base::Rect& r, std::string n, std::vector<std::string>* l, uint32_t c = 0)
      : Control(r), name(std::move(n)), log(l), colour(c) {}
  // Makes ownership visible: a test can tell from the log whether the stack destroyed an object or
  // let it go.
  ~Box() override { log->push_back("gone " + name); }
  // Returning 0 lets the stack offer the press to the next object below.
  int OnLeftPress(const ui::PointerEvent& e) override {
    if (!HitTest(e.at)) return 0;
    log->push_back("press " + name);
    return 1;
  }
  // Here o is the box's top left corner in the target, so bounds supply only the size. The call is
  // logged before clipping, so a missing entry means the stack never called Paint.
  void Paint(imaging::Raster* t, base::Point o, const base::Rect& clip) override {
    log->push_back("paint " + name);
    base::Rect r = base::Rect{o.x, o.y, o.x + bounds.width(), o.y + bounds.height()}.Intersect(clip);
    if (!r.empty()) imaging::BlockSet(t, r.left, r.top, r.width(), r.height(), colour);
  }
  std::string name;
  std::vector<std::string>* log;
  uint32_t colour;
};

class ObjectStackTest : public UiTest {
 protected:
  // The stack takes the new box over. The returned pointer is good until the stack removes or
  // clears it.
  Box* Add(const base::Rect& r, const std::string& name, uint32_t colour = 0) {
    Box* b = new Box(r, name, &log, colour);
    stack.PushTop(b);
    return b;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    // The cast holds because these tests put nothing but boxes on the stack. The result runs from
    // bottom to top.
    for (ui::Control* c : stack.objects()) out.push_back(static_cast<Box*>(c)->name);
    return out;
  }
  ui::PointerEvent Press(int x, int y) {
    ui::PointerEvent e;
    e.kind = ui::PointerKind::kLButtonDown;
    e.at = {x, y};
    return e;
  }
  // Declared before the stack, so it is destroyed after it. The boxes still on the stack write to
  // the log when they go.
  std::vector<std::string> log;
  ui::ObjectStack stack;
};

TEST_F(ObjectStackTest, OrderChangesKeepEveryObjectReachable) {
  Box* a = Add({0, 0, 10, 10}, "a");
  Box* b = Add({0, 0, 10, 10}, "b");
  Box* c = Add({0, 0, 10, 10}, "c");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(stack.BringToTop(a));
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(stack.PushToBottom(c));
  EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "a"}));
  stack.PushBottom(new Box({0, 0, 10, 10}, "d", &log));
  EXPECT_EQ(Names().front(), "d");
  EXPECT_TRUE(stack.Find(b));
  // A pushed-down object is still reached when nothing above covers the point.
  a->bounds = {20, 20, 30, 30};
  b->bounds = {40, 40, 50, 50};
  c->bounds = {0, 0, 10, 10};
  // Box d covers the point too but lies below c, so c is asked first.
  EXPECT_EQ(stack.OfferPointer(Press(5, 5)), 1);
  EXPECT_EQ(log.back(), "press c");
  // An automatic object the stack has never seen. The calls must refuse it, as deleting it would
  // be an error.
  Box stranger({0, 0, 1, 1}, "stranger", &log);
  EXPECT_FALSE(stack.Find(&stranger));
  EXPECT_FALSE(stack.BringToTop(&stranger));
  EXPECT_FALSE(stack.Remove(&stranger));
}

TEST_F(ObjectStackTest, RemoveDestroysAndRedrawsOnlyWhenAsked) {
  Box* a = Add({1, 2, 11, 12}, "a");
  Box* b = Add({5, 5, 15, 15}, "b");
  ASSERT_TRUE(stack.Remove(a));
  EXPECT_EQ(log.back(), "gone a");
  EXPECT_TRUE(screen.recomposed.empty());
  ASSERT_TRUE(stack.Remove(b, true));
  EXPECT_EQ(log.back(), "gone b");
  ASSERT_EQ(screen.recomposed.size(), 1u);
  // Compared with literal numbers because b no longer exists.
  EXPECT_EQ(screen.recomposed[0], (base::Rect{5, 5, 15, 15}));
  Box* c = Add({0, 0, 4, 4}, "c");
  // Unlink gives the object back alive, so the test deletes it.
  ASSERT_TRUE(stack.Unlink(c));
  EXPECT_TRUE(stack.empty());
  EXPECT_NE(log.back(), "gone c");
  delete c;
}

TEST_F(ObjectStackTest, PointerGoesTopDownAndPaintBottomUp) {
  Add({0, 0, 20, 20}, "low", 0x0000FF);
  Add({10, 10, 30, 30}, "high", 0x00FF00);
  EXPECT_EQ(stack.OfferPointer(Press(15, 15)), 1);
  EXPECT_EQ(log.back(), "press high");
  EXPECT_EQ(stack.OfferPointer(Press(5, 5)), 1);
  EXPECT_EQ(log.back(), "press low");
  EXPECT_EQ(stack.OfferPointer(Press(50, 50)), 0);

  imaging::RasterPtr target(imaging::NewRGBPic(40, 40));
  log.clear();
  stack.Paint(target.get(), {0, 0, 40, 40});
  EXPECT_EQ(log, (std::vector<std::string>{"paint low", "paint high"}));
  // The two boxes overlap from 10 to 20; the higher one is painted later and covers the lower.
  EXPECT_EQ(uitest::Rgb(target.get(), 15, 15), 0x00FF00u);
  EXPECT_EQ(uitest::Rgb(target.get(), 5, 5), 0x0000FFu);
  log.clear();
  stack.Paint(target.get(), {0, 0, 5, 5});  // high lies outside
  EXPECT_EQ(log, (std::vector<std::string>{"paint low"}));
}

TEST_F(ObjectStackTest, RaiseOnPressBringsTheTakerUpAndRecomposesIt) {
  Add({0, 0, 20, 20}, "low");
  Add({10, 10, 30, 30}, "high");
  stack.SetRaiseOnPress(true);
  // The box at (15, 15) is already topmost, so neither the order nor the screen changes.
  stack.OfferPointer(Press(15, 15));  // already on top: no change
  EXPECT_TRUE(screen.recomposed.empty());
  stack.OfferPointer(Press(5, 5));
  EXPECT_EQ(Names(), (std::vector<std::string>{"high", "low"}));
  ASSERT_EQ(screen.recomposed.size(), 1u);
  // One recomposition, with the bounds of the raised box.
  EXPECT_EQ(screen.recomposed[0], (base::Rect{0, 0, 20, 20}));
}

TEST_F(ObjectStackTest, SavedStateComesBackAndClearedStackTakesNoInput) {
  Add({0, 0, 10, 10}, "main");
  // Moves the objects out into the saved state, which now owns them; the stack is left empty
  // without destroying any.
  ui::ObjectStack::State saved = stack.SaveState();
  EXPECT_TRUE(stack.empty());
  stack.StartEmpty();
  Add({0, 0, 10, 10}, "wall");
  stack.Clear();
  EXPECT_EQ(log.back(), "gone wall");
  EXPECT_FALSE(stack.active());
  // An inactive stack still accepts and owns objects, but offers them no input.
  Add({0, 0, 10, 10}, "late");
  EXPECT_EQ(stack.OfferPointer(Press(5, 5)), 0);  // inactive
  // Whatever is on the stack is destroyed before the saved objects return, and the stack becomes
  // active again.
  stack.RestoreState(std::move(saved));
  EXPECT_EQ(log.back(), "gone late");
  EXPECT_TRUE(stack.active());
  EXPECT_EQ(Names(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(stack.OfferPointer(Press(5, 5)), 1);
}

TEST_F(ObjectStackTest, HoverPassFlagsObjectsAwayFromThePointer) {
  Box* a = Add({0, 0, 10, 10}, "a");
  Box* b = Add({20, 0, 30, 10}, "b");
  ui::PointerEvent move;
  move.kind = ui::PointerKind::kMove;
  move.at = {5, 5};
  stack.OfferPointer(move);  // feedback off: nothing changes
  // The flag is true for objects away from the pointer, and it is also the resting value while
  // feedback is off.
  EXPECT_TRUE(a->hoverFlag && b->hoverFlag);
  stack.SetHoverFeedback(true);
  stack.OfferPointer(move);
  EXPECT_FALSE(a->hoverFlag);
  EXPECT_TRUE(b->hoverFlag);
  // Only a changed its flag, so only a is redrawn.
  ASSERT_EQ(screen.recomposed.size(), 1u);
  EXPECT_EQ(screen.recomposed[0], a->bounds);
  stack.SetHoverFeedback(false);
  // Switching feedback off puts the flag back and redraws a once more.
  EXPECT_TRUE(a->hoverFlag);
  EXPECT_EQ(screen.recomposed.size(), 2u);
}

}  // namespace
