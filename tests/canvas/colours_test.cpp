/*
 * Checks the two working colours, the settings file that keeps them and the binary table of custom
 * colours. The colours and the table are shared by the whole process, so the tests set the values
 * they depend on, then save or load and read them back. The fixture removes both files first,
 * which makes a load without a file testable.
 */
#include "canvas/colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/paths.h"
#include "base/settings_file.h"
#include "base/text_font.h"
#include "tests/support/testenv.h"

namespace {

// Each test starts without the colour files.
class Colours : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"/BRIVEL.INI", "/color04.pal"})
      std::remove((base::ConfigFolder() + f).c_str());
  }
};

struct RecordingDisplay : base::TextDisplayObserver {
  int refreshes = 0;
  void RefreshTextDisplay() override { ++refreshes; }
};

}  // namespace

TEST_F(Colours, ForegroundRefreshesTheTextDisplay) {
  RecordingDisplay display;
  base::SetTextDisplayObserver(&display);
  canvas::SetForeground(canvas::ColourWord(1, 2, 3));
  canvas::SetBackground(canvas::ColourWord(4, 5, 6));
  // Two setters ran, but only the foreground one notifies.
  EXPECT_EQ(display.refreshes, 1);
  // The observer is a local, so it is unregistered before it goes out of scope.
  base::SetTextDisplayObserver(nullptr);
}

TEST_F(Colours, DefaultsAndSaveOrder) {
  canvas::SetForeground(123);
  canvas::SetBackground(456);
  // With no file the load replaces 123 and 456 by black and white.
  canvas::LoadColours();
  EXPECT_EQ(canvas::GetForeground(), 0u);
  EXPECT_EQ(canvas::GetBackground(), 0xFFFFFFu);
  canvas::SetForeground(canvas::ColourWord(10, 20, 30));
  canvas::SetBackground(canvas::ColourWord(200, 100, 50));
  ASSERT_TRUE(canvas::SaveColours());
  EXPECT_EQ(testenv::ReadText(base::OptionsFile().path()),
            "[Orvane]\nBColor_R=200\nBColor_G=100\nBColor_B=50\nFColor_R=10\nFColor_G=20\n"
            "FColor_B=30\n");
  canvas::SetForeground(0);
  canvas::LoadColours();
  // Red sits in the low byte: 10 + 20 * 256 + 30 * 65536.
  EXPECT_EQ(canvas::GetForeground(), 10u | 20u << 8 | 30u << 16);
}

TEST_F(Colours, CustomColourFile) {
  canvas::CustomColours& c = canvas::CurrentCustomColours();
  c.fill(0);
  canvas::LoadCustomColours();  // no file: all stay 0
  EXPECT_EQ(c[0], 0u);
  // A short file fills only the whole words it holds.
  testenv::WriteFile(canvas::CustomColoursPath(), {1, 0, 0, 0, 2, 0, 0, 0, 9, 9});
  canvas::LoadCustomColours();
  EXPECT_EQ(c[0], 1u);
  EXPECT_EQ(c[1], 2u);
  // Ten bytes hold two words; the trailing 9, 9 are dropped.
  EXPECT_EQ(c[2], 0u);
  for (size_t i = 0; i < c.size(); ++i) c[i] = 0x010203u * uint32_t(i);
  ASSERT_TRUE(canvas::SaveCustomColours());
  auto bytes = testenv::ReadFile(canvas::CustomColoursPath());
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes[4 * 15 + 0], 0x2Du);  // 15 * 3, low byte first
  c.fill(7);
  canvas::LoadCustomColours();
  EXPECT_EQ(c[15], 0x010203u * 15);
}
