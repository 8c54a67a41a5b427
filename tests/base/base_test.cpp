/*
 * Checks the base helpers for size fitting, random numbers, file replacement, GBK text and paths
 * against fixed expected results. The file tests work in real folders from testenv::NewTempDir and
 * judge the outcome from outside, by reading the file back or listing the folder with ls. One of
 * them forks children that die in the middle of a write, so that real leftovers exist to be
 * cleaned up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/paths.h"
#include "base/random.h"
#include "tests/support/testenv.h"

// The limit is applied first, then one side shrinks to the aspect. 100x100 within 50x80 becomes
// 50x80 and then, at 1:1, 50x50; the other order would stop at 50x80.
TEST(FitSize, LimitsThenAspect) {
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
  // The sequence is fixed only from a seed on. The tip tests derive their expected ids from these
  // same three values.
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
    // The inner block makes the destructor run before the checks below look for leftovers.
    base::AtomicFile f(path);
    ASSERT_TRUE(f.Write("xyz", 3));
    // destroyed without Commit: the old content stays
  }
  EXPECT_EQ(testenv::ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));
  std::string listing;
  testenv::Run("ls -A " + dir, &listing);
  EXPECT_EQ(listing, "file.bin\n");  // no temporary left behind
  EXPECT_FALSE(base::WriteFileAtomic(dir + "/missing/x.bin", "a", 1));
}

// A writer killed midway leaves its temporary; the next save of the same
// target removes it, and so does the sweep, while a living writer's
// temporary stays.
TEST(AtomicFile, TemporariesOfKilledWritersAreRemoved) {
  const std::string dir = testenv::NewTempDir();
  auto killedWriter = [](const std::string& target) {
    const pid_t child = fork();
    if (child == 0) {
      base::AtomicFile f(target);
      f.Write("partial", 7);
      // SIGKILL cannot be caught, so no destructor runs and the temporary stays. It also keeps the
      // child from going on into the remaining tests.
      raise(SIGKILL);
    }
    int status = 0;
    // Waits until the child is dead and reaped; otherwise a later writer or the sweep could still
    // take it for a living one.
    waitpid(child, &status, 0);
  };
  auto entries = [&] {
    std::string listing;
    testenv::Run("ls -A " + dir + " | wc -l", &listing);
    return std::stoi(listing);
  };
  killedWriter(dir + "/a.tvd");
  killedWriter(dir + "/a.tvd");  // the second writer already removes the first one's
  killedWriter(dir + "/b.ini");
  ASSERT_EQ(entries(), 2);
  // Its temporary exists from construction on, before any Write, and is already part of the count
  // of 3 below.
  base::AtomicFile living(dir + "/c.png");
  ASSERT_TRUE(base::WriteFileAtomic(dir + "/a.tvd", "new", 3));
  EXPECT_EQ(entries(), 3);  // a.tvd, b.ini's temporary, the living one
  EXPECT_EQ(base::RemoveStaleTemporaries(dir), 1);
  EXPECT_EQ(entries(), 2);
  ASSERT_TRUE(living.Write("c", 1) && living.Commit());
  EXPECT_EQ(testenv::ReadFile(dir + "/c.png"), (std::vector<uint8_t>{'c'}));
}

// Temporary names stay short: a name at the file-name limit can be saved.
TEST(AtomicFile, TargetNamesAtTheLimitCanBeSaved) {
  // 251 + 4 = 255 bytes, the usual Linux limit for one name, so a temporary named as the target
  // plus a suffix could not be created.
  const std::string path = testenv::NewTempDir() + "/" + std::string(251, 'n') + ".tvd";
  ASSERT_TRUE(base::WriteFileAtomic(path, "x", 1));
  EXPECT_EQ(testenv::ReadFile(path), (std::vector<uint8_t>{'x'}));
}

TEST(Gbk, RoundTripAndRefusal) {
  std::string gbk, back;
  ASSERT_TRUE(base::Utf8ToGbk("浪漫风格", &gbk));
  EXPECT_EQ(gbk.size(), 8u);
  ASSERT_TRUE(base::GbkToUtf8(gbk, &back));
  EXPECT_EQ(back, "浪漫风格");
  EXPECT_FALSE(base::GbkToUtf8(std::string("\x81", 1), &back));  // lead byte alone
  // "ab" and the first character take 4 bytes. The second character needs two more, and half a
  // pair must not be written, so the result stays at 4.
  EXPECT_EQ(base::Utf8ToGbkTruncated("ab浪漫", 5), std::string("ab") + gbk.substr(0, 2));
}

TEST(Paths, XdgFoldersAndSplit) {
  std::string cfg = base::ConfigFolder();
  // Needs XDG_CONFIG_HOME to be set, because a std::string cannot be built from the null that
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
  for (const auto& e : endings) EXPECT_EQ(base::EndsWithNoCase(e.path, e.ending), e.ends) << e.path;
  std::string priv = base::PrivateTempFolder();
  ASSERT_EQ(stat(priv.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::string t = base::TempFileName("~TV");
  // The file is there as soon as the name is returned, which keeps the name taken.
  EXPECT_TRUE(base::FileExists(t));
  EXPECT_NE(t.find("/~TV"), std::string::npos);
}
