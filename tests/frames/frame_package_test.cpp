/*
 * Tests writing, planning, parsing and installing frame packages: a 12-byte header, a GBK category
 * path and then the bytes of a frame file. The helpers put packages together byte by byte, so the
 * code under test is held to a layout it did not produce itself. Each fixture test gets its own
 * root with a frame folder and a readable source frame, writes packages into that root and
 * installs them into the frame folder. Refusals are checked by comparing a listing of the tree
 * from before and after the call.
 */
#include "frames/frame_package.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/gbk.h"
#include "base/paths.h"
#include "frames/frame_file.h"
#include "imaging/bmp_file.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Gives category bytes as a package stores them, so lengths taken from the result count GBK bytes
// and not UTF-8 ones.
Bytes gbk(const std::string& utf8) {
  std::string g;
  EXPECT_TRUE(base::Utf8ToGbk(utf8, &g)) << utf8;
  return Bytes(g.begin(), g.end());
}

// The length is separate from the category so that a test can store one that disagrees with the
// bytes, such as 50 for a category of two. Magic and length are both written low byte first, at
// bytes 2 and 8.
Bytes packageBytes(const Bytes& category, const Bytes& frame, uint32_t length,
                   uint16_t magic = frames::kPackageMagic) {
  Bytes b = {12, 0, uint8_t(magic), uint8_t(magic >> 8), 0, 0, 0, 0, uint8_t(length),
             uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
  b.insert(b.end(), category.begin(), category.end());
  b.insert(b.end(), frame.begin(), frame.end());
  return b;
}

// A bitmap file of a w x h raster filled with one pixel word.
Bytes bitmapFile(imaging::Raster* r, uint32_t word) {
  // Takes ownership of the raster, which lets callers pass a newly made one inline.
  imaging::RasterPtr owned(r);
  imaging::BlockSet(r, 0, 0, r->width, r->height, word);
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  EXPECT_TRUE(imaging::NU_PutBITMAPMemory(r, &bytes, &size));
  return Bytes(bytes.get(), bytes.get() + size);
}

// A small readable frame file: an RGB preview and an RGBA frame image.
Bytes smallFrame() {
  return frames::EncodeFrameDocument(bitmapFile(imaging::NewRGBPic(4, 3), 0xFF336699),
                                     bitmapFile(imaging::NewRGBAPic(6, 5), 0x80FF0000));
}

// Every file and folder under a root, with the size of each file.
std::string tree(const std::string& root) {
  // Sorting in the C locale removes any dependence on directory order, so two listings can be
  // compared as strings. Links are listed as links and not followed. A change of content that
  // keeps the size does not show here, which is why tests also compare the bytes of files that
  // matter.
  std::string out;
  testenv::Run("cd '" + root + "' && find . -printf '%p %y %s\\n' | LC_ALL=C sort", &out);
  return out;
}

// A scratch root holding the frame folder "frame" with a few categories and
// a frame file "source.sfm".
class Packages : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testenv::NewTempDir();
    frameFolder = root + "/frame";
    for (const char* f : {"", "/浪漫风格", "/a", "/a/b"}) base::MakeFolders(frameFolder + f);
    frame = smallFrame();
    source = root + "/source.sfm";
    // A fatal failure in SetUp keeps the test body from running, so no test works with a missing
    // source frame.
    ASSERT_TRUE(testenv::WriteFile(source, frame));
  }
  // The name matters to callers: the installed frame takes its file name from the package's file
  // name.
  std::string write(const std::string& name, const Bytes& bytes) {
    std::string path = root + "/" + name;
    EXPECT_TRUE(testenv::WriteFile(path, bytes));
    return path;
  }
  std::string root, frameFolder, source;
  Bytes frame;
};

}  // namespace

TEST_F(Packages, WriteThenInstallReproducesTheFrame) {
  std::string package = root + "/hearts.sfd";
  ASSERT_TRUE(frames::WriteFramePackage(source, package, "\\浪漫风格"));
  // The 9 is the category length in GBK: one backslash and four characters of two bytes each. In
  // UTF-8 the same text would be 13 bytes.
  EXPECT_EQ(testenv::ReadFile(package), packageBytes(gbk("\\浪漫风格"), frame, 9));
  std::string installed, error;
  ASSERT_TRUE(frames::InstallFramePackage(package, &installed, frameFolder, &error)) << error;
  // The frame is called hearts after the package, not source after the file it was made from.
  EXPECT_EQ(installed, frameFolder + "/浪漫风格/hearts.sfm");
  EXPECT_EQ(testenv::ReadFile(installed), frame);
  EXPECT_EQ(testenv::ReadFile(package), packageBytes(gbk("\\浪漫风格"), frame, 9));  // kept

  // The default frame folder is the user's data folder.
  EXPECT_EQ(frames::FrameFolderPath(), std::string(getenv("XDG_DATA_HOME")) + "/lumenta/frame");
}

