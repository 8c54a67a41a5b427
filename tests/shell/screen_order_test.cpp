// What the main screen shows where a panel, a menu or a box lies over one of
// its controls, and the menu host's and caption strip's place in the chain.
#include <gtest/gtest.h>

#include "base/recent_files.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "platform/backend.h"
#include "tests/shell/shell_fixture.h"
#include "ui/buttons.h"
#include "ui/caption_strip.h"
#include "ui/dialog_host.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "ui/slider.h"

namespace {

using shelltest::ShellWindow;

// The colour as At returns it: the fill value 0xFFFF0000 with its top byte masked off.
constexpr uint32_t kRedPixel = 0xFF0000;

class ScreenOrder : public ShellWindow {
 protected:
  // The base SetUp must run first, because it resets the shell and builds the window; a button
  // pushed before that would go to the old main screen.
  void SetUp() override {
    ShellWindow::SetUp();
    base::RecentFiles().clear();  // the File menu's fixed entries only
    red.reset(imaging::NewRGBAPic(200, 60));
    imaging::alphaBlockSet(red.get(), 0, 0, 200, 60, 0xFFFF0000u, 1);
    button = new ui::ImageButton(9, base::Rect{100, 100, 300, 160}, red.get(), nullptr, nullptr,
                                 "", true);
    shell::Shell().mainScreen.objects().PushTop(button);
  }
  // The menu and panel are closed and the button is removed while the shell they belong to still
  // exists; the base TearDown then resets it.
  void TearDown() override {
    ui::CloseMenu();
    ui::CloseDialogPanel();
    shell::Shell().mainScreen.objects().Remove(button);
    ShellWindow::TearDown();
  }
  // The refresh comes first so that the back buffer shows the latest state, since tests move or
  // cover controls between two reads. The mask drops the top byte, so alpha plays no part in the
  // comparison.
  uint32_t At(int x, int y) {
    shell::Shell().compositor.RefreshRect();
    return imaging::GetMyPixel(shell::Shell().compositor.backBuffer(), x, y) & 0xFFFFFF;
  }
  imaging::RasterPtr red;
  ui::ImageButton* button = nullptr;  // owned by the main screen's objects
};

// Each case reads one point under the overlay and one on the button beside it. The panel spans 80
// to 160 across and 80 to 150 down, so it covers (120, 120), while (280, 150) stays button.
TEST_F(ScreenOrder, PanelMenuAndBoxShowOverAButtonAndTheButtonElsewhere) {
  EXPECT_EQ(At(120, 120), kRedPixel);
  ASSERT_TRUE(ui::ShowDialogPanel({80, 80, 160, 150}, {}, "", nullptr, 0, nullptr, ui::kPanelPlain));
  EXPECT_NE(At(120, 120), kRedPixel);
  EXPECT_EQ(At(280, 150), kRedPixel);
  ui::CloseDialogPanel();

  ui::ShowMenu({150, 110}, ui::kFileMenu);
  ASSERT_TRUE(ui::MenuOpen());
  const base::Rect menu = ui::OpenMenu()->bounds;
  EXPECT_NE(At(menu.left + 20, 130), kRedPixel);
  EXPECT_EQ(At(120, 150), kRedPixel);
  ui::CloseMenu();

  // The starting values are the wrong answers on purpose: if the modal loop never ran, both
  // expectations at the end would fail.
  uint32_t underBox = kRedPixel, besideBox = 0;
  // The box is open only while ShowMessageBox runs, so the pixels are read inside the loop, which
  // then closes the box itself.
  ui::SetModalLoop([&](const std::function<bool()>&) {
    const base::Rect box = ui::OpenMessageBox()->bounds;
    // The button is moved to straddle the box's left edge, from 20 pixels outside to 180 inside.
    // At the same height, left + 60 is then under the box and left - 10 is beside it.
    button->bounds = base::Rect::Sized(box.left - 20, box.top + 40, 200, 60);
    underBox = At(box.left + 60, box.top + 60);
    besideBox = At(box.left - 10, box.top + 60);
    ui::CloseMessageBox();
    return true;
  });
  ui::ShowMessageBox("t", "x", ui::kBoxOk);
  EXPECT_NE(underBox, kRedPixel);
  EXPECT_EQ(besideBox, kRedPixel);
}

// The first click, at (150, 120), lies on the button but away from the menu opened at (400, 300),
// so an event slipping through would have a target.
TEST_F(ScreenOrder, ClickOutsideAnOpenMenuClosesItWithoutReachingTheButton) {
  std::vector<uint32_t> seen;
  shell::Shell().router.Add(ui::CommandGroup::kPanelsView, [&](uint32_t e, int32_t) {
    seen.push_back(e);
    return true;
  });
  ui::ShowMenu({400, 300}, ui::kFileMenu);
  Send(platform::kLButtonDown, 0, platform::PackPoint(150, 120));
  Send(platform::kLButtonUp, 0, platform::PackPoint(150, 120));
  EXPECT_FALSE(ui::MenuOpen());
  EXPECT_TRUE(seen.empty());  // the closing click did nothing else
  // A click on an item closes the menu and routes its command.
  ui::ShowMenu({400, 300}, ui::kFileMenu);
  const ui::MenuItem* exit = ui::OpenMenu()->item(4);
  const base::Rect m = ui::OpenMenu()->bounds;
  // Item bounds are relative to the menu, so the menu's corner is added to get window coordinates;
  // 10 and 5 step inside the item.
  const int x = m.left + exit->bounds.left + 10, y = m.top + exit->bounds.top + 5;
  Send(platform::kLButtonDown, 0, platform::PackPoint(x, y));
  // The press alone leaves the menu open; the release closes it and routes the command.
  ASSERT_TRUE(ui::MenuOpen());
  Send(platform::kLButtonUp, 0, platform::PackPoint(x, y));
  EXPECT_FALSE(ui::MenuOpen());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 106u);  // "选择扫描仪"
}

