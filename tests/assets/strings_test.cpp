// The string table: the parser's rules, the loader's refusal of bad files,
// and the shipped table holding what the program loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/paths.h"
#include "base/strings.h"
#include "tests/support/testenv.h"

namespace {

TEST(StringTableParser, ReadsEntriesEscapesAndComments) {
  // The C++ literal doubles its backslashes, so the parser receives a backslash followed by n or t
  // and has to turn the pair into a line feed or a tab.
  std::map<int, std::string> t;
  std::string error;
  ASSERT_TRUE(base::ParseStringTable(
      "# comment\n\n2\t警告\r\n1040\ta\\n\\t\\tb\n1052\tframe\\浪漫风格\\redhearts.sfm\n7\t\n9\tx\\\\n", &t,
      &error))
      << error;
  // Counted before the lookups below, because operator[] on a map adds a missing key and would
  // hide its absence. The comment and the blank line are not entries, which leaves 2, 1040, 1052,
  // 7 and 9.
  EXPECT_EQ(t.size(), 5u);
  EXPECT_EQ(t[2], "警告");
  EXPECT_EQ(t[1040], "a\n\t\tb");
  EXPECT_EQ(t[1052], "frame\\浪漫风格\\redhearts.sfm");  // other backslashes stay
  // A number and a tab with nothing after them still make an entry, whose text is empty.
  EXPECT_EQ(t[7], "");
  // The file text here is x, two backslashes and n. The pair becomes one backslash and the n stays
  // a letter; reading backslash-n first would give a line feed. This last line also has no line
  // end and must still be read.
  EXPECT_EQ(t[9], "x\\n");
}

TEST(StringTableParser, RefusesMalformedLinesNamingThem) {
  // The byte cases cover a two-byte sequence cut after its lead, a three-byte one missing its last
  // byte, an overlong form of the slash, and an encoded surrogate (ED A0 80 is U+D800).
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1\tok\n2 no tab\n", "line 2: no tab"},
      {"x1\ttext\n", "line 1: bad number"},
      {"\ttext\n", "line 1: bad number"},
      {"65536\ttext\n", "line 1: bad number"},
      {"-1\ttext\n", "line 1: bad number"},
      {"5\ta\n5\tb\n", "line 2: number appears twice"},
      {"5\t\xC3\n", "line 1: text is not UTF-8"},
      {"5\t\xE8\xAD\n", "line 1: text is not UTF-8"},
      {"5\t\xC0\xAF\n", "line 1: text is not UTF-8"},
      {"5\t\xED\xA0\x80\n", "line 1: text is not UTF-8"},
  };
  for (const auto& c : cases) {
    std::map<int, std::string> t = {{99, "kept"}};
    std::string error;
    EXPECT_FALSE(base::ParseStringTable(c.text, &t, &error)) << c.text;
    // rfind from position 0 is a prefix test, so the parser may add detail after the expected
    // message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_EQ(t.at(99), "kept");  // output untouched on failure
  }
}

TEST(StringTableLoader, BadFileKeepsThePreviousTable) {
  const std::string dir = testenv::NewTempDir();
  const std::string good = dir + "/good.txt", bad = dir + "/bad.txt";
  std::ofstream(good) << "5\t提醒\n";
  // The first line is valid and the second has no tab: one bad line refuses the whole file.
  std::ofstream(bad) << "5\t提醒\nbroken\n";
  ASSERT_TRUE(base::LoadStringTable(good));
  EXPECT_FALSE(base::LoadStringTable(bad));
  EXPECT_FALSE(base::LoadStringTable(dir + "/missing.txt"));
  EXPECT_EQ(base::LoadString(5), "提醒");
  // LoadString gives an empty text for an unknown number, and an entry may also be empty, so
  // HasString is what tells the two apart.
  EXPECT_FALSE(base::HasString(6));
  EXPECT_EQ(base::LoadString(6), "");
  // Back to the shipped table for the other cases of this process.
  ASSERT_TRUE(base::LoadStringTable(base::JoinPath(testenv::ShareDir(), "strings.txt")));
}

TEST(ShippedStrings, HoldsTheTextsTheProgramShows) {
  ASSERT_TRUE(base::LoadStringTable(base::JoinPath(testenv::ShareDir(), "strings.txt")));
  const struct {
    int id;
    const char* text;
  } quoted[] = {
      {1, "Lumenta"},
      {2, "警告"},
      {5, "提醒"},
      {183, "startcb"},
      {262, "manual.html"},
      {1030, "你必须先插入一张照片."},
      {1047, "全部分类:"},
      {1052, "frame\\浪漫风格\\redhearts.sfm"},
      {426, "用 Email 发送Picture"},
      {397, "角度:"},
  };
  for (const auto& q : quoted) EXPECT_EQ(base::LoadString(q.id), q.text) << q.id;
  // A result of 0 means the text begins with this passage. It holds a real line feed and tabs, so
  // the escapes in the shipped file must have been decoded.
  EXPECT_EQ(base::LoadString(1040).find("使用鼠标左键移动图片。\n\t\t使用鼠标右键弹出菜单。"), 0u);
  // The size is in bytes. A Chinese character takes three in UTF-8, so 21 bytes, the least
  // accepted, is seven such characters.
  for (int id = base::kStringFirstTip; id < base::kStringFirstTip + base::kStringTipCount; ++id)
    EXPECT_GT(base::LoadString(id).size(), 20u) << id;
  // These numbers are reached through named constants, which the digit-matching scan of the next
  // test cannot see.
  for (int id : {base::kStringProductName, base::kStringHelpFile, base::kStringAboutMaker,
                 base::kStringAboutRights, base::kStringAboutCredits, base::kStringFilesDamaged,
                 base::kStringSoundOn, base::kStringApply, base::kStringBlankCanvasSize,
                 base::kStringPixels, base::kStringPrinting, base::kStringCancel})
    EXPECT_TRUE(base::HasString(id)) << id;
  // The splash and help files named by the table exist.
  EXPECT_TRUE(base::FileExists(base::ResourcePath(base::LoadString(183) + ".sys")));
  EXPECT_TRUE(base::FileExists(base::ResourcePath(base::LoadString(262))));
}

TEST(ShippedStrings, EveryIdLoadedByNumberInTheSourcesExists) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(base::LoadStringTable(base::JoinPath(testenv::ShareDir(), "strings.txt")));
  // Matches a call whose argument is a plain decimal number, with blanks allowed around it; group
  // 1 holds the digits.
  const std::regex call(R"(LoadString\(\s*(\d+)\s*\))");
  std::set<int> missing;
  for (const char* folder : {"base", "imaging", "picture", "frames", "wall", "adjust", "ui", "canvas",
                             "output", "platform", "shell", "tools"}) {
    const fs::path dir = fs::path(testenv::SourceDir()) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      // The text needs a named string that outlives the loop, since the regex iterators point into
      // it.
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
        const int id = std::stoi((*it)[1]);
        if (!base::HasString(id)) missing.insert(id);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "first missing id: " << (missing.empty() ? 0 : *missing.begin());
}

}  // namespace