TEST_F(Packages, DestinationFollowsCategoryAndPackageName) {
  // An empty category and a lone backslash both mean the frame folder itself, one trailing
  // backslash is accepted, and the .sfd ending is matched in either case.
  struct Case {
    std::string category;  // UTF-8, as stored after decoding
    std::string name;
    std::string installedAs;
  } cases[] = {
      {"", "top.sfd", "/top.sfm"},
      {"\\", "slash.SFD", "/slash.sfm"},
      {"\\a\\b", "nested.sfd", "/a/b/nested.sfm"},
      {"\\a\\", "trailing.sfd", "/a/trailing.sfm"},
      {"\\浪漫风格", "hearts.sfd", "/浪漫风格/hearts.sfm"},
  };
  for (const auto& c : cases) {
    Bytes cat = gbk(c.category);
    std::string package = write(c.name, packageBytes(cat, frame, uint32_t(cat.size())));
    std::string planned, installed, error;
    // Planning runs while the destination does not exist yet, and has to name the same path that
    // the install then reports.
    ASSERT_TRUE(frames::PlanFrameInstall(package, frameFolder, &planned, &error)) << error;
    ASSERT_TRUE(frames::InstallFramePackage(package, &installed, frameFolder, &error)) << error;
    EXPECT_EQ(installed, frameFolder + c.installedAs);
    EXPECT_EQ(planned, installed);
    EXPECT_EQ(testenv::ReadFile(installed), frame) << c.name;
  }
}

TEST_F(Packages, InstallReplacesAnExistingFrame) {
  // The old file is much longer than the new frame, so a write that failed to shorten it would
  // leave a tail and fail the comparison.
  ASSERT_TRUE(testenv::WriteFile(frameFolder + "/a/same.sfm", Bytes(5000, 9)));
  Bytes cat = gbk("\\a");
  std::string package = write("same.sfd", packageBytes(cat, frame, 2));
  ASSERT_TRUE(frames::InstallFramePackage(package, nullptr, frameFolder));
  EXPECT_EQ(testenv::ReadFile(frameFolder + "/a/same.sfm"), frame);
  // The listing holds just the folder, its subfolder and the frame, so the install left no
  // temporary file beside it.
  EXPECT_EQ(tree(frameFolder + "/a"), ". d 4096\n./b d 4096\n./same.sfm f " +
                                          std::to_string(frame.size()) + "\n");
}

