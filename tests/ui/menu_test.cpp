/*
 * Checks the popup menus, the menu bar and the caption strip by the geometry they compute and the
 * commands they route. ShowMenu opens a prepared menu by number, MenuHostInput feeds it mouse
 * messages, and a chosen entry arrives as an event in the fake router. At most one menu is open at
 * a time, and that state is process-wide, as are the recent files. The caption strip also talks to
 * a window interface, which a fake replaces.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/recent_files.h"
#include "base/options.h"
#include "base/strings.h"
#include "tests/ui/fakes.h"
#include "ui/caption_strip.h"
#include "ui/menu_host.h"

using namespace ui;
using uitest::At;
using uitest::Mouse;
using uitest::Event;

namespace {

class MenuTest : public uitest::UiTest {
 protected:
  // The menu is closed while the services are still installed. The recent files are emptied
  // because the next test counts menu entries from a clean list.
  void TearDown() override {
    CloseMenu();
    base::RecentFiles().clear();
    UiTest::TearDown();
  }
};

TEST_F(MenuTest, FileMenuEndsWithASeparatorAndTheRecentFilesNumberedFromOne) {
  // Without recent files there are 19 fixed entries. Two files add a separator and two lines,
  // which makes 22.
  EXPECT_EQ(FileMenuEntries().size(), 19u);
  base::CurrentOptions().workingDir = "/photos";
  base::RecentFiles() = {{"/photos", "beach.jpg"}, {"/elsewhere", "x.png"}};
  const std::vector<MenuEntry> entries = FileMenuEntries();
  ASSERT_EQ(entries.size(), 22u);
  EXPECT_EQ(entries[0].text, base::LoadString(10));
  EXPECT_EQ(entries[0].command, 2048);
  EXPECT_EQ(entries[18].text, base::LoadString(7));  // "退出程序"
  EXPECT_EQ(entries[18].command, 100);
  EXPECT_TRUE(entries[19].text.empty());
  EXPECT_EQ(entries[20].text, "1. beach.jpg");
  EXPECT_EQ(entries[20].command, 9000);
  // A file outside the working folder is listed with its full path, while beach.jpg in /photos
  // shows its name alone. Commands count up from 9000 by position.
  EXPECT_EQ(entries[21].text, "2. /elsewhere/x.png");
  EXPECT_EQ(entries[21].command, 9001);
  // The options outlive the test and TearDown does not reset them.
  base::CurrentOptions().workingDir = ".";
}

TEST_F(MenuTest, ItemsShareTheWidestWidthAndSeparatorsAreFourHigh) {
  // The entry without text or command becomes the separator.
  Menu menu({10, 20}, {{"short", 1}, {}, {"a much longer entry", 2}, {"mid entry", 3}});
  ASSERT_EQ(menu.count(), 4);
  const int w = menu.item(2)->bounds.width();
  int total = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu.item(i)->bounds.width(), w);
    // Each item starts where the previous one ended, with the first below the shadow margin.
    EXPECT_EQ(menu.item(i)->bounds.top, kMenuShadow + total);
    total += menu.item(i)->bounds.height();
  }
  EXPECT_EQ(menu.item(1)->bounds.height(), kSeparatorHeight);
  EXPECT_TRUE(menu.item(1)->separator());
  EXPECT_EQ(menu.bounds, (base::Rect{10, 20, 10 + w + 6, 20 + total + 6}));  // with the shadow
}

TEST_F(MenuTest, MenusOpenFullyOnTheScreenAndOnlyOnce) {
  ShowMenu({630, 470}, kWallItemMenu);
  ASSERT_TRUE(MenuOpen());
  // A copy, because the menu it comes from is replaced further down.
  const base::Rect r = OpenMenu()->bounds;
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
  EXPECT_EQ(OpenMenu()->count(), 4);
  ShowMenu({0, 0}, kWallItemMenu);  // the same menu again: nothing
  EXPECT_EQ(OpenMenu()->bounds, r);
  EXPECT_EQ(MenuOpenCount(), 1);
  // A different number replaces the open menu, so the count of open menus stays at 1.
  ShowMenu({0, 0}, kWallItemShortMenu);
  EXPECT_EQ(OpenMenu()->count(), 3);
  EXPECT_EQ(MenuOpenCount(), 1);
  CloseMenu();
  // Closing twice must not take the count below zero.
  CloseMenu();
  EXPECT_EQ(MenuOpenCount(), 0);
  ShowMenu({0, 0}, 77);  // nothing prepared under that number
  EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, ClickChoosesRightClickAndOutsideClickClose) {
  ShowMenu({100, 100}, kWallItemMenu);
  const MenuItem* second = OpenMenu()->item(1);
  // Item bounds are relative to the menu, so its opening position is added. This holds as long as
  // the menu fits there and is not shifted onto the screen.
  const base::Rect at = second->bounds.Offset(100, 100);
  const platform::Message down = Mouse(platform::kLButtonDown, at.left + 10, at.top + 5);
  const platform::Message up = Mouse(platform::kLButtonUp, at.left + 10, at.top + 5);
  EXPECT_TRUE(MenuHostInput(down));
  EXPECT_TRUE(MenuHostInput(up));
  EXPECT_FALSE(MenuOpen());
  // Press and release together give one event, not two.
  EXPECT_EQ(router.events, (std::vector<Event>{{50156, 0}}));  // "编辑"
  EXPECT_FALSE(MenuHostInput(down));  // closed: the host takes nothing

  ShowMenu({100, 100}, kWallItemMenu);
  EXPECT_TRUE(MenuHostInput(Mouse(platform::kLButtonDown, 5, 5)));
  EXPECT_FALSE(MenuOpen());
  ShowMenu({100, 100}, kWallItemMenu);
  EXPECT_TRUE(MenuHostInput(Mouse(platform::kRButtonDown, 120, 110)));
  EXPECT_FALSE(MenuOpen());
  // Still the single event from the first click: neither the outside click nor the right click
  // sent a command.
  EXPECT_EQ(router.events.size(), 1u);
}

TEST_F(MenuTest, MovingAlongTheBarWithAMenuOpenSwitchesToTheTitleUnderThePointer) {
  MenuBar bar({0, 0}, {{"File", 2001}, {"Wall", 2002}});
  ASSERT_EQ(bar.count(), 2);
  const base::Rect first = bar.item(0)->bounds, second = bar.item(1)->bounds;
  EXPECT_EQ(first.height(), second.height());
  EXPECT_EQ(first.right, second.left);
  bar.OnMouseMove(nullptr, 0, At(first.left + 5, first.top + 5));
  bar.OnMouseMove(nullptr, 0, At(second.left + 5, second.top + 5));
  EXPECT_TRUE(router.events.empty());  // no menu open: only hovering
  ShowMenu({0, 40}, kWallItemMenu);
  bar.OnMouseMove(nullptr, 0, At(first.left + 5, first.top + 5));
  EXPECT_EQ(router.events, (std::vector<Event>{{2001, 0}}));
  // The routed command opens the menu, and the anchor tells where: at the lower left corner of the
  // title.
  EXPECT_EQ(MenuAnchor(), (base::Point{first.left, first.bottom}));
}

struct FakeCaptionWindow : CaptionWindow {
  bool full = false;
  std::vector<base::Point> moves;
  bool FullScreen() override { return full; }
  void BeginMove(base::Point p) override { moves.push_back(p); }
};

TEST_F(MenuTest, CaptionMovesTheWindowUnlessFullScreenAndItsButtonsSendTheirCommands) {
  Skins().Load(base::ProgramFolder());  // the generated window buttons
  FakeCaptionWindow window;
  // The strip reaches the window through this process-wide pointer. The window is a local, so the
  // pointer is cleared at the end of the test.
  SetCaptionWindow(&window);
  CaptionStrip caption({3, 3, 637, 99});
  // The requested bottom of 99 is not used; the height is fixed.
  EXPECT_EQ(caption.bounds, (base::Rect{3, 3, 637, 3 + kCaptionHeight}));
  EXPECT_EQ(caption.OnLButtonDown(nullptr, 0, At(400, 10)), 1);
  caption.OnLButtonUp(nullptr, 0, At(400, 10));
  // The press starts the move and the release adds nothing.
  EXPECT_EQ(window.moves, (std::vector<base::Point>{{400, 10}}));
  window.full = true;
  caption.OnLButtonDown(nullptr, 0, At(400, 10));
  EXPECT_EQ(window.moves.size(), 1u);
  EXPECT_EQ(caption.OnLButtonDown(nullptr, 0, At(300, 200)), 0);  // below the strip
  // Buttons: minimise, full screen, close, from the left.
  const int32_t commands[3] = {kCommandMinimise, kCommandFullScreen, kCommandExit};
  for (int i = 0; i < 3; ++i) {
    // Button bounds are relative to the strip, which starts at (3, 3).
    const base::Rect b = caption.button(i)->bounds.Offset(3, 3);
    EXPECT_LE(b.right, 637);
    caption.OnLButtonDown(nullptr, 0, At(b.left + 12, b.top + 10));
    caption.OnLButtonUp(nullptr, 0, At(b.left + 12, b.top + 10));
    ASSERT_FALSE(router.events.empty());
    // The cast is needed because braces do not allow an int32_t variable to narrow to the unsigned
    // word.
    EXPECT_EQ(router.events.back(), (Event{static_cast<uint32_t>(commands[i]), 0}));
  }
  // The title opens the File menu through the router.
  caption.OpenFirstMenu();
  ASSERT_FALSE(router.events.empty());
  EXPECT_EQ(router.events.back(), (Event{kCommandFileMenu, 0}));
  SetCaptionWindow(nullptr);
}

}  // namespace
