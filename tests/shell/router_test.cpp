/*
 * Checks how CommandDispatcher offers a command to its handlers, using five that log their names
 * and accept one number each. Handlers are asked group by group until one accepts; that command is
 * then remembered, whether it came through Dispatch or Route.
 */
#include <gtest/gtest.h>

#include "shell/command_router.h"

namespace {

using shell::CommandGroup;

TEST(Router, GroupsInOrderFirstAcceptingEndsAndBecomesTheLastCommand) {
  shell::CommandDispatcher r;
  std::vector<std::string> log;
  // The returned lambda outlives this call, so name and takes are copied into it; log is shared by
  // reference.
  auto handler = [&](const char* name, uint32_t takes) {
    return [&log, name, takes](uint32_t event, int32_t) {
      log.push_back(name);
      return (event & 0xFFFF) == takes;
    };
  };
  // Added out of order: the group decides, not the order of addition.
  r.Add(CommandGroup::kPasteCanvas, handler("paste", 7));
  r.Add(CommandGroup::kToolSwitching, handler("tools", 225));
  r.Add(CommandGroup::kSettingsShortcuts, handler("settings", 111));
  r.Add(CommandGroup::kFileExport, handler("file", 354));
  // Within a group the order of addition counts. This handler accepts 225 first, so "tools" is
  // never asked although it would take it too.
  r.Add(CommandGroup::kFileExport, handler("file2", 225));
  int popupClosed = 0;
  r.SetBeforeFileExport([&] { ++popupClosed; });

  EXPECT_TRUE(r.Dispatch(225, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings", "file", "file2"}));
  EXPECT_EQ(r.lastCommand(), 225u);
  EXPECT_EQ(popupClosed, 1);

  log.clear();
  EXPECT_TRUE(r.Route(nullptr, 111, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"settings"}));
  EXPECT_EQ(popupClosed, 1);  // ended before the file group

  log.clear();
  EXPECT_FALSE(r.Dispatch(9999, 0));  // nobody: ignored, last command kept
  // Each of the five handlers was asked and refused.
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(r.lastCommand(), 111u);
}

}  // namespace
