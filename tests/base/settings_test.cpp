/*
 * Covers the persistent settings: the point and rectangle encodings, the options, the text font
 * and the tips drawn at random. Options, font, string table and random generator are state shared
 * by the whole process, so the tests set or load what they need before they check it. The fixture
 * deletes the settings files before each of its tests, but does not reset values already in
 * memory. Expected files are compared as full text, so key order and spelling count.
 */
#include "base/options.h"
#include "base/settings_file.h"
#include "base/text_font.h"

#include <gtest/gtest.h>

#include <string>

#include "base/paths.h"
#include "base/tips.h"
#include "base/random.h"
#include "base/strings.h"
#include "tests/support/testenv.h"

namespace {

// Each test starts without settings files.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"/BRIVEL.INI", "/KELDRA.SYS", "/MRUSYS.DAT", "/color04.pal"})
      std::remove((base::ConfigFolder() + f).c_str());
  }
};

struct RecordingDisplay : base::TextDisplayObserver {
  int refreshes = 0;
  void RefreshTextDisplay() override { ++refreshes; }
};

}  // namespace

TEST_F(Settings, PointAndRectangleEncodings) {
  const base::SettingsFile f = base::OptionsFile();
  EXPECT_EQ(f.path(), base::ConfigFolder() + "/BRIVEL.INI");
  ASSERT_TRUE(f.PutRect("Orvane", "WinRect", {10, 20, 810, 620}));
  ASSERT_TRUE(f.PutPoint("Orvane", "PicLibOrg", {-5, 300}));
  // A point is written with a blank after its comma, a rectangle without one.
  EXPECT_EQ(testenv::ReadText(f.path()), "[Orvane]\nWinRect=10,20,810,620\nPicLibOrg=-5, 300\n");
  base::Rect r{1, 2, 3, 4};
  ASSERT_TRUE(f.GetRect("Orvane", "WinRect", &r));
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int>{10, 20, 810, 620}));
  base::Point p{1, 2};
  ASSERT_TRUE(f.GetPoint("Orvane", "PicLibOrg", &p));
  EXPECT_EQ(p.x, -5);
  EXPECT_EQ(p.y, 300);

  // Absent, sentinel-valued or incomplete values leave the caller's default.
  for (const char* stored : {"", "nop", "7", "7,", "a, 5"}) {
    ASSERT_TRUE(f.PutString("Orvane", "pt", stored));
    base::Point d{400, 390};
    EXPECT_FALSE(f.GetPoint("Orvane", "pt", &d)) << stored;
    EXPECT_EQ(d.x, 400);
    EXPECT_EQ(d.y, 390);
  }
  base::Point d{1, 1};
  EXPECT_FALSE(f.GetPoint("Orvane", "absent", &d));
  base::Rect dr{1, 2, 3, 4};
  ASSERT_TRUE(f.PutString("Orvane", "WinRect", "10,20,810"));
  EXPECT_FALSE(f.GetRect("Orvane", "WinRect", &dr));
  EXPECT_EQ(dr.right, 3);
}

TEST_F(Settings, OptionsDefaultsOrderAndSwitchesThatStartOff) {
  base::LoadOptions();
  // A reference to the one shared object, so the later LoadOptions is visible through o without
  // fetching it again.
  base::Options& o = base::CurrentOptions();
  EXPECT_EQ(o.soundOn, 1);
  EXPECT_EQ(o.paperMethod, 2);
  EXPECT_EQ(o.workingDir, ".");
  EXPECT_EQ(o.outputWorkingDir, ".");
  EXPECT_EQ(o.dailyHintOn, 0);
  EXPECT_EQ(o.constrainProportion, 1);

  o.niceTextOn = 1;
  o.lightOn = 1;
  o.workingDir = "/home/u/图片";
  ASSERT_TRUE(base::SaveOptions());
  EXPECT_EQ(testenv::ReadText(base::OptionsFile().path()),
            "[Orvane]\nSOUND ON=1\nPAPERMETHOD=2\nHINT ON=1\nCURSOR ON=1\nNICETEXT ON=1\n"
            "LIGHT ON=1\nDAILY_HINT_ON=0\nConstrain_Proption=1\nworkingdir=/home/u/图片\n"
            "outputworkingdir=.\nAUTOHIDE ON=1\n");
  o = base::Options();
  // Set to 1 here, and stored as 1 in the file, so the 0 after loading shows that the load itself
  // switches it off. These switches are saved but not restored, unlike the working folder.
  o.niceTextOn = 1;
  base::LoadOptions();
  EXPECT_EQ(o.niceTextOn, 0);
  EXPECT_EQ(o.lightOn, 0);
  EXPECT_EQ(o.workingDir, "/home/u/图片");
}

