// The category tree, the frame lists with their preview cache, moving frames,
// and the gallery export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "frames/catalogue_paging.h"
#include "frames/category_tree.h"
#include "frames/frame_file.h"
#include "frames/frame_list.h"
#include "frames/frame_package.h"
#include "frames/gallery_export.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

namespace fs = std::filesystem;
const std::string kRoot = "全部分类:";
// These bytes stay the folder's name on disk, while labels and installed paths are expected in
// UTF-8; several tests below depend on that difference.
const std::string kGbkName = "\xC0\xCB\xC2\xFE";  // 浪漫 in GBK, not UTF-8

// previewWidth lets a test rewrite a file with a preview it can tell from the first one.
void writeFrame(const std::string& path, int previewWidth = 8) {
  imaging::RasterPtr preview(imaging::NewRGBAPic(previewWidth, 6));
  imaging::RasterPtr frame(imaging::NewRGBAPic(20, 20));
  ASSERT_TRUE(frames::WriteFrameDocument(path, preview.get(), frame.get())) << path;
}

// Flattens a list into one string, so that a single comparison covers content, order and count.
// Each path must begin with root, which is cut off.
std::string names(const std::vector<frames::FrameEntry>& list, const std::string& root) {
  std::string out;
  for (const auto& e : list) out += e.path.substr(root.size()) + " ";
  return out;
}

// frame/ a.sfm, B.SFM, junk.sfm (no frame), note.txt
//        cat1/ c.sfm; cat1/sub/ d.sfm; cat2/ e.sfm; empty/; <GBK name>/ f.sfm
std::string library() {
  const std::string root = testenv::NewTempDir() + "/frame";
  // Making cat1/sub makes cat1 as well.
  for (const char* d : {"/cat1/sub", "/cat2", "/empty"}) EXPECT_TRUE(base::MakeFolders(root + d));
  EXPECT_TRUE(base::MakeFolders(root + "/" + kGbkName));
  for (const char* f : {"/a.sfm", "/B.SFM", "/cat1/c.sfm", "/cat1/sub/d.sfm", "/cat2/e.sfm"})
    writeFrame(root + f);
  writeFrame(root + "/" + kGbkName + "/f.sfm");
  // Has the frame extension but cannot be read as a frame, so the lists and the cache must reject
  // it by content.
  EXPECT_TRUE(testenv::WriteFile(root + "/junk.sfm", {12, 0, 'M', 'F', 0, 0, 0, 0, 12, 0, 0, 0}));
  EXPECT_TRUE(testenv::WriteFile(root + "/note.txt", {1}));
  return root;
}

// Looks at direct children only and returns null if the name is absent. The node still belongs to
// the tree, which must outlive the pointer.
const frames::CategoryNode* child(const frames::CategoryNode& n, const std::string& name) {
  for (const auto& c : n.children)
    if (c->name == name) return c.get();
  return nullptr;
}

TEST(CategoryTree, FoldersNestedSortedAndLabelled) {
  const std::string root = library();
  auto tree = frames::BuildCategoryTree(root, kRoot);
  EXPECT_EQ(tree->label, kRoot);
  // cat1, cat2, empty and the GBK folder, whose first byte 0xC0 sorts after ASCII names. The
  // nested sub is not counted here.
  ASSERT_EQ(tree->children.size(), 4u);
  EXPECT_EQ(tree->children[0]->name, "cat1");
  EXPECT_EQ(tree->children[2]->name, "empty");
  EXPECT_EQ(tree->children[3]->label, "浪漫");  // GBK bytes on disk, shown decoded
  // The category string is joined with backslashes, whereas the relative folder below uses slashes
  // and keeps the raw bytes from the disk.
  EXPECT_EQ(frames::CategoryString(*tree->children[0]->children[0]), "\\cat1\\sub");
  EXPECT_EQ(frames::RelativeFolder(*tree->children[3]), "/" + kGbkName);
  EXPECT_TRUE(tree->children[2]->children.empty());

  auto empty = frames::BuildCategoryTree(testenv::NewTempDir(), kRoot);
  EXPECT_TRUE(empty->children.empty());
  // A folder that does not exist still gives a root node, just without children, so callers need
  // no null check.
  auto missing = frames::BuildCategoryTree(root + "/none", kRoot);
  EXPECT_TRUE(missing->children.empty());
}

