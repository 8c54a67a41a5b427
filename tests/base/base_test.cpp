/*
 * Checks the base helpers against fixed expected values: size fitting, the random sequence, atomic
 * file replacement, GBK conversion and path handling. The file cases work on real files and look
 * at the disk afterwards, not just at the returned results. The random generator keeps its state
 * between calls, so its case seeds it first and the order of the draws matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/paths.h"
#include "base/random.h"
#include "tests/support/testenv.h"

TEST(FitSize, LimitsThenAspect) {
  // Each expected size can be traced as a clamp followed by a shrink to the aspect. For example,
  // 300x900 is held to 300x768, and 1:2 then gives 300x600.
  struct Case {
    base::Size in, limit, aspect, out;
  } cases[] = {
      {{800, 600}, {1000, 1000}, {4, 3}, {800, 600}},
      {{2000, 1000}, {1024, 768}, {2, 1}, {1024, 512}},
      {{500, 500}, {1024, 768}, {4, 3}, {500, 375}},
      {{300, 900}, {1024, 768}, {1, 2}, {300, 600}},
      {{100, 100}, {50, 80}, {1, 1}, {50, 50}},
  };
  for (const auto& c : cases) {
    base::Size s = c.in;
    base::FitSize(&s, c.limit, c.aspect);
    EXPECT_EQ(s.width, c.out.width) << c.in.width << "x" << c.in.height;
    EXPECT_EQ(s.height, c.out.height) << c.in.width << "x" << c.in.height;
  }
}

TEST(Random, FirstValuesForSeedOne) {
  base::SeedRandom(1);
  EXPECT_EQ(base::Random(), 41);
  EXPECT_EQ(base::Random(), 18467);
  EXPECT_EQ(base::Random(), 6334);
}

TEST(AtomicFile, ReplacesOnlyOnCommit) {
  std::string dir = testenv::NewTempDir();
  std::string path = dir + "/file.bin";
  ASSERT_TRUE(base::WriteFileAtomic(path, std::vector<uint8_t>{1, 2, 3}));
  {
    // The inner scope makes the destructor run before the file is read back.
    base::AtomicFile f(path);
    ASSERT_TRUE(f.Write("xyz", 3));
    // destroyed without Commit: the old content stays
  }
  EXPECT_EQ(testenv::ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));
  std::string listing;
  // The -A option lists dot files too, so a hidden temporary would also show up.
  testenv::Run("ls -A " + dir, &listing);
  EXPECT_EQ(listing, "file.bin\n");  // no temporary left behind
  EXPECT_FALSE(base::WriteFileAtomic(dir + "/missing/x.bin", "a", 1));
}

TEST(Gbk, RoundTripAndRefusal) {
  std::string gbk, back;
  ASSERT_TRUE(base::Utf8ToGbk("浪漫风格", &gbk));
  EXPECT_EQ(gbk.size(), 8u);
  ASSERT_TRUE(base::GbkToUtf8(gbk, &back));
  EXPECT_EQ(back, "浪漫风格");
  EXPECT_FALSE(base::GbkToUtf8(std::string("\x81", 1), &back));  // lead byte alone
  // Five bytes hold "ab" and one two-byte character. The fifth byte would be half of the next
  // character, so the result stops at four.
  EXPECT_EQ(base::Utf8ToGbkTruncated("ab浪漫", 5), std::string("ab") + gbk.substr(0, 2));
}

TEST(Paths, XdgFoldersAndSplit) {
  std::string cfg = base::ConfigFolder();
  // XDG_CONFIG_HOME must be set before this runs, as a string cannot be built from the null that
  // getenv returns otherwise.
  EXPECT_EQ(cfg, std::string(std::getenv("XDG_CONFIG_HOME")) + "/lumenta");
  struct stat st;
  EXPECT_EQ(stat(cfg.c_str(), &st), 0);
  std::string folder, name;
  base::SplitPath("/a/b/c.tvd", &folder, &name);
  EXPECT_EQ(folder, "/a/b");
  EXPECT_EQ(name, "c.tvd");
  EXPECT_EQ(base::JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(base::JoinPath("/a", "b"), "/a/b");
  struct Ending {
    const char* path;
    const char* ending;
    bool ends;
  } endings[] = {{"photo.JPG", ".jpg", true}, {"photo.jpeg", ".jpg", false},
                 {".tvd", ".tvd", true},      {"tvd", ".tvd", false}};
  // An ending may be the whole path, as in ".tvd", while a path shorter than the ending does not
  // match.
  for (const auto& e : endings) EXPECT_EQ(base::EndsWithNoCase(e.path, e.ending), e.ends) << e.path;
  std::string priv = base::PrivateTempFolder();
  ASSERT_EQ(stat(priv.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: full access for the owner and
  // none for others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::string t = base::TempFileName("~TV");
  EXPECT_TRUE(base::FileExists(t));
  EXPECT_NE(t.find("/~TV"), std::string::npos);
}
