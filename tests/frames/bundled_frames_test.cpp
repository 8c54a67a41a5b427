// The frame library that ships in the resource folder reads with this
// reader and survives a package round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/paths.h"
#include "frames/frame_file.h"
#include "frames/frame_package.h"
#include "tests/support/testenv.h"

namespace fs = std::filesystem;

// Packs each shipped frame, installs the package into a scratch library and compares the result
// with the original byte for byte.
TEST(BundledFrames, EveryFrameReadsAndRoundTrips) {
  const fs::path library = fs::path(testenv::ShareDir()) / "frame";
  ASSERT_TRUE(fs::is_directory(library)) << "the bundled frame library was not built into " << library;
  const std::string target = testenv::NewTempDir();
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(library)) {
    if (!e.is_regular_file() || e.path().extension() != ".sfm") continue;
    const std::string path = e.path().string();
    imaging::RasterPtr preview = frames::ReadFramePreview(path),
                       image = frames::ReadFrameImage(path);
    ASSERT_TRUE(preview) << path;
    ASSERT_TRUE(image) << path;
    EXPECT_TRUE(image->hasAlpha()) << path;

    // The category is the folder relative to the library, with backslashes: a frame in a/b gets
    // "\a\b". For a frame directly in the library the relative path is ".", which becomes the
    // empty category.
    std::string category = "\\" + fs::relative(e.path().parent_path(), library).string();
    if (category == "\\.") category = "";
    for (char& c : category)
      if (c == '/') c = '\\';
    // The category's folder is made in the target before the install; the package itself lies at
    // the top of the target.
    base::MakeFolders(target + "/" + fs::relative(e.path().parent_path(), library).string());
    const std::string package = target + "/" + e.path().stem().string() + ".sfd";
    ASSERT_TRUE(frames::WriteFramePackage(path, package, category)) << path;
    std::string installed, error;
    ASSERT_TRUE(frames::InstallFramePackage(package, &installed, target, &error)) << error;
    EXPECT_EQ(testenv::ReadFile(installed), testenv::ReadFile(path)) << path;
    ++count;
  }
  // Without this, a library with no frames would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
}