TEST_F(Settings, FontStateAndRefreshObserver) {
  // Holds only while nothing in this process has loaded or set a font, so a test that does so must
  // not run earlier.
  EXPECT_EQ(base::GetFontName(), "Courial New");  // before any load
  RecordingDisplay display;
  base::SetTextDisplayObserver(&display);
  base::LoadFont();
  EXPECT_EQ(base::GetFontName(), "Arial");
  EXPECT_EQ(base::GetFontSize(), 12);
  base::SetFontName("文泉驿微米黑");
  base::SetFontSize(20);
  base::SetFontBold(true);
  base::SetFontItalic(true);
  base::SetFontUnderline(true);
  // The observer was registered before LoadFont, so the count of 4 also shows that loading does
  // not refresh. Name, size, bold and italic account for one each.
  EXPECT_EQ(display.refreshes, 4);  // the underline setter does not refresh
  // The display lives on this test's stack; leaving it registered would give later setters a
  // dangling pointer.
  base::SetTextDisplayObserver(nullptr);
  ASSERT_TRUE(base::SaveFont());
  EXPECT_EQ(testenv::ReadText(base::StateFile().path()),
            "[Quorvel]\ndeffontname=文泉驿微米黑\ndeffontsize=20\nfontbold=1\nfontitaly=1\n"
            "fontunder=1\n");
  // Set after the save, so the cut name is only in memory and the next load brings back the stored
  // one.
  base::SetFontName(std::string(300, 'a'));
  EXPECT_EQ(base::GetFontName().size(), 255u);
  base::LoadFont();
  EXPECT_EQ(base::GetFontName(), "文泉驿微米黑");
  EXPECT_TRUE(base::GetFontUnderline());
}

TEST(Tips, DrawCoversTheFifteenTips) {
  base::SeedRandom(1);  // first draws 41, 18467, 6334
  // The id is 211 + draw * 15 / 32767 in integers: 41 gives 211 + 0, 18467 gives 211 + 8 = 219,
  // and 6334 gives 211 + 2 = 213.
  EXPECT_EQ(base::RandomTipId(), 211);
  EXPECT_EQ(base::RandomTipId(), 211 + 18467 * 15 / 32767);
  EXPECT_EQ(base::RandomTipId(), 211 + 6334 * 15 / 32767);
  // A draw of 32767 would give 15 fifteenths: it is held at the last tip.
  uint32_t seed = 0;
  // Looks for a seed whose first draw is the maximum. That draw uses the state up, so the seed is
  // set again before the tip is drawn.
  for (;; ++seed) {
    base::SeedRandom(seed);
    if (base::Random() == 32767) break;
  }
  base::SeedRandom(seed);
  EXPECT_EQ(base::RandomTipId(), 225);
  for (int i = 0; i < 2000; ++i) {
    int id = base::RandomTipId();
    ASSERT_GE(id, 211);
    ASSERT_LE(id, 225);
  }
}

TEST(Tips, RandomTipTextComesFromTheStringTable) {
  std::string table;
  // One line for each id, with a tab between id and text.
  for (int id = 211; id <= 225; ++id)
    table += std::to_string(id) + "\ttip " + std::to_string(id) + "\n";
  std::string path = testenv::NewTempDir() + "/strings.txt";
  testenv::WriteFile(path, std::vector<uint8_t>(table.begin(), table.end()));
  ASSERT_TRUE(base::LoadStringTable(path));
  base::SeedRandom(1);  // draws 41, 18467
  EXPECT_EQ(base::RandomTip(), "tip 211");
  EXPECT_EQ(base::RandomTip(), "tip " + std::to_string(211 + 18467 * 15 / 32767));
}