TEST(FrameList, OwnFramesThenDescendantsAndNoDamagedFiles) {
  const std::string root = library();
  auto tree = frames::BuildCategoryTree(root, kRoot);
  frames::PreviewCache cache;
  // The root's own frames come before those of its subfolders. B.SFM precedes a.sfm because
  // capitals sort first by byte, and it shows that the extension matches in either case; junk.sfm
  // and note.txt are left out.
  EXPECT_EQ(names(frames::ListFrames(*tree, cache), root),
            "/B.SFM /a.sfm /cat1/c.sfm /cat1/sub/d.sfm /cat2/e.sfm /" + kGbkName + "/f.sfm ");
  const frames::CategoryNode* cat1 = child(*tree, "cat1");
  EXPECT_EQ(names(frames::ListFrames(*cat1, cache), root), "/cat1/c.sfm /cat1/sub/d.sfm ");
  EXPECT_EQ(names(frames::ListOwnFrames(*cat1, cache), root), "/cat1/c.sfm ");
  EXPECT_TRUE(frames::ListFrames(*child(*tree, "empty"), cache).empty());
}

TEST(FrameList, PreviewsDecodedOnceUntilTheFileChanges) {
  const std::string root = library();
  frames::PreviewCache cache;
  const frames::SharedRaster first = cache.Get(root + "/a.sfm");
  ASSERT_TRUE(first);
  // The same shared pointer comes back, which shows that the raster was reused and not decoded
  // again.
  EXPECT_EQ(cache.Get(root + "/a.sfm"), first);
  EXPECT_FALSE(cache.Get(root + "/junk.sfm"));
  writeFrame(root + "/a.sfm", 11);
  // The rewrite may fall within the same timestamp step as the first write, so the time is moved
  // forward by 5 seconds to make the change visible to the cache.
  fs::last_write_time(root + "/a.sfm", fs::last_write_time(root + "/a.sfm") + std::chrono::seconds(5));
  const frames::SharedRaster second = cache.Get(root + "/a.sfm");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->width, 11);
}

TEST(MoveFrame, RenamesWithinTheFrameFolderOnly) {
  const std::string root = library();
  auto tree = frames::BuildCategoryTree(root, kRoot);
  const frames::CategoryNode* cat2 = child(*tree, "cat2");
  std::string error;
  ASSERT_TRUE(frames::MoveFrameToCategory(root, *cat2, root + "/cat1/c.sfm", &error)) << error;
  EXPECT_TRUE(base::FileExists(root + "/cat2/c.sfm"));
  EXPECT_FALSE(base::FileExists(root + "/cat1/c.sfm"));
  // Onto its own category, or where the name is taken: nothing changes.
  EXPECT_FALSE(frames::MoveFrameToCategory(root, *cat2, root + "/cat2/e.sfm", &error));
  // cat2 already holds an e.sfm, so this move would overwrite it; it must be refused and the
  // source must stay.
  writeFrame(root + "/cat1/e.sfm");
  EXPECT_FALSE(frames::MoveFrameToCategory(root, *cat2, root + "/cat1/e.sfm", &error));
  EXPECT_TRUE(base::FileExists(root + "/cat1/e.sfm"));
  // Outside the frame folder, either way (also through a link).
  const std::string outside = testenv::NewTempDir();
  writeFrame(outside + "/x.sfm");
  EXPECT_FALSE(frames::MoveFrameToCategory(root, *cat2, outside + "/x.sfm", &error));
  EXPECT_TRUE(base::FileExists(outside + "/x.sfm"));
  // A node made by hand with nothing but a path, to stand for a category that lies outside the
  // library.
  frames::CategoryNode away;
  away.path = outside;
  EXPECT_FALSE(frames::MoveFrameToCategory(root, away, root + "/a.sfm", &error));
  // The link's own path begins with the frame folder, so comparing path text would accept it; only
  // the resolved target shows that it leads outside.
  fs::create_directory_symlink(outside, root + "/link");
  away.path = root + "/link";
  EXPECT_FALSE(frames::MoveFrameToCategory(root, away, root + "/a.sfm", &error));
  EXPECT_EQ(error, "outside the frame folder");
  EXPECT_TRUE(base::FileExists(root + "/a.sfm"));
}

