// lumenta-tool package / install / info on frame files and packages.
#include <gtest/gtest.h>

#include <string>

#include "base/paths.h"
#include "frames/frame_file.h"
#include "tests/support/testenv.h"

namespace {

std::string tool() { return testenv::BinDir() + "/lumenta-tool"; }

// Keeps the shell from interpreting backslashes, spaces and ampersands in an argument. The string
// itself must not contain a single quote, which would end the quoting early.
std::string quote(const std::string& s) { return "'" + s + "'"; }

// A frame file of two real bitmaps.
std::string makeFrame(const std::string& dir) {
  // The two bitmaps differ in size and depth so that info's report can be told apart: the test
  // below looks for 40, 30 and 32 bits, which belong to the frame and not to the 8 x 6 preview.
  imaging::RasterPtr preview(imaging::NewRGBPic(8, 6)), frame(imaging::NewRGBAPic(40, 30));
  std::string path = dir + "/red.sfm";
  EXPECT_TRUE(frames::WriteFrameDocument(path, preview.get(), frame.get()));
  return path;
}

}  // namespace

TEST(FramesTool, PackageInstallAndInfo) {
  std::string dir = testenv::NewTempDir();
  std::string frame = makeFrame(dir), package = dir + "/hearts.sfd", out;
  ASSERT_EQ(testenv::Run(tool() + " package " + quote(frame) + " --category '\\浪漫风格' -o " +
                             quote(package), &out), 0) << out;
  std::string folder = dir + "/frames";
  // The category folder is made before installing, because a package whose category folder is
  // absent counts as not installable, as the info check at the end shows.
  base::MakeFolders(folder + "/浪漫风格");
  ASSERT_EQ(testenv::Run(tool() + " install " + quote(package) + " --frame-folder " +
                             quote(folder), &out), 0) << out;
  // The installed file takes its name from the package, hearts, and not from the red.sfm packed
  // into it. Comparing the whole output also rules out any further text.
  EXPECT_EQ(out, folder + "/浪漫风格/hearts.sfm\n");
  EXPECT_EQ(testenv::ReadFile(folder + "/浪漫风格/hearts.sfm"), testenv::ReadFile(frame));

  ASSERT_EQ(testenv::Run(tool() + " info " + quote(frame), &out), 0) << out;
  EXPECT_NE(out.find("\"preview\": {\"offset\": 12,"), std::string::npos) << out;
  EXPECT_NE(out.find("\"width\": 40, \"height\": 30, \"bitsPerPixel\": 32"), std::string::npos)
      << out;
  // info is given no folder, so the user's frame folder is created here without the category. The
  // refusal then has to be about the category.
  base::MakeFolders(base::FrameFolder());
  ASSERT_EQ(testenv::Run(tool() + " info " + quote(package), &out), 0) << out;
  // The category holds one backslash, which JSON writes as two and this C++ literal as four.
  EXPECT_NE(out.find("\"category\": \"\\\\浪漫风格\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"frameLength\": " + std::to_string(testenv::ReadFile(frame).size())),
            std::string::npos) << out;
  // The user's frame folder has no such category yet: info says why.
  EXPECT_NE(out.find("\"installable\": false, \"refused\": \"the category folder"),
            std::string::npos) << out;
}

// Leaving --category out is a usage error with status 2, whereas a category or file that was given
// and then refused ends with status 1.
TEST(FramesTool, RefusalsAreOneLineAndStatusOne) {
  std::string dir = testenv::NewTempDir();
  std::string frame = makeFrame(dir), out;
  testenv::WriteFile(dir + "/bad.sfd", {12, 0, 'D', 'F', 0, 0, 0, 0, 3, 0, 0, 0, '\\', '.', '.'});
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"package " + quote(frame) + " --category '\\a\\..' -o " + quote(dir + "/x.sfd"), 1},
      {"package " + quote(dir + "/bad.sfd") + " --category '' -o " + quote(dir + "/x.sfd"), 1},
      {"install " + quote(dir + "/bad.sfd") + " --frame-folder " + quote(dir), 1},
      {"install " + quote(dir + "/none.sfd"), 1},
      {"package " + quote(frame) + " -o " + quote(dir + "/x.sfd"), 2},
      {"install", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testenv::Run(tool() + " " + c.args, &out), c.status) << c.args << "\n" << out;
    if (c.status == 1) {
      EXPECT_EQ(out.find("lumenta-tool: "), 0u) << out;
      // The first newline must be the last character, so there is exactly one line. Empty output
      // would pass this check, as both sides would be npos, but the prefix check above catches it.
      EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    }
  }
  // Several cases name x.sfd as their output, so one check after the loop shows that none of them
  // left a file behind.
  EXPECT_FALSE(base::FileExists(dir + "/x.sfd"));
}

// The category name a&b tests two spellings: the exported folder keeps the plain ampersand, while
// the page must show it escaped as &amp;. The last command leaves out -o and must be a usage
// error.
TEST(FramesTool, GalleryExportsTheLibrary) {
  const std::string dir = testenv::NewTempDir(), library = dir + "/frame", out = dir + "/site";
  ASSERT_TRUE(base::MakeFolders(library + "/a&b"));
  const std::string frame = makeFrame(library + "/a&b");
  std::string text;
  ASSERT_EQ(testenv::Run(tool() + " gallery --frame-folder " + quote(library) + " -o " + quote(out), &text), 0)
      << text;
  EXPECT_EQ(text, "1 categories, 1 packages, 1 previews, lumentagallery.php\n");
  EXPECT_TRUE(base::FileExists(out + "/frame/a&b/red.jpg"));
  const auto page = testenv::ReadFile(out + "/lumentagallery.php");
  EXPECT_NE(std::string(page.begin(), page.end()).find(">a&amp;b</a>"), std::string::npos);
  EXPECT_EQ(testenv::Run(tool() + " gallery --frame-folder " + quote(library), &text), 2);
}
