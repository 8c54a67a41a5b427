/*
 * Runs the lumenta-tool program with short argument strings and checks its exit status: 0 for help
 * and version, 2 for a missing or unknown command or operand, 1 for an unreadable file.
 */
#include <gtest/gtest.h>

#include "tests/support/testenv.h"

static std::string tool() { return testenv::BinDir() + "/lumenta-tool"; }

TEST(ToolCli, ExitStatusesOfTheDispatcher) {
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"--help", 0}, {"--version", 0}, {"", 2}, {"no-such-command", 2},
      {"info", 2},   {"info /nonexistent/file.tvd", 1},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(testenv::Run(tool() + " " + c.args, &out), c.status) << c.args << "\n" << out;
  }
}
