/*
 * Runs the parser over a table of lines that name real temporary files, because a named file that
 * does not exist makes it return false. The ending decides whether a file becomes the start file
 * or the package, and a line without a file succeeds with both empty. The second test covers the
 * step before parsing, which joins argv into such a line.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "shell/command_line.h"
#include "tests/support/testenv.h"

namespace {

TEST(CommandLine, Table) {
  const std::string dir = testenv::NewTempDir();
  const std::string spaced = dir + "/my photo.sfm";
  const std::string package = dir + "/Hearts.SFD";
  const std::string plain = dir + "/plain.jpg";
  // One byte is no valid picture, so the results rest on names and existence, not on content.
  for (const std::string& f : {spaced, package, plain}) ASSERT_TRUE(testenv::WriteFile(f, {1}));

  struct Case {
    std::string line;
    bool ok;
    std::string startFile;
    std::string packagePath;
  };
  const Case cases[] = {
      {"", true, "", ""},
      {"\"" + spaced + "\"", true, spaced, ""},                // quoted name with blanks
      {"/s \"" + spaced + "\" other", true, spaced, ""},       // the quotes win
      {"\"" + spaced, true, "", ""},                           // no second quote: no file
      {"/s", true, "", ""},                                    // a switch alone
      {"/s /x " + plain, true, plain, ""},                     // switches skipped
      {plain + " /s", true, plain, ""},
      {package, true, "", package},                            // capitals S F D
      {"\t" + plain + "\t", true, plain, ""},
      {dir + "/missing.sfm", false, "", ""},                   // missing file ends the program
      {"\"" + dir + "/missing.sfd\"", false, "", ""},
  };
  for (const Case& c : cases) {
    // A fresh result for each case keeps an earlier file name from leaking into the next check.
    shell::CommandLine out;
    EXPECT_EQ(shell::ParseCommandLine(c.line, &out), c.ok) << c.line;
    EXPECT_EQ(out.startFile, c.startFile) << c.line;
    EXPECT_EQ(out.packagePath, c.packagePath) << c.line;
  }
}

TEST(CommandLine, ArgumentsWithBlanksAreQuoted) {
  const char* args[] = {"lumenta", "/s", "/tmp/a b.sfm", "x"};
  // The program name in the first slot is dropped.
  EXPECT_EQ(shell::JoinArguments(4, const_cast<char**>(args)), "/s \"/tmp/a b.sfm\" x");
}

}  // namespace
