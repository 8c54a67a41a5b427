/*
 * Tests the recent-files list on its three sides: the binary records on disk, the list held by the
 * base library, and the menu texts made from it. A record is 520 bytes, a folder field and a name
 * field of 260 bytes each, filled up with NULs. LoadRecentFiles and SaveRecentFiles work on one
 * shared list and one fixed path, so the tests that use them write the file first and delete it at
 * the end.
 */
#include "base/recent_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/gbk.h"
#include "base/paths.h"
#include "tests/support/testenv.h"

namespace {

// Builds one record as it lies on disk. Neither text may exceed 260 bytes, since memcpy does not
// check: a longer folder would run into the name, a longer name past the vector.
std::vector<uint8_t> record(const std::string& folder, const std::string& name) {
  std::vector<uint8_t> r(520, 0);
  std::memcpy(r.data(), folder.data(), folder.size());
  std::memcpy(r.data() + 260, name.data(), name.size());
  return r;
}

}  // namespace

TEST(RecentFiles, WholeRecordsOnlyAndAtMostSix) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 7; ++i) {
    auto r = record("/p" + std::to_string(i), "f" + std::to_string(i) + ".jpg");
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  auto files = base::ParseRecentFiles(bytes.data(), bytes.size());
  ASSERT_EQ(files.size(), 6u);
  // The first six records are kept in file order and the seventh, "/p6", is dropped.
  EXPECT_EQ(files[5].folder, "/p5");
  EXPECT_EQ(files[5].name, "f5.jpg");
  // One byte short of a third record, so only two count.
  files = base::ParseRecentFiles(bytes.data(), 520 * 2 + 519);
  EXPECT_EQ(files.size(), 2u);
  // A field without its terminating NUL is cut at the field's end.
  std::vector<uint8_t> full(520, 'a');
  files = base::ParseRecentFiles(full.data(), full.size());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].folder.size(), 260u);
  EXPECT_TRUE(base::EncodeRecentFiles(files).empty());  // does not fit a field again
}

TEST(RecentFiles, MissingFileShrinksTheListAtSave) {
  std::vector<uint8_t> bytes;
  for (const char* n : {"a.jpg", "gone.jpg", "c.jpg"}) {
    auto r = record("/pics", n);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  bytes.push_back(7);  // trailing partial record
  testenv::WriteFile(base::RecentFilesPath(), bytes);
  base::LoadRecentFiles();
  ASSERT_EQ(base::RecentFiles().size(), 3u);
  EXPECT_EQ(base::RecentFilePath(base::RecentFiles()[1]), "/pics/gone.jpg");
  EXPECT_TRUE(base::RemoveRecentFile(1));
  // Two entries remain by now; an index past the end is refused and changes nothing.
  EXPECT_FALSE(base::RemoveRecentFile(5));
  ASSERT_TRUE(base::SaveRecentFiles());
  auto saved = testenv::ReadFile(base::RecentFilesPath());
  // 2 * 520 bytes: the stray trailing byte is not written back.
  ASSERT_EQ(saved.size(), 1040u);
  auto expected = record("/pics", "a.jpg"), c = record("/pics", "c.jpg");
  expected.insert(expected.end(), c.begin(), c.end());
  EXPECT_EQ(saved, expected);
  std::remove(base::RecentFilesPath().c_str());
  // Loading with no file present must clear the shared list, not keep the old entries.
  base::LoadRecentFiles();
  EXPECT_TRUE(base::RecentFiles().empty());
}

TEST(RecentFiles, MenuTextRule) {
  std::vector<base::RecentFile> files = {
      {"/work/Pics", "a.jpg"},               // the working folder, other case
      {"/x", "b.jpg"},                       // short enough
      {"/home/user/photos/", "long.jpg"},    // cut: first 8 characters, ".../"
      {"/y", ""},                            // empty name: no entry
      {"/照片/假期/海边", "海.jpg"},           // counted in characters
  };
  // Numbers and commands follow the position in the list, not in the menu: the nameless fourth
  // file is skipped, so the next entry is still "5." with 9000 + 4.
  auto entries = base::RecentMenuEntries(files, "/WORK/pics");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "1. a.jpg");
  EXPECT_EQ(entries[1].text, "2. /x/b.jpg");
  // The 8 characters include the number: "3. " and "/home" are 3 + 5.
  EXPECT_EQ(entries[2].text, "3. /home.../long.jpg");
  // This path takes 29 bytes, more than the 26 of the one cut above, yet it stays whole because it
  // has only 15 characters.
  EXPECT_EQ(entries[3].text, "5. /照片/假期/海边/海.jpg");
  EXPECT_EQ(entries[0].command, 9000);
  EXPECT_EQ(entries[3].command, 9004);
  files[4].folder = "/照片/假期/海边的日落时分";
  EXPECT_EQ(base::RecentMenuEntries(files, "")[3].text, "5. /照片/假.../海.jpg");
}

// Paths are GBK in the file and UTF-8 in the list; bytes that are no GBK
// survive a load and a save unchanged.
TEST(RecentFiles, PathsAreGbkInTheFileAndKeptAcrossARun) {
  std::string gbkFolder;
  ASSERT_TRUE(base::Utf8ToGbk("/照片/浪漫", &gbkFolder));
  std::vector<uint8_t> bytes = record(gbkFolder, "a.jpg");
  auto raw = record("/odd", "\xFF\xFE.jpg");
  bytes.insert(bytes.end(), raw.begin(), raw.end());
  testenv::WriteFile(base::RecentFilesPath(), bytes);
  base::LoadRecentFiles();
  ASSERT_EQ(base::RecentFiles().size(), 2u);
  EXPECT_EQ(base::RecentFiles()[0].folder, "/照片/浪漫");
  ASSERT_TRUE(base::SaveRecentFiles());
  EXPECT_EQ(testenv::ReadFile(base::RecentFilesPath()), bytes);
  std::remove(base::RecentFilesPath().c_str());
}
