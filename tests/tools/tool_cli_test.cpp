#include <gtest/gtest.h>

#include <filesystem>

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

// Running out of memory fails the command with one line and status 1
// instead of aborting the tool.
TEST(ToolCli, OutOfMemoryFailsTheCommandCleanly) {
  if (!testenv::CanLimitAddressSpace()) GTEST_SKIP() << "a sanitizer needs its large address space";
  const std::string dir = testenv::NewTempDir(), huge = dir + "/huge.png";
  ASSERT_TRUE(testenv::WriteFile(huge, {}));
  std::filesystem::resize_file(huge, 900u << 20);  // sparse: read whole, it needs 900 MB
  std::string out;
  EXPECT_EQ(testenv::Run("ulimit -v 700000 && " + tool() + " convert " + huge + " " + dir + "/out.tif", &out), 1)
      << out;
  EXPECT_NE(out.find("not enough memory"), std::string::npos) << out;
}
