/*
 * Sends window messages and command numbers to the shell and checks who gets them, in which order,
 * and what changes in the window. The fixture registers recording modes that append their names to
 * one shared log and answer with a flag the test can flip between two sends. The order tests
 * compare that log as a whole, so a missing, extra or misplaced handler shows. The later tests
 * dispatch commands straight to the router and read the shell's state, the window rectangle or the
 * opened pages instead.
 */
#include <gtest/gtest.h>

#include <new>
#include <system_error>

#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/strings.h"
#include "tests/shell/shell_fixture.h"
#include "ui/dialog_host.h"
#include "ui/message_box.h"

namespace {

using platform::Message;
using shelltest::ShellWindow;

// The modes hold pointers to log and to their take flags, so a test changes an answer by setting
// the flag and does not register anything again.
class Chain : public ShellWindow {
 protected:
  void SetUp() override {
    ShellWindow::SetUp();
    ui::RegisterMode(ui::ModeSlot::kPopupMenu, &popup);
    ui::RegisterMode(ui::ModeSlot::kPrintPreview, &preview);
    ui::RegisterMode(ui::ModeSlot::kWallpaper, &wall);
    screen.canvas = [this](const Message&) {
      log.push_back("canvas");
      return takeCanvas;
    };
    ui::RegisterMode(ui::ModeSlot::kMainScreen, &screen);
    // The log gets the whole number but only the low 16 bits are compared. With 100 in the high
    // half, 354 is logged as "command 6553954" and is still taken.
    shell::Shell().router.Add(ui::CommandGroup::kSettingsShortcuts, [this](uint32_t e, int32_t) {
      log.push_back("command " + std::to_string(e));
      return (e & 0xFFFF) == 354 || (e & 0xFFFF) == 50148;
    });
  }
  std::vector<std::string> log;
  bool takePopup = false, takePreview = false, takeWall = false, takeCanvas = false;
  shelltest::RecordingMode popup{&log, "popup", &takePopup};
  shelltest::RecordingMode preview{&log, "preview", &takePreview};
  shelltest::RecordingMode wall{&log, "wall", &takeWall};
  shelltest::CanvasScreen screen;
};

TEST_F(Chain, ModesInOrderTheFirstThatTakesEndsTheMessage) {
  const intptr_t at = platform::PackPoint(300, 300);
  Send(platform::kLButtonDown, 0, at);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "preview", "wall", "canvas"}));
  log.clear();
  takePreview = true;
  Send(platform::kLButtonDown, 0, at);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "preview"}));
  log.clear();
  // takePreview is still true here, so a log of "popup" alone shows that the earlier mode wins
  // when two would take the message.
  takePopup = true;
  Send(platform::kCommand, 354, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
  log.clear();
  takePopup = takePreview = false;
  // With no mode taking it, the command ends at the router. Unlike the mouse press above, it
  // leaves no "canvas" entry.
  Send(platform::kCommand, 354, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "preview", "wall", "command 354"}));
}

// An operation that runs out of memory or cannot start a thread ends with
// the warning box, and the next operation runs as usual.
TEST_F(Chain, AnOperationOutOfMemoryEndsWithAWarningAndTheProgramGoesOn) {
  std::vector<std::string> boxes;
  // The posted Return answers the box from inside the observer. Without it the box would wait for
  // a key and Send would not come back.
  ui::SetMessageBoxObserver([&](int, const std::string&, const std::string& text) {
    boxes.push_back(text);
    platform::PostMessage(window, platform::kChar, '\r');
  });
  int calls = 0;
  shell::Shell().router.Add(ui::CommandGroup::kTools, [&](uint32_t e, int32_t) {
    if ((e & 0xFFFF) != 777) return false;
    // The first call throws as a failed allocation does, the second as a failed thread start does,
    // and the third returns normally. That makes three calls and two boxes.
    if (++calls == 1) throw std::bad_alloc();
    if (calls == 2) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return true;
  });
  for (int i = 0; i < 3; ++i) Send(platform::kCommand, 777, 0);
  // The observer refers to the local vector, so it has to go before the test returns.
  ui::SetMessageBoxObserver(nullptr);
  EXPECT_EQ(calls, 3);
  // Both kinds of failure must show the same text, string 2900.
  EXPECT_EQ(boxes, (std::vector<std::string>(2, base::LoadString(2900))));
}

TEST_F(Chain, AnOpenDialogPanelTakesTheMouseBeforeTheLaterModes) {
  // Rectangles are left, top, right, bottom: the panel covers 100 to 300 across and 100 to 250
  // down, so (150, 150) is inside and (5, 5) is not.
  ASSERT_TRUE(ui::ShowDialogPanel({100, 100, 300, 250}, {0, 0, 200, 20}, "", nullptr, 0, nullptr,
                                  ui::kPanelPlain));
  Send(platform::kLButtonDown, 0, platform::PackPoint(5, 5));  // outside the panel
  Send(platform::kRButtonDown, 0, platform::PackPoint(150, 150));
  // Both presses stop at the panel, even the one beside it; not even the popup mode, first in the
  // other tests, sees them.
  EXPECT_TRUE(log.empty());
  Send(platform::kKeyUp, 'A', 0);  // keys go on
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "preview", "wall"}));
  ui::CloseDialogPanel();
}

