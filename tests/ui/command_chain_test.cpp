/*
 * Checks how a command travels through a chain of handlers sorted into groups, and when registered
 * modes are dismissed or asked. Handlers and the pop-up mode write their names to one shared log
 * as they are reached, so the log shows the path a command took. The first handler that returns
 * true ends the walk, and the command becomes the last command.
 */
#include <gtest/gtest.h>

#include "ui/command_chain.h"
#include "ui/screen_mode.h"

namespace {

using ui::CommandGroup;

// A mode that counts its dismissals and takes one command.
struct Popup : ui::ScreenMode {
  explicit Popup(std::vector<std::string>* l) : log(l) {}
  bool Active() const override { return false; }  // commands reach it all the same
  bool OnCommand(uint32_t event, int32_t) override {
    log->push_back("popup");
    // Only the lower half of the event word is the command id.
    return (event & 0xFFFF) == 300;
  }
  void Dismiss() override { ++dismissed; }
  std::vector<std::string>* log;
  int dismissed = 0;
};

struct Chain : ::testing::Test {
  // Modes are registered outside the fixture, while each Popup is local to its test, so the
  // registrations must not outlast the test.
  void TearDown() override { ui::ClearModes(); }
  ui::CommandChain r;
  std::vector<std::string> log;
  // The handler logs its name before deciding, so refusals are recorded too.
  ui::CommandHandler Handler(const char* name, uint32_t takes) {
    return [this, name, takes](uint32_t event, int32_t) {
      log.push_back(name);
      return (event & 0xFFFF) == takes;
    };
  }
};

TEST_F(Chain, GroupsInOrderFirstAcceptingEndsAndBecomesTheLastCommand) {
  // Added out of order: the group decides, not the order of addition.
  r.Add(CommandGroup::kPasteCanvas, Handler("paste", 7));
  r.Add(CommandGroup::kToolSwitching, Handler("tools", 225));
  r.Add(CommandGroup::kSettingsShortcuts, Handler("settings", 111));
  r.Add(CommandGroup::kFileExport, Handler("file", 354));
  // Within one group the order of addition counts: "file" is asked first and refuses 225, then
  // "file2" takes it. "tools" would take it as well but is never reached.
  r.Add(CommandGroup::kFileExport, Handler("file2", 225));
  Popup popup(&log);
  ui::RegisterMode(ui::ModeSlot::kPopupMenu, &popup);
  std::vector<uint32_t> traced;
  r.SetObserver([&](uint32_t event, int32_t) { traced.push_back(event); });

  EXPECT_TRUE(r.Dispatch(225, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings", "file", "file2"}));
  EXPECT_EQ(r.lastCommand(), 225u);
  EXPECT_EQ(popup.dismissed, 1);  // the pop-up menu closes before the file group

  log.clear();
  EXPECT_TRUE(r.Route(nullptr, 111, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings"}));
  EXPECT_EQ(popup.dismissed, 1);  // ended before the file group

  log.clear();
  EXPECT_FALSE(r.Dispatch(9999, 0));  // nobody: ignored, last command kept
  // All five handlers were asked. The pop-up was registered without a group, so it is not asked
  // and adds no sixth entry.
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(r.lastCommand(), 111u);
  // The observer is told only of commands that were taken; 9999 is missing.
  EXPECT_EQ(traced, (std::vector<uint32_t>{225, 111}));
}

TEST_F(Chain, AModeTakesItsCommandsAtItsGroupAfterTheGroupsHandlers) {
  r.Add(CommandGroup::kSettingsShortcuts, Handler("settings", 0));
  r.Add(CommandGroup::kPrinting, Handler("printing", 0));
  r.Add(CommandGroup::kControlBase, Handler("controls", 0));
  Popup popup(&log);
  ui::RegisterMode(ui::ModeSlot::kPopupMenu, &popup, CommandGroup::kPrinting);
  EXPECT_TRUE(r.Dispatch(300, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings", "printing", "popup"}));
  // Registering the slot again replaces the earlier entry, so the pop-up is no longer asked.
  ui::RegisterMode(ui::ModeSlot::kPopupMenu, &popup);  // again, without commands
  log.clear();
  EXPECT_FALSE(r.Dispatch(300, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings", "printing", "controls"}));
}

}  // namespace