// A package whose frame is empty, damaged or missing an image never replaces
// an installed frame; it is refused and kept.
TEST_F(Packages, ABadFrameNeverReplacesAnInstalledOne) {
  const Bytes good(5000, 9);
  // A well-formed document with a preview but an empty frame image slice: readable as a container,
  // yet nothing to install.
  Bytes noImage = frames::EncodeFrameDocument(bitmapFile(imaging::NewRGBPic(4, 3), 0), {});
  Bytes damaged = frame;
  damaged.resize(damaged.size() - 20);
  // The header and offsets are valid and both slices begin with the bitmap magic, so only decoding
  // the images reveals that they are bad.
  Bytes badPixels = frames::EncodeFrameDocument({'B', 'M', 1, 2, 3}, {'B', 'M', 4, 5, 6, 7});
  for (const Bytes& inside : {Bytes{}, Bytes(3000, 0), noImage, damaged, badPixels}) {
    // Written again for each case, so that a case which did replace the frame cannot affect the
    // next one.
    ASSERT_TRUE(testenv::WriteFile(frameFolder + "/a/same.sfm", good));
    std::string package = write("same.sfd", packageBytes(gbk("\\a"), inside, 2));
    std::string error;
    EXPECT_FALSE(frames::InstallFramePackage(package, nullptr, frameFolder, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testenv::ReadFile(frameFolder + "/a/same.sfm"), good);
    EXPECT_TRUE(base::FileExists(package));
  }
}

// The category length is stored as a whole u32: categories of 256 to 259
// bytes install into their own folder; 260 bytes are refused unwritten.
TEST_F(Packages, LongCategoriesKeepTheirWholeLength) {
  // The stored length includes the leading backslash: for 256 the name is 127 + 1 + 127 = 255
  // bytes, plus one. 256 is the first length that does not fit in one byte, its low byte being 0,
  // and 259 is the longest accepted.
  for (size_t length : {255u, 256u, 259u}) {
    // Two folders, as one name may have at most 255 bytes.
    const std::string name = std::string(127, 'c') + "/" + std::string(length - 129, 'd');
    base::MakeFolders(frameFolder + "/" + name);
    const std::string package = root + "/long.sfd";
    // The two folder names are joined by a forward slash here, unlike the backslashes of the other
    // categories, and the install must still find the folder.
    ASSERT_TRUE(frames::WriteFramePackage(source, package, "\\" + name)) << length;
    frames::FramePackage p;
    ASSERT_TRUE(frames::ReadFramePackage(package, &p));
    EXPECT_EQ(p.category.size(), length);
    std::string installed, error;
    ASSERT_TRUE(frames::InstallFramePackage(package, &installed, frameFolder, &error)) << error;
    EXPECT_EQ(installed, frameFolder + "/" + name + "/long.sfm");
  }
  // 1 + 127 + 1 + 131 = 260 bytes, one over the limit, while each single name stays within 255.
  const std::string tooLong = root + "/toolong.sfd";
  EXPECT_FALSE(frames::WriteFramePackage(source, tooLong, "\\" + std::string(127, 'c') + "\\" +
                                                             std::string(131, 'd')));
  EXPECT_FALSE(base::FileExists(tooLong));
}

TEST_F(Packages, WritingFromANonFrameFileMakesNoPackage) {
  // The first three cases pair a bad source with a good category and the last two a good frame
  // with a bad category, so neither fault hides the other.
  struct Case {
    const char* what;
    Bytes source;
    std::string category;
  } cases[] = {
      {"wrong magic", {12, 0, 'X', 'F', 0, 0, 0, 0, 12, 0, 0, 0}, "\\a"},
      {"header size 13", {13, 0, 'M', 'F', 0, 0, 0, 0, 12, 0, 0, 0}, "\\a"},
      {"truncated", {12, 0, 'M'}, "\\a"},
      {"category with ..", frame, "\\a\\.."},
      {"category too long", frame, "\\" + std::string(259, 'x')},
  };
  for (const auto& c : cases) {
    std::string from = write("from.sfm", c.source);
    std::string package = root + "/out.sfd";
    EXPECT_FALSE(frames::WriteFramePackage(from, package, c.category)) << c.what;
    EXPECT_FALSE(base::FileExists(package)) << c.what;
  }
  // An empty category is valid, so the missing source is the only reason left for this refusal.
  EXPECT_FALSE(frames::WriteFramePackage(root + "/none.sfm", root + "/out.sfd", ""));
  EXPECT_FALSE(base::FileExists(root + "/out.sfd"));
}

TEST_F(Packages, HostilePackagesAreRefusedAndNothingIsWritten) {
  base::MakeFolders(root + "/outside");
  ASSERT_TRUE(testenv::WriteFile(root + "/outside/target.sfm", {1, 2, 3}));
  // Link targets resolve from the folder that holds the link: "../outside" seen from the frame
  // folder is root/outside, and "../.." seen from frame/a is the root itself.
  ASSERT_EQ(symlink("../outside", (frameFolder + "/out").c_str()), 0);
  ASSERT_EQ(symlink("../..", (frameFolder + "/a/up").c_str()), 0);
  // No conversion to GBK, so bytes that are invalid in it can be stored as they are. The pkg
  // helper below adds the true length, leaving the category text as the only fault.
  auto raw = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  auto pkg = [&](const Bytes& cat) { return packageBytes(cat, frame, uint32_t(cat.size())); };
  // The NUL case passes its length of 4 explicitly, as the string would otherwise end after "\a".
  // The wrong magic 17997 is 0x464D, stored as 4D 46: the "MF" that a frame file carries in the
  // same place.
  struct Case {
    const char* what;
    Bytes package;
    std::string name;
  } cases[] = {
      {"parent", pkg(raw("\\..")), "x.sfd"},
      {"parent deeper", pkg(raw("\\a\\..\\..")), "x.sfd"},
      {"parent alone", pkg(raw("..")), "x.sfd"},
      {"current", pkg(raw("\\.")), "x.sfd"},
      {"no leading backslash", pkg(raw("a")), "x.sfd"},
      {"server path", pkg(raw("\\\\server\\a")), "x.sfd"},
      {"empty inner name", pkg(raw("\\a\\\\b")), "x.sfd"},
      {"double trailing", pkg(raw("\\a\\\\")), "x.sfd"},
      {"drive letter", pkg(raw("C:\\a")), "x.sfd"},
      {"colon", pkg(raw("\\C:\\a")), "x.sfd"},
      {"NUL byte", pkg(raw(std::string("\\a\0b", 4))), "x.sfd"},
      {"control character", pkg(raw("\\a\x01")), "x.sfd"},
      {"invalid GBK", pkg(raw("\\\x81")), "x.sfd"},
      {"link leading outside", pkg(raw("\\out")), "x.sfd"},
      {"link to the parent of the frame folder", pkg(raw("\\a\\up")), "x.sfd"},
      {"missing folder", pkg(gbk("\\不存在")), "x.sfd"},
      {"slash path to a missing folder", pkg(raw("/etc")), "x.sfd"},
      {"category length 260", packageBytes(raw("\\" + std::string(259, 'a')), frame, 260), "x.sfd"},
      {"category past the end", packageBytes(raw("\\a"), {}, 50), "x.sfd"},
      {"wrong magic", packageBytes(raw("\\a"), frame, 2, 17997), "x.sfd"},
      {"truncated header", Bytes{12, 0, 'D', 'F', 0}, "x.sfd"},
      {"name without .sfd", pkg(raw("\\a")), "x.zip"},
      {"name only .sfd", pkg(raw("\\a")), ".sfd"},
      {"name with control character", pkg(raw("\\a")), "x\x01y.sfd"},
  };
  for (const auto& c : cases) {
    std::string package = write(c.name, c.package);
    // Taken after the package is written, so any difference comes from the install call.
    const std::string before = tree(root);
    // The starting text shows whether a refused install touches the output path; it must not.
    std::string installed = "unchanged", error;
    EXPECT_FALSE(frames::InstallFramePackage(package, &installed, frameFolder, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(installed, "unchanged") << c.what;
    EXPECT_EQ(tree(root), before) << c.what;
    EXPECT_EQ(testenv::ReadFile(package), c.package) << c.what;
    unlink(package.c_str());
  }
  // The listings compare sizes only, so the bytes of the file outside are checked here.
  EXPECT_EQ(testenv::ReadFile(root + "/outside/target.sfm"), (Bytes{1, 2, 3}));
}

TEST_F(Packages, LinksInsideTheFrameFolderAreFollowedButNeverWrittenThrough) {
  ASSERT_EQ(symlink("a/b", (frameFolder + "/alias").c_str()), 0);
  Bytes cat = gbk("\\alias");
  std::string package = write("via.sfd", packageBytes(cat, frame, uint32_t(cat.size())));
  std::string installed;
  ASSERT_TRUE(frames::InstallFramePackage(package, &installed, frameFolder));
  // The reported path keeps the link's name, although the file lands in the folder the link points
  // to.
  EXPECT_EQ(installed, frameFolder + "/alias/via.sfm");
  EXPECT_EQ(testenv::ReadFile(frameFolder + "/a/b/via.sfm"), frame);

  // A frame name that is a link to a file elsewhere: the link is replaced,
  // the file it pointed to is untouched.
  ASSERT_TRUE(testenv::WriteFile(root + "/precious", {42}));
  ASSERT_EQ(symlink((root + "/precious").c_str(), (frameFolder + "/a/evil.sfm").c_str()), 0);
  cat = gbk("\\a");
  package = write("evil.sfd", packageBytes(cat, frame, uint32_t(cat.size())));
  ASSERT_TRUE(frames::InstallFramePackage(package, &installed, frameFolder));
  EXPECT_EQ(testenv::ReadFile(root + "/precious"), (Bytes{42}));
  EXPECT_EQ(testenv::ReadFile(frameFolder + "/a/evil.sfm"), frame);
}

TEST(PackageParse, InMemoryHeaderAndCategory) {
  Bytes b = packageBytes({'\\', 'a'}, {1, 2, 3}, 2);
  frames::FramePackage p;
  ASSERT_TRUE(frames::ParseFramePackage(b.data(), b.size(), &p));
  EXPECT_EQ(p.category, "\\a");
  // 12 header bytes plus 2 category bytes; the remaining 17 - 14 = 3 bytes are the frame.
  EXPECT_EQ(p.frameOffset, 14u);
  EXPECT_EQ(p.frameLength, 3u);
  b = packageBytes({'\\', 'a'}, {}, 2);  // nothing after the category: an empty frame
  ASSERT_TRUE(frames::ParseFramePackage(b.data(), b.size(), &p));
  EXPECT_EQ(p.frameLength, 0u);
  // The buffer is 14 bytes long, so 13 leaves only one byte for a category declared as two.
  EXPECT_FALSE(frames::ParseFramePackage(b.data(), 13, &p));
}

TEST_F(Packages, AFailedWriteLeavesNoFileBehind) {
  // The destination name is taken by a folder: the rename into place fails.
  base::MakeFolders(frameFolder + "/a/x.sfm");
  Bytes cat = gbk("\\a");
  std::string package = write("x.sfd", packageBytes(cat, frame, uint32_t(cat.size())));
  const std::string before = tree(root);
  std::string error;
  EXPECT_FALSE(frames::InstallFramePackage(package, nullptr, frameFolder, &error));
  // The message names the destination the user knows, not a temporary file.
  EXPECT_EQ(error, "cannot write " + frameFolder + "/a/x.sfm");
  EXPECT_EQ(tree(root), before);  // no temporary or empty file in the category
}
