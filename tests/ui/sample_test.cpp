#include <gtest/gtest.h>

#include "tests/support/testenv.h"

namespace {

// The sample draws every control from the generated skins; it fails when any
// skin it needs is missing from the resource folder.
TEST(UiSample, DrawsEveryControlFromTheGeneratedSkins) {
  std::string out = testenv::NewTempDir() + "/sample.png";
  std::string log;
  int status = testenv::Run(testenv::BinDir() + "/lumenta-ui-sample " + out, &log);
  EXPECT_EQ(status, 0) << log;
  std::vector<uint8_t> png = testenv::ReadFile(out);
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  std::string info;
  if (testenv::UseTool("/usr/bin/identify")) {
    EXPECT_EQ(testenv::Run("/usr/bin/identify -format '%w %h' " + out, &info), 0);
    EXPECT_EQ(info, "1480 1640");
  }
}

}  // namespace
