/*
 * Checks a text list by pointer, keyboard and paint, comparing the selection, the first visible
 * row and the events it sends. List builds a box of exactly five rows, so the item count alone
 * decides whether a scroll bar exists: with n items above five, its range ends at n - 5. Row
 * positions come from the measured line height, so the tests follow the font in use. The fake
 * clock sets the time between clicks, which is what tells a double click from two single ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/message.h"
#include "tests/ui/fakes.h"
#include "ui/text_list.h"

using namespace ui;
using uitest::At;
using uitest::Event;

namespace {

constexpr int kId = 3002;
Event Ev(int code, int value) { return {MakeEvent(code, kId), value}; }

class TextListTest : public uitest::UiTest {
 protected:
  // Five rows of the font's line height h: row r spans y 12 + h r .. 12 + h (r + 1).
  void SetUp() override {
    UiTest::SetUp();
    // A throwaway list measures the row height for font size 16. Row aims 8 pixels below a row's
    // top, so rows must be higher than that.
    h = TextList(1, {0, 0, 10, 10}, 0, 0, 0, 16).rowHeight();
    ASSERT_GE(h, 16);
  }
  std::unique_ptr<TextList> List(int items) {
    // The height is 4 + 5h: five rows and a border of 2 above and below, which puts row 0 at
    // window y 12.
    auto list = std::make_unique<TextList>(kId, base::Rect{10, 10, 130, 14 + 5 * h}, 0x202020,
                                           0xFFFFFF, 0x0000C0, 16);
    for (int i = 0; i < items; ++i) list->AddItem("item " + std::to_string(i));
    router.events.clear();
    return list;
  }
  uint32_t Row(int row) const { return At(40, 12 + h * row + 8); }
  int h = 16;
  void Click(TextList& list, uint32_t at) {
    list.OnLButtonDown(nullptr, 0, at);
    list.OnLButtonUp(nullptr, 0, at);
  }
};

TEST_F(TextListTest, ScrollBarAppearsWhenTheItemsNoLongerFit) {
  auto list = List(5);
  EXPECT_EQ(list->rows(), 5);
  EXPECT_EQ(list->scrollBar(), nullptr);
  list->AddItem("item 5");
  ASSERT_NE(list->scrollBar(), nullptr);
  EXPECT_EQ(list->scrollBar()->maximum(), 1);
  EXPECT_EQ(list->scrollBar()->bounds, (base::Rect{102, 0, 120, 4 + 5 * h}));
  list->AddItem("item 6");
  EXPECT_EQ(list->scrollBar()->maximum(), 2);
  // Selecting by text scrolls the item to the top as far as the range goes.
  EXPECT_EQ(list->SelectByText("item 6"), 6);
  // Item 6 on top would need first row 6, but 7 items in 5 rows allow 2 at most.
  EXPECT_EQ(list->firstVisible(), 2);
  EXPECT_EQ(list->SelectByText("item 1"), 1);
  EXPECT_EQ(list->firstVisible(), 1);
  EXPECT_EQ(list->SelectByText("none"), -1);
  EXPECT_EQ(list->selected(), 1);
  EXPECT_EQ(*list->ItemText(6), "item 6");
  EXPECT_EQ(list->ItemText(7), nullptr);
}

TEST_F(TextListTest, ClickSelectsAndTwoClicksWithin300MsReportOneDoubleClick) {
  auto list = List(3);
  Click(*list, Row(2));
  EXPECT_EQ(router.events, (std::vector<Event>{Ev(kListPressed, 2), Ev(kListReleased, 2)}));
  EXPECT_EQ(sound.played.size(), 1u);
  clock.now += 299;
  // The second press of a double click comes as its own message.
  list->OnLButtonDblClk(nullptr, 0, Row(1));
  // The release of the second press reports the double click, and no kListReleased is sent for it.
  list->OnLButtonUp(nullptr, 0, Row(1));
  EXPECT_EQ(router.events, (std::vector<Event>{Ev(kListPressed, 2), Ev(kListReleased, 2),
                                               Ev(kListPressed, 1), Ev(kListDoubleClick, 1),
                                               Ev(kListDoubleClickText, 1)}));
  EXPECT_FALSE(CaptureService::Instance().Held());
  // A third click soon after is a plain click again; one 300 ms later too.
  router.events.clear();
  clock.now += 100;
  Click(*list, Row(0));
  // The limit is exclusive: 299 ms made a double click above, 300 ms does not.
  clock.now += 300;
  Click(*list, Row(0));
  EXPECT_EQ(router.events, (std::vector<Event>{Ev(kListPressed, 0), Ev(kListReleased, 0),
                                               Ev(kListPressed, 0), Ev(kListReleased, 0)}));
  // A press below the last item keeps the selection but still reports.
  router.events.clear();
  clock.now += 1000;
  Click(*list, Row(4));
  EXPECT_EQ(router.events, (std::vector<Event>{Ev(kListPressed, 0), Ev(kListReleased, 0)}));
}

TEST_F(TextListTest, DraggingBelowTheLastRowScrollsOneRowPerMove) {
  auto list = List(9);
  list->OnLButtonDown(nullptr, 0, Row(3));
  const struct { int first, selected; } expected[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {4, 8}};
  for (const auto& e : expected) {
    list->OnMouseMove(nullptr, 0, At(40, 200));
    // Below the rows, the first row moves on by one and the selection takes the last visible row:
    // first 1 plus 4 is item 5. With 9 items the first row stops at 4.
    EXPECT_EQ(list->firstVisible(), e.first);
    EXPECT_EQ(list->selected(), e.selected);
    EXPECT_EQ(list->scrollBar()->GetValue(), e.first);
  }
  list->OnMouseMove(nullptr, 0, At(40, 0));  // above: back up one
  EXPECT_EQ(list->firstVisible(), 3);
  EXPECT_EQ(list->selected(), 3);
  list->OnMouseMove(nullptr, 0, Row(2));
  EXPECT_EQ(list->selected(), 5);
  list->OnLButtonUp(nullptr, 0, Row(2));
  EXPECT_EQ(router.events.back(), Ev(kListReleased, 5));
}

TEST_F(TextListTest, ArrowKeysMoveTheSelectionAndKeepItVisible) {
  auto list = List(9);
  const struct { uint32_t key; int selected, first; } keys[] = {
      {platform::kKeyArrowDown, 1, 0}, {platform::kKeyEnd, 8, 4}, {platform::kKeyArrowUp, 7, 4},
      {platform::kKeyPageUp, 2, 2},    {platform::kKeyHome, 0, 0}, {platform::kKeyArrowUp, 0, 0},
      {platform::kKeyPageDown, 5, 1}};
  for (const auto& k : keys) {
    EXPECT_EQ(list->OnKeyDown(nullptr, k.key, 0), 1);
    // Page keys move by the 5 visible rows: 7 up to 2, 0 down to 5. Scrolling goes just far
    // enough: item 5 becomes the last row of 1 to 5.
    EXPECT_EQ(list->selected(), k.selected);
    EXPECT_EQ(list->firstVisible(), k.first);
  }
  router.events.clear();
  list->OnKeyDown(nullptr, platform::kKeyEnter, 0);
  EXPECT_EQ(router.events,
            (std::vector<Event>{Ev(kListDoubleClick, 5), Ev(kListDoubleClickText, 5)}));
  EXPECT_EQ(list->OnKeyDown(nullptr, 'A', 0), 0);
}

TEST_F(TextListTest, SelectedRowShowsInTheSelectionColourAndTheBarScrolls) {
  auto list = List(8);
  list->SelectByText("item 3");
  imaging::RasterPtr target(imaging::NewRGBPic(120, 4 + 5 * h));
  list->Paint(target.get(), {0, 0}, {0, 0, 120, 4 + 5 * h});
  // x 90 is right of the short text and left of the bar at 102, so the pixel shows plain row
  // background.
  EXPECT_EQ(uitest::Rgb(target.get(), 90, 2 + 4), 0xC00000u);  // row 0 holds item 3
  EXPECT_NE(uitest::Rgb(target.get(), 90, 2 + h + 4), 0xC00000u);
  // The scroll bar's track: a click below its thumb pages down.
  list->OnLButtonDown(nullptr, 0, At(10 + 110, 10 + 5 * h));
  list->OnLButtonUp(nullptr, 0, At(10 + 110, 10 + 5 * h));
  EXPECT_EQ(list->firstVisible(), 3);
  // The press belongs to the bar: at the same height a row would have selected item 7.
  EXPECT_EQ(list->selected(), 3);
}

}  // namespace