// A tree of labels built in memory: "a(b),c" is two categories, a with b.
std::unique_ptr<frames::CategoryNode> labels(const std::vector<std::vector<std::string>>& top) {
  // The first string of a row is a category and the rest are its children, so a row must not be
  // empty. Parents are plain pointers; they stay valid because moving a unique_ptr into children
  // does not move the node itself.
  auto root = std::make_unique<frames::CategoryNode>();
  root->label = kRoot;
  for (const auto& row : top) {
    auto n = std::make_unique<frames::CategoryNode>();
    n->label = n->name = row[0];
    n->parent = root.get();
    for (size_t i = 1; i < row.size(); ++i) {
      auto c = std::make_unique<frames::CategoryNode>();
      c->label = c->name = row[i];
      c->parent = n.get();
      n->children.push_back(std::move(c));
    }
    root->children.push_back(std::move(n));
  }
  return root;
}

TEST(GalleryPage, NumbersRowsInWritingOrderAndLinksOwnLabels) {
  const std::string rows = frames::GalleryTreeRows(*labels({{"a", "b"}, {"c"}}));
  // root 0 and a 1 expand; b 2 and c 3 are plain rows.
  for (const char* id : {"expand0", "content0", "fold0", "expand1", "content1", "fold2", "fold3"})
    EXPECT_NE(rows.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
  // Only rows with children get expand and content ids, yet all rows share one running number, so
  // b and c take 2 and 3 and there is no row 4.
  EXPECT_EQ(rows.find("expand2"), std::string::npos);
  EXPECT_EQ(rows.find("fold4"), std::string::npos);
  EXPECT_NE(rows.find("<a href=\"gallery.php?dir=&startidx=0\""), std::string::npos);
  // The link carries the label of the row alone, "b", and not the category path "a\b".
  EXPECT_NE(rows.find("<a href=\"gallery.php?dir=b&startidx=0\""), std::string::npos);
  EXPECT_EQ(rows.find("dir=a%5Cb"), std::string::npos);
  EXPECT_EQ(rows.substr(0, 5), "<tr>\n");
  EXPECT_NE(rows.find("onMouseUp=\"expandswitch(content1,expand1);\"><img src=\"image/add.gif\" "
                      "id=\"expand1\"></td>\n\r\n<td"),
            std::string::npos);
}

// The same label needs two encodings: HTML entities where it is shown and percent codes inside the
// link. There & turns into %26, so it cannot end the dir parameter early.
TEST(GalleryPage, LabelsEscapedInTextAndEncodedInLinks) {
  const std::string rows = frames::GalleryTreeRows(*labels({{"<b>&\"50%'"}}));
  EXPECT_NE(rows.find(">&lt;b&gt;&amp;&quot;50%&#39;</a>"), std::string::npos);
  EXPECT_NE(rows.find("dir=%3Cb%3E%26%2250%25%27&startidx=0"), std::string::npos);
  EXPECT_EQ(rows.find("<b>"), std::string::npos);
  // Encoding works on UTF-8 bytes, so this one character gives three codes.
  EXPECT_EQ(frames::PercentEncode("浪"), "%E6%B5%AA");
}

// With no category below the root the export succeeds but does nothing: not even the target folder
// is made, and the report has no page.
TEST(GalleryExport, RootOnlyWritesNothing) {
  const std::string root = testenv::NewTempDir() + "/frame";
  ASSERT_TRUE(base::MakeFolders(root));
  writeFrame(root + "/a.sfm");
  const std::string target = testenv::NewTempDir() + "/out";
  frames::PreviewCache cache;
  frames::GalleryReport report;
  EXPECT_TRUE(frames::ExportFrameGallery(*frames::BuildCategoryTree(root, kRoot), target, cache, &report));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(report.page);
}

TEST(GalleryExport, PackagesInstallBackByteForByte) {
  const std::string root = library();
  auto tree = frames::BuildCategoryTree(root, kRoot);
  const std::string target = testenv::NewTempDir() + "/frame code";
  ASSERT_TRUE(base::MakeFolders(target));
  // Has to be in place before the export, which puts it at the head of the page.
  ASSERT_TRUE(testenv::WriteFile(target + "/prev.inc", {'<', 'P', '>'}));
  frames::PreviewCache cache;
  frames::GalleryReport report;
  std::string error;
  ASSERT_TRUE(frames::ExportFrameGallery(*tree, target, cache, &report, &error)) << error;
  // cat1, cat1/sub, cat2, empty and the GBK folder: nested and empty categories count too, the
  // root does not.
  EXPECT_EQ(report.categories, 5);
  EXPECT_EQ(report.packages, 4);  // root frames get none
  EXPECT_EQ(report.previews, 4);
  EXPECT_FALSE(fs::exists(target + "/frame/a.sfd"));
  EXPECT_TRUE(fs::exists(target + "/frame/empty"));
  EXPECT_TRUE(fs::exists(target + "/frame/cat1/sub/d.jpg"));
  const auto page = testenv::ReadFile(target + "/lumentagallery.php");
  const std::string text(page.begin(), page.end());
  EXPECT_EQ(text.substr(0, 3), "<P>");  // the user's fragment as it is, no declaration
  EXPECT_NE(text.find(">浪漫</a>"), std::string::npos);

  // Each package installs into a fresh library with the same folders.
  const std::string fresh = testenv::NewTempDir() + "/frame";
  // The folders are made beforehand but hold no frames, so whatever is found there later came from
  // a package.
  for (const char* d : {"/cat1/sub", "/cat2"}) ASSERT_TRUE(base::MakeFolders(fresh + d));
  // Here the category folder has its UTF-8 name, unlike the GBK bytes in the source library.
  ASSERT_TRUE(base::MakeFolders(fresh + "/浪漫"));
  for (const std::string rel : {"/cat1/c", "/cat1/sub/d", "/cat2/e"}) {
    std::string installed;
    ASSERT_TRUE(frames::InstallFramePackage(target + "/frame" + rel + ".sfd", &installed, fresh, &error))
        << error;
    EXPECT_EQ(testenv::ReadFile(installed), testenv::ReadFile(root + rel + ".sfm"));
  }
  std::string installed;
  ASSERT_TRUE(frames::InstallFramePackage(target + "/frame/" + kGbkName + "/f.sfd", &installed, fresh,
                                          &error)) << error;
  // The package lay under the GBK folder name in the export, but it is installed into the folder
  // with the decoded name.
  EXPECT_EQ(installed, fresh + "/浪漫/f.sfm");
}

TEST(GalleryExport, PageDeclaresUtf8WithoutPrevFragment) {
  const std::string root = library();
  const std::string target = testenv::NewTempDir() + "/g";
  frames::PreviewCache cache;
  ASSERT_TRUE(frames::ExportFrameGallery(*frames::BuildCategoryTree(root, kRoot), target, cache));
  const auto page = testenv::ReadFile(target + "/lumentagallery.php");
  const std::string text(page.begin(), page.end());
  // rfind with position 0 tests for a prefix: the page has to begin with this text.
  EXPECT_EQ(text.rfind("<meta charset=\"utf-8\">\n<table border=\"0\"", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 9), "</table>\n");
}

}  // namespace

