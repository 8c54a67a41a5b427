// The other resource files: splash, desk pattern, canvas texture, paste
// clips, magic pages, cursors, icons and the manual; the generator's output
// is reproducible and within its size budget.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

namespace fs = std::filesystem;

std::string Share(const std::string& rel) { return base::JoinPath(testenv::ShareDir(), rel); }
// The returned pointer owns the raster and is empty when the reader gives none, so callers assert
// it before looking inside.
imaging::RasterPtr Load(const std::string& rel) {
  return imaging::RasterPtr(imaging::NU_GetBITMAPFile(Share(rel).c_str()));
}

TEST(Resources, SplashHasAlphaAroundAnOpaqueCard) {
  imaging::RasterPtr r = Load("startcb.sys");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->bitsPerPixel, 32);
  EXPECT_EQ(imaging::GetMyPixel(r.get(), 0, 0) >> 24, 0u);
  EXPECT_EQ(imaging::GetMyPixel(r.get(), r->width / 2, r->height / 2) >> 24, 255u);
}

// Mean absolute difference between two columns (or rows) of an opaque tile.
double EdgeStep(const imaging::Raster* r, bool columns, int a, int b) {
  // A double, so the division at the end keeps its fraction.
  double sum = 0;
  const int n = columns ? r->height : r->width;
  for (int i = 0; i < n; ++i) {
    // With columns set, a and b are x positions and i runs down the height; otherwise they are y
    // positions and i runs along the width.
    const uint32_t p = columns ? imaging::GetMyPixel(r, a, i) : imaging::GetMyPixel(r, i, a);
    const uint32_t q = columns ? imaging::GetMyPixel(r, b, i) : imaging::GetMyPixel(r, i, b);
    // Shifts 0, 8 and 16 visit the three colour bytes and leave out alpha. The bytes become int
    // before subtracting, as an unsigned difference would wrap below zero.
    for (int k = 0; k < 24; k += 8) sum += std::abs(int((p >> k) & 255) - int((q >> k) & 255));
  }
  // Three channels were added per position: if every channel differs by 6, the sum is 18n and the
  // result 6.
  return sum / (3 * n);
}

TEST(Resources, DeskPatternAndCanvasTextureTileWithoutSeams) {
  for (const char* rel : {"pattern/backg.pcy", "paper/canvas.brh"}) {
    SCOPED_TRACE(rel);
    imaging::RasterPtr r = Load(rel);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bitsPerPixel, 24);
    ASSERT_GE(r->width, 64);
    // The wrap-around step is no larger than an ordinary step inside the tile.
    const double inner = EdgeStep(r.get(), true, 10, 11) + EdgeStep(r.get(), false, 10, 11);
    // When the tile repeats, its last column lies beside column 0 and its last row beside row 0,
    // so these are the pairs that would show a seam.
    const double wrap = EdgeStep(r.get(), true, r->width - 1, 0) + EdgeStep(r.get(), false, r->height - 1, 0);
    // The slack allows for uneven texture: an inner step of 8 permits a wrap step of up to 14.
    EXPECT_LE(wrap, inner * 1.5 + 2);
  }
}

TEST(Resources, PasteLibraryHasClipsInEveryCategory) {
  for (const char* cat : {"ANIM", "PLANT", "HUMAN", "HUM_PET", "BUG", "ITEM", "Sea"}) {
    SCOPED_TRACE(cat);
    int clips = 0;
    for (const auto& e : fs::directory_iterator(fs::path(Share("glib/paste")) / cat)) {
      // The comparison is case-sensitive, and it passes over the thumbnails that lie in the same
      // folder.
      if (e.path().extension() != ".GLB") continue;
      imaging::RasterPtr r(imaging::NU_GetBITMAPFile(e.path().c_str()));
      ASSERT_TRUE(r) << e.path();
      EXPECT_EQ(r->bitsPerPixel, 32);
      // The thumbnail cache ships beside the clip, sized by the library's rule.
      std::string thumbPath = e.path().string();
      // Only the three letters after the dot change, so a.GLB becomes a.THA.
      thumbPath.replace(thumbPath.size() - 3, 3, "THA");
      imaging::RasterPtr thumb(imaging::NU_GetBITMAPFile(thumbPath.c_str()));
      ASSERT_TRUE(thumb) << thumbPath;
      // The largest size within 66 x 60 with the clip's aspect.
      if (int64_t(r->width) * 60 >= int64_t(r->height) * 66) {
        EXPECT_EQ(thumb->width, 66);
        EXPECT_EQ(thumb->height, r->height * 66 / r->width);
      } else {
        EXPECT_EQ(thumb->height, 60);
        EXPECT_EQ(thumb->width, r->width * 60 / r->height);
      }
      ++clips;
    }
    EXPECT_GE(clips, 3);
  }
}