TEST_F(ScreenOrder, KeysNavigateTheOpenMenuAndEscClosesIt) {
  std::vector<uint32_t> seen;
  shell::Shell().router.Add(ui::CommandGroup::kPasteCanvas, [&](uint32_t e, int32_t) {
    seen.push_back(e);
    return true;
  });
  ui::ShowMenu({10, 10}, ui::kFileMenu);
  // With nothing highlighted at first, three presses go to 0, 1 and 3, as entry 2 is the
  // separator. The three upward presses below then go to 1, 0 and 18.
  for (int i = 0; i < 3; ++i) Send(platform::kKeyDown, platform::kKeyArrowDown);
  EXPECT_EQ(ui::OpenMenu()->highlighted(), 3);  // "打开", "保存为...", then past the separator
  Send(platform::kKeyDown, platform::kKeyArrowUp);
  Send(platform::kKeyDown, platform::kKeyArrowUp);
  Send(platform::kKeyDown, platform::kKeyArrowUp);  // wraps to the last entry
  EXPECT_EQ(ui::OpenMenu()->highlighted(), 18);
  Send(platform::kKeyDown, platform::kKeyEscape);
  EXPECT_FALSE(ui::MenuOpen());
  ui::ShowMenu({10, 10}, ui::kFileMenu);
  Send(platform::kKeyDown, platform::kKeyArrowDown);
  Send(platform::kKeyDown, platform::kKeyEnter);
  EXPECT_FALSE(ui::MenuOpen());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 2048u);  // "打开"
}

TEST_F(ScreenOrder, ALostCaptureEndsTheDragAsAReleaseWould) {
  std::vector<uint32_t> seen;
  shell::Shell().router.Add(ui::CommandGroup::kPasteCanvas, [&](uint32_t e, int32_t v) {
    // Only the high half of the event is kept, which holds the kind of notification, so it can be
    // compared with kEventDragEnded.
    seen.push_back(e >> 16);
    (void)v;
    return true;
  });
  imaging::RasterPtr thumb(imaging::NewRGBAPic(11, 18));
  auto* owned = new ui::Slider(ui::SliderKind::kHorizontal, 5, {400, 400, 530, 418}, thumb.get(),
                               nullptr, 0, 0, 100, "", true);
  ui::Slider& slider = *owned;
  shell::Shell().mainScreen.objects().PushTop(owned);
  Send(platform::kLButtonDown, 0, platform::PackPoint(403, 405));
  Send(platform::kMouseMove, 0, platform::PackPoint(450, 405));
  ASSERT_TRUE(slider.dragging());
  ASSERT_EQ(platform::GetCapture(), window);
  platform::DeliverCaptureBroken();  // the window manager took the grab
  // The slider is checked only after the queue is emptied, so a queued notice has been handled by
  // then.
  Drain();
  EXPECT_FALSE(slider.dragging());
  EXPECT_FALSE(ui::CaptureService::Instance().Held());
  EXPECT_EQ(seen.back(), static_cast<uint32_t>(ui::kEventDragEnded));
  // A release followed at once by a new capture is not a loss.
  Send(platform::kLButtonDown, 0, platform::PackPoint(455, 405));
  Send(platform::kLButtonUp, 0, platform::PackPoint(455, 405));
  // Nothing is drained between the release and this press, so the old notice is still waiting when
  // the new drag begins.
  Send(platform::kLButtonDown, 0, platform::PackPoint(455, 405));
  ASSERT_TRUE(slider.dragging());
  Drain();  // the first release's capture-lost notice arrives now
  EXPECT_TRUE(slider.dragging());
  Send(platform::kLButtonUp, 0, platform::PackPoint(455, 405));
  // The slider was given a raw pointer to thumb, a local freed when the test returns, so it leaves
  // the screen before that.
  shell::Shell().mainScreen.objects().Remove(owned);
}

}  // namespace
