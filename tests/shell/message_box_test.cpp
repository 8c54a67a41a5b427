/*
 * Checks ui::ShowMessageBox, which runs a message loop of its own and returns once the box is
 * answered or a quit arrives. Since the call blocks, each test posts its input to the window
 * beforehand. Code that has to look at the open box is added to the shell's router as a command
 * handler and set off by a posted command, so it runs inside that loop.
 */
#include <gtest/gtest.h>

#include "base/options.h"
#include "base/strings.h"
#include "tests/shell/shell_fixture.h"
#include "ui/message_box.h"

namespace {

using shelltest::ShellWindow;

class Box : public ShellWindow {
 protected:
  // Queues the messages, then shows a box of type and returns its answer.
  int Answer(int type, const std::vector<platform::Message>& input) {
    for (const platform::Message& m : input)
      platform::PostMessage(window, m.kind, m.wParam, m.lParam);
    return ui::ShowMessageBox("title", "text", type);
  }
  // The leading 0 is the window field, which Answer ignores: it posts the message to the fixture's
  // window.
  static platform::Message Char(uint32_t c) { return {0, platform::kChar, c, 0}; }
  static platform::Message Command(uint32_t id) { return {0, platform::kCommand, id, 0}; }
};

TEST_F(Box, KeysAndButtonsPerType) {
  struct Case {
    int type;
    std::vector<platform::Message> input;
    int result;
  };
  // Commands 128, 129 and 130 answer 11, 12 and 13, and 147 answers 14. A key the type does not
  // use is passed over: in type 2 "x" does nothing and the Enter after it gives 11.
  const Case cases[] = {
      {1, {Char('\r')}, 11}, {1, {Char(27)}, 13},  {1, {Char('n')}, 12},
      {2, {Char('n')}, 12},  {2, {Char('x'), Char('\r')}, 11},
      {3, {Char('n'), Char('N'), Char(27)}, 13},   // type 3 ignores "n"
      {6, {Char('n'), Char('\r')}, 11},             // Enter answers 11 in a tip box too
      {1, {Command(129)}, 12}, {2, {Command(130)}, 13}, {3, {Command(128)}, 11},
      {6, {Command(147)}, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.type, c.input), c.result) << "type " << c.type;
    EXPECT_FALSE(ui::MessageBoxOpen());
    EXPECT_EQ(ui::OpenMessageBox(), nullptr);
    Drain();  // anything after the answer
  }
}

TEST_F(Box, UnknownTypesShowNothingAndQuitEndsTheLoop) {
  EXPECT_EQ(ui::ShowMessageBox("t", "x", 4), 0);
  EXPECT_EQ(ui::ShowMessageBox("t", "x", 0), 0);
  EXPECT_FALSE(ui::MessageBoxOpen());
  // Queued before the box opens, so its loop meets the quit first and returns 0. The quit must
  // stay queued with its code 3, or the outer loop would not learn of it.
  platform::PostQuitMessage(3);
  EXPECT_EQ(ui::ShowMessageBox("t", "x", 1), 0);
  EXPECT_FALSE(ui::MessageBoxOpen());
  platform::Message quit;
  EXPECT_FALSE(platform::GetMessage(&quit));  // the quit stays for the outer loop
  EXPECT_EQ(quit.wParam, 3u);
}

TEST_F(Box, BoxIsCentredPaintedAndTakesTheInputFirst) {
  int canvas = 0;
  shelltest::CanvasScreen screen;
  // Counts and claims each message offered to the canvas, so a count of 0 at the end shows that
  // the box took the outside click.
  screen.canvas = [&](const platform::Message&) { return ++canvas > 0; };
  ui::RegisterMode(ui::ModeSlot::kMainScreen, &screen);
  std::vector<int> results;
  // While the box runs: check what is on screen, click outside, then answer.
  ui::PopupPanel* seen = nullptr;
  base::Rect bounds;
  uint32_t pixel = 0, desk = 0;
  shell::Shell().router.Add(ui::CommandGroup::kSettingsShortcuts, [&](uint32_t e, int32_t) {
    // Returning false leaves other commands to the remaining handlers.
    if (e != 5000) return false;
    seen = ui::OpenMessageBox();
    if (seen) bounds = seen->bounds;
    // Client point (341, 304) is inside the box; (100, 600) is left of it and below it, so it
    // shows the desk.
    pixel = hb->PresentedColour(window, 191 + 150, 204 + 100);
    desk = hb->PresentedColour(window, 100, 600);
    return true;
  });
  platform::PostMessage(window, platform::kCommand, 5000, 0);
  platform::PostMessage(window, platform::kLButtonDown, 0, platform::PackPoint(5, 5));
  platform::PostMessage(window, platform::kLButtonUp, 0, platform::PackPoint(5, 5));
  platform::PostMessage(window, platform::kChar, '\r', 0);
  EXPECT_EQ(ui::ShowMessageBox("t", "x", 3), 11);
  ASSERT_NE(seen, nullptr);
  // The box is 318 by 231: (700 - 318) / 2 = 191, and (640 - 231) / 2 = 204.5 is cut to 204.
  EXPECT_EQ(bounds, (base::Rect{191, 204, 509, 435}));  // centred on the 700 x 640 client
  EXPECT_NE(pixel, desk);                              // the box was presented
  EXPECT_EQ(canvas, 0);                                // the canvas heard nothing
}

TEST_F(Box, DailyTipShowsATipAndTheCheckBoxFollowsTheSetting) {
  // Stays -1 if the handler never runs, which matches neither expected value.
  int ticked = -1;
  std::string title;
  shell::Shell().router.Add(ui::CommandGroup::kSettingsShortcuts, [&](uint32_t e, int32_t) {
    if (e != 5001) return false;
    int n = 0;
    ui::Control* const* kids = ui::OpenMessageBox()->GetChildren(&n);
    EXPECT_EQ(n, 6);  // OK, Next, text, title, label, check box
    kids[3]->GetText(&title);
    ticked = kids[5]->GetValue();
    return true;
  });
  for (int hintOn : {0, 1}) {
    base::CurrentOptions().dailyHintOn = hintOn;
    // Must be posted before command 128, which closes the box the handler inspects.
    platform::PostMessage(window, platform::kCommand, 5001, 0);
    platform::PostMessage(window, platform::kCommand, 128, 0);
    EXPECT_EQ(ui::ShowMessageBox("", "", 6), 11);
    EXPECT_EQ(title, base::LoadString(208));
    // The tick is the opposite of the setting: dailyHintOn 0 shows a ticked box.
    EXPECT_EQ(ticked, hintOn == 0 ? 1 : 0);
  }
}

}  // namespace

namespace {

// Clicking a button deletes the box from inside the button's own handler.
TEST_F(Box, ClickingAButtonAnswersAndClosesTheBox) {
  struct Case {
    int type;
    int x, y;  // in the box
    int result;
  };
  // The same spot (225, 187) answers 12 in type 1 but 13 in type 2, because the button there
  // depends on the type.
  for (Case c : {Case{3, 148, 187, 11}, Case{1, 225, 187, 12}, Case{2, 225, 187, 13},
                 Case{6, 236, 187, 14}}) {
    const intptr_t at = platform::PackPoint(191 + c.x, 204 + c.y);
    platform::PostMessage(window, platform::kMouseMove, 0, at);
    platform::PostMessage(window, platform::kLButtonDown, platform::kFlagLButton, at);
    platform::PostMessage(window, platform::kLButtonUp, 0, at);
    EXPECT_EQ(ui::ShowMessageBox("t", "x", c.type), c.result) << c.type;
    Drain();
  }
}

}  // namespace