TEST(Resources, MagicPagesFillMoreThanOnePage) {
  int pages = 0;
  for (const auto& e : fs::directory_iterator(Share("magic"))) {
    if (e.path().extension() != ".mgc") continue;
    EXPECT_TRUE(imaging::RasterPtr(imaging::NU_GetBITMAPFile(e.path().c_str()))) << e.path();
    ++pages;
  }
  EXPECT_GT(pages, 6);  // the magic pages have a next page
}

TEST(Resources, CursorsListHotSpotsInsideTheirImages) {
  std::ifstream index(Share("res/cursors/cursors.txt"));
  ASSERT_TRUE(index);
  std::set<std::string> names;
  for (std::string line; std::getline(index, line);) {
    // Blank lines and lines starting with # carry no cursor. Others hold a name, a file and the
    // hot spot's x and y.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string name, file;
    int x = -1, y = -1;
    ASSERT_TRUE(in >> name >> file >> x >> y) << line;
    imaging::RasterPtr r = Load("res/cursors/" + file);
    ASSERT_TRUE(r) << file;
    EXPECT_TRUE(x >= 0 && y >= 0 && x < r->width && y < r->height) << line;
    names.insert(name);
  }
  // Comparing whole sets fails on a missing name and on an extra one; a name listed twice counts
  // once.
  EXPECT_EQ(names, (std::set<std::string>{"IDC_UP", "IDC_DOWN", "IDC_LEFT", "IDC_RIGHT", "IDC_ABSORB",
                                          "IDC_FILL", "IDC_SELMOVE", "LASSO"}));
}

TEST(Resources, ApplicationIconInTheDesktopSizes) {
  for (int s : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string png =
        Share("icons/hicolor/" + std::to_string(s) + "x" + std::to_string(s) + "/apps/lumenta.png");
    const std::vector<uint8_t> b = testenv::ReadFile(png);
    ASSERT_GE(b.size(), 24u) << png;
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
    // In a PNG the width is stored at bytes 16 to 19, highest byte first, which is why the size is
    // asserted beforehand.
    const uint32_t w = b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19];
    EXPECT_EQ(w, uint32_t(s));
  }
}

TEST(Resources, ManualCoversTheMainTopics) {
  // If the manual cannot be opened, the text stays empty and every topic below fails.
  std::ifstream in(Share("manual.html"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  for (const char* topic : {"加框", "调色", "保存", "打印", "Email", "扫描", "像框包", "照片墙", "English"})
    EXPECT_NE(s.find(topic), std::string::npos) << topic;
  // Every picture the manual shows is shipped beside it.
  int pictures = 0;
  // The search resumes one past the last match. The value starts five characters on, the length of
  // src=", and ends before the next quote.
  for (size_t at = s.find("src=\""); at != std::string::npos; at = s.find("src=\"", at + 1)) {
    const size_t start = at + 5, end = s.find('"', start);
    const std::string src = s.substr(start, end - start);
    EXPECT_TRUE(std::filesystem::is_regular_file(Share(src))) << src;
    ++pictures;
  }
  EXPECT_GT(pictures, 0);
}

TEST(Generator, SameSourceGivesTheSameBytes) {
  const std::string out = testenv::NewTempDir();
  std::string log;
  ASSERT_EQ(testenv::Run(testenv::BinDir() + "/lumenta-assets " + out, &log), 0) << log;
  int compared = 0;
  // The walk covers what the generator wrote, so a file that exists only in the shared folder goes
  // unnoticed here.
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), out).string();
    EXPECT_TRUE(testenv::ReadFile(e.path()) == testenv::ReadFile(Share(rel))) << rel;
    ++compared;
  }
  // Guards against passing on an output folder that is empty or nearly so.
  EXPECT_GT(compared, 150);
}

TEST(Generator, RefusesAnUnwritableFolder) {
  const std::string file = testenv::NewTempDir() + "/plain-file";
  // The temporary stream closes at the end of this statement, so the plain file exists before the
  // tool is told to use its path as a folder.
  std::ofstream(file) << "x";
  std::string log;
  EXPECT_EQ(testenv::Run(testenv::BinDir() + "/lumenta-assets " + file + " --only sounds", &log), 1);
  EXPECT_NE(log.find("could not write"), std::string::npos) << log;
}

TEST(Generator, ResourceFolderStaysWithinBudget) {
  uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(testenv::ShareDir()))
    if (e.is_regular_file()) total += e.file_size();
  // Shifting by 20 turns 150 into mebibytes, 157286400 bytes; the total must stay below that.
  EXPECT_LT(total, uintmax_t(150) << 20);
}

}  // namespace