namespace {

// Frames fill a 3 x 4 grid column by column.
TEST(CataloguePaging, PageTurnsTable) {
  // A column holds 4 frames and a page 3 columns. 13 frames need 4 columns, so the last page
  // starts at column 1, index 4; 40 frames need 10, so it starts at column 7, index 28. The range
  // is 89 for each column beyond the first three: 1 gives 89, 7 give 623.
  struct Case {
    int count, first;
    const char* turn;  // "next" or "prev"
    int expected;
    bool paged;
    int range;
  } cases[] = {
      {12, 0, "next", 0, false, 0},     // exactly one page: no paging
      {13, 0, "next", 4, true, 89},     // one more column: the last page is flush with the end
      {13, 4, "next", 4, true, 89},     // on the last page: unchanged
      {13, 4, "prev", 0, true, 89},
      {0, 0, "prev", 0, false, 0},      // first page stays
      {40, 0, "next", 12, true, 623},   // 10 columns: a whole page
      {40, 12, "next", 24, true, 623},
      {40, 24, "next", 28, true, 623},  // partial last page: flush, column 7
      {40, 28, "prev", 16, true, 623},
      {40, 8, "prev", 0, true, 623},    // not below the start
  };
  for (const Case& c : cases) {
    frames::CataloguePaging p;
    p.Reset(c.count);
    // Set directly after Reset, so that a row can start from any position without turning pages to
    // get there.
    p.first = c.first;
    if (std::string(c.turn) == "next") p.Next(); else p.Previous();
    EXPECT_EQ(p.first, c.expected) << c.count << " " << c.first << " " << c.turn;
    EXPECT_EQ(p.paged(), c.paged) << c.count;
    EXPECT_EQ(p.scrollRange(), c.range) << c.count;
  }
}

}  // namespace
