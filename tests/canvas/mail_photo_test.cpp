// The mail hand-off: the argument vector reaches the program exactly (no
// shell), a missing or failing mail program is told apart from a start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "canvas/mail_photo.h"
#include "platform/launch.h"
#include "tests/support/testenv.h"

namespace {

// A program on PATH that writes its arguments, one a line, then exits with
// the given status.
std::string StubOnPath(const std::string& name, int status) {
  const std::string folder = testenv::NewTempDir();
  const std::string record = folder + "/args.txt";
  std::ofstream(folder + "/" + name) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                     << record << "'\nexit " << status << "\n";
  chmod((folder + "/" + name).c_str(), 0755);
  setenv("PATH", (folder + ":" + std::getenv("PATH")).c_str(), 1);
  return record;
}

TEST(MailHandOff, ArgumentsReachTheProgramAsGiven) {
  const std::string attachment = "/tmp/a folder/it's \"framed\"; rm -rf x/framedphoto.jpg";
  const std::vector<std::string> argv = canvas::MailArguments(attachment);
  ASSERT_EQ(argv, (std::vector<std::string>{"xdg-email", "--subject", "Photo", "--attach", attachment}));
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  const std::string record = StubOnPath("xdg-email", 0);
  EXPECT_EQ(platform::LaunchProgram(argv, 3000), platform::LaunchResult::kStarted);
  EXPECT_EQ(testenv::ReadText(record), "--subject\nPhoto\n--attach\n" + attachment + "\n");
  setenv("PATH", saved.c_str(), 1);
}

TEST(MailHandOff, MissingAndFailingProgramsAreReported) {
  EXPECT_EQ(platform::LaunchProgram({"lumenta-no-such-program"}, 1000),
            platform::LaunchResult::kNotFound);
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  StubOnPath("lumenta-failing-mailer", 3);
  EXPECT_EQ(platform::LaunchProgram({"lumenta-failing-mailer"}, 3000),
            platform::LaunchResult::kFailed);
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