TEST_F(Chain, ToolbarClickReachesTheRouterAndMissesReachTheCanvas) {
  shell::Program program("", "/bin/true");
  program.StartModes();
  // Drops whatever starting the modes logged, so only the click below counts.
  log.clear();
  ui::Control* toolbar = screen.toolbar();
  ASSERT_NE(toolbar, nullptr);
  int count = 0;
  ui::Control* const* buttons = toolbar->GetChildren(&count);
  ASSERT_EQ(count, 7);
  base::Rect b;
  buttons[6]->GetWindowBounds(&b);
  // Aims at the middle of the last of the seven buttons.
  const intptr_t at = platform::PackPoint(b.left + b.width() / 2, b.top + b.height() / 2);
  Send(platform::kLButtonDown, 0, at);
  Send(platform::kLButtonUp, 0, at);
  // Searches the log instead of comparing it whole, because modes that let the click pass leave
  // their names there too.
  EXPECT_NE(std::find(log.begin(), log.end(), "command 50148"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "canvas"), log.end());
}

TEST_F(Chain, FullScreenStoresAndRestoresTheNormalRectangle) {
  const base::Rect normal = platform::WindowRect(window);
  // The 700 by 640 window is centred on the 1280 by 1024 screen: (1280 - 700) / 2 = 290 and (1024
  // - 640) / 2 = 192.
  ASSERT_EQ(normal, (base::Rect{290, 192, 990, 832}));
  shell::Shell().router.Dispatch(ui::kCommandFullScreen, 0);
  Drain();
  EXPECT_TRUE(shell::Shell().winmax);
  EXPECT_EQ(platform::WindowRect(window), (base::Rect{0, 0, 1280, 1024}));
  EXPECT_EQ(shell::Shell().compositor.ScreenRect(), (base::Rect{0, 0, 1280, 1024}));
  // The same command switches back. The window returns to its desktop position, while the
  // compositor's rectangle starts at 0, 0 and only shows the size.
  shell::Shell().router.Dispatch(ui::kCommandFullScreen, 0);
  Drain();
  EXPECT_FALSE(shell::Shell().winmax);
  EXPECT_EQ(platform::WindowRect(window), normal);
  EXPECT_EQ(shell::Shell().compositor.ScreenRect(), (base::Rect{0, 0, 700, 640}));
}

TEST_F(Chain, ExitAsksTheEditingScreenAndARefusalKeepsTheProgram) {
  Send(platform::kClose);  // not while the photo wall is shown
  EXPECT_TRUE(platform::IsWindow(window));
  // With the wall inactive the close request gets as far as the editing screen, whose refusal is
  // what the next send checks.
  wall.active = false;
  screen.allowClose = false;
  Send(platform::kClose);
  EXPECT_TRUE(platform::IsWindow(window));
  screen.allowClose = true;
  shell::Shell().router.Dispatch(ui::kCommandExitToo, 0);
  EXPECT_FALSE(platform::IsWindow(window));
  platform::Message quit;
  // GetMessage returns false for the quit message, whose wParam carries the exit code.
  EXPECT_FALSE(platform::GetMessage(&quit));
  EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(Chain, ToolSwitchingTogglesAndSetsTheCursor) {
  ui::CommandChain& r = shell::Shell().router;
  r.Dispatch(225, 0);
  EXPECT_EQ(shell::Shell().tool, shell::kToolPhotoMove);
  EXPECT_EQ(shell::Shell().cursorId, 129);
  r.Dispatch(225, 0);  // the active tool again: off
  EXPECT_EQ(shell::Shell().tool, shell::kToolNone);
  EXPECT_EQ(shell::Shell().cursorId, 100);
  r.Dispatch(50149, 0);
  EXPECT_EQ(shell::Shell().tool, shell::kToolPointer);
  EXPECT_EQ(r.lastCommand(), 50149u);
}

TEST_F(Chain, HelpAndWebPagesOpenThroughTheDesktop) {
  // A local file address stored as the support site must not be opened; the last check expects the
  // built-in site in its place.
  base::OptionsFile().PutString(base::keys::kOptionsSection, shell::kSupportSiteKey,
                                "file:///etc/passwd");
  base::OptionsFile().PutString(base::keys::kOptionsSection, shell::kMakerSiteKey,
                                "https://example.net/x");
  Send(platform::kKeyDown, platform::kKeyF1, 0);
  shell::Shell().router.Dispatch(2043, 0);
  shell::Shell().router.Dispatch(50112, 0);
  shell::Shell().router.Dispatch(60016, 0);
  const auto& uris = hb->OpenedUris();
  ASSERT_EQ(uris.size(), 4u);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(uris[0].rfind("file:///", 0), 0u);
  EXPECT_NE(uris[0].find("/manual.html"), std::string::npos);
  EXPECT_EQ(uris[1], uris[0]);
  EXPECT_EQ(uris[2], "https://example.net/x");
  EXPECT_EQ(uris[3], shell::kDefaultSupportSite);  // only web addresses are opened
}

TEST_F(Chain, TipCheckBoxSwitchesDailyTipsOffWhenTicked) {
  base::CurrentOptions().dailyHintOn = 1;
  ui::CommandChain& r = shell::Shell().router;
  EXPECT_FALSE(r.Dispatch(ui::kTipCheckBox, 1));  // the click itself: not taken here
  // The handler reacts to 100 in the high half of the number, and the second argument is the tick:
  // 1 turns the tips off, 0 turns them on again.
  r.Dispatch((100u << 16) | ui::kTipCheckBox, 1);
  EXPECT_EQ(base::CurrentOptions().dailyHintOn, 0);
  r.Dispatch((100u << 16) | ui::kTipCheckBox, 0);
  EXPECT_EQ(base::CurrentOptions().dailyHintOn, 1);
}

}  // namespace
