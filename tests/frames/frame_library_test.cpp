/*
 * Covers copying the bundled frames into a user's frame folder: the first call creates it along
 * with its missing parent, and a second call on the existing folder brings nothing back that the
 * user deleted.
 */
#include "frames/frame_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/paths.h"
#include "tests/support/testenv.h"

TEST(FrameLibrary, CopiedOnceAndNeverOverTheUsersOwn) {
  const std::string bundled = testenv::NewTempDir();
  ASSERT_TRUE(base::MakeFolders(bundled + "/cat"));
  ASSERT_TRUE(testenv::WriteFile(bundled + "/cat/a.sfm", {1, 2}));
  const std::string user = testenv::NewTempDir() + "/sub/frame";
  ASSERT_TRUE(frames::CopyBundledFrames(bundled, user));
  EXPECT_EQ(testenv::ReadFile(user + "/cat/a.sfm"), (std::vector<uint8_t>{1, 2}));
  // The user's changes survive the next start.
  std::filesystem::remove(user + "/cat/a.sfm");
  ASSERT_TRUE(testenv::WriteFile(user + "/mine.sfm", {3}));
  ASSERT_TRUE(frames::CopyBundledFrames(bundled, user));
  EXPECT_FALSE(base::FileExists(user + "/cat/a.sfm"));
  EXPECT_TRUE(base::FileExists(user + "/mine.sfm"));
  // No sibling folder of this name may remain after a successful copy.
  EXPECT_FALSE(base::FileExists(user + ".partial"));
}
