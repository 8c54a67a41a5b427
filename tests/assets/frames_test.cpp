// The bundled frame library: every ".sfm" follows the frame-file layout, its
// preview fits a catalogue cell and its frame image has a transparent
// opening; the library has the categories the catalogue relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/gen/frame_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

namespace fs = std::filesystem;

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Slices {
  imaging::RasterPtr preview, frame;
};

// Splits a frame file by its header, the way the reader does.
bool ReadFrame(const std::vector<uint8_t>& b, Slices* out) {
  if (b.size() < 12 || U16(b, 0) != 12 || U16(b, 2) != 17997) return false;
  const uint32_t offset = U32(b, 8);
  if (offset < 12 || offset >= b.size()) return false;
  out->preview.reset(imaging::NU_GetBITMAPMemory(b.data() + 12, offset - 12));
  out->frame.reset(imaging::NU_GetBITMAPMemory(b.data() + offset, b.size() - offset));
  return out->preview && out->frame;
}

std::vector<fs::path> FrameFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(testenv::ShareDir()) / "frame"))
    if (e.is_regular_file() && e.path().extension() == ".sfm") files.push_back(e.path());
  return files;
}

TEST(FrameLibrary, EveryFrameFileFollowsTheLayout) {
  const std::vector<fs::path> files = FrameFiles();
  ASSERT_GE(files.size(), 24u);
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    const std::vector<uint8_t> bytes = testenv::ReadFile(f.string());
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "\0\0\0\0", 4), 0);  // reserved
    Slices s;
    ASSERT_TRUE(ReadFrame(bytes, &s));
    EXPECT_LE(s.preview->width, 89);
    EXPECT_LE(s.preview->height, 89);
    EXPECT_GE(std::max(s.preview->width, s.preview->height), 80);
    const imaging::Raster* fr = s.frame.get();
    ASSERT_EQ(fr->bitsPerPixel, 32);
    const int big = std::max(fr->width, fr->height), small = std::min(fr->width, fr->height);
    EXPECT_GE(big, 1024);
    EXPECT_GE(small, 768);
    EXPECT_LE(big, 1600);
    EXPECT_LE(small, 1200);
    // The photo shows through the middle; the frame covers the edges.
    EXPECT_EQ(imaging::GetMyPixel(fr, fr->width / 2, fr->height / 2) >> 24, 0u);
    EXPECT_EQ(imaging::GetMyPixel(fr, 1, fr->height / 2) >> 24, 255u);
    EXPECT_EQ(imaging::GetMyPixel(fr, fr->width / 2, 1) >> 24, 255u);
    // Portrait and landscape previews keep the frame's proportions.
    EXPECT_EQ(fr->width > fr->height, s.preview->width > s.preview->height);
  }
}

TEST(FrameLibrary, OpeningEdgeIsSoft) {
  // Walking from the centre to the left edge the alpha climbs through
  // intermediate values instead of jumping from 0 to 255.
  const fs::path f = fs::path(testenv::ShareDir()) / "frame/浪漫风格/redhearts.sfm";
  Slices s;
  ASSERT_TRUE(ReadFrame(testenv::ReadFile(f.string()), &s));
  const imaging::Raster* fr = s.frame.get();
  int partial = 0;
  for (int x = fr->width / 2; x >= 0; --x) {
    const uint32_t a = imaging::GetMyPixel(fr, x, fr->height / 2) >> 24;
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GE(partial, 3);
}

TEST(FrameLibrary, CategoriesSupportPagingNestingAndTheDefaultFrame) {
  const fs::path root = fs::path(testenv::ShareDir()) / "frame";
  // String 1052 names the default frame relative to the resource folder.
  EXPECT_TRUE(fs::is_regular_file(root / "浪漫风格" / "redhearts.sfm"));
  std::map<fs::path, int> perFolder;
  for (const fs::path& f : FrameFiles()) ++perFolder[f.parent_path()];
  int categories = 0, largest = 0, nested = 0;
  for (const auto& [folder, count] : perFolder) {
    if (folder == root) continue;
    ++categories;
    largest = std::max(largest, count);
    if (folder.parent_path() != root) ++nested;
  }
  EXPECT_GE(categories, 4);
  EXPECT_GE(largest, 13);  // more than the 12 cells of one catalogue page
  EXPECT_GE(nested, 1);
  EXPECT_GE(perFolder[root], 1);  // frames outside any category
}

TEST(FrameFileWriter, HeaderPointsPastThePreview) {
  const std::vector<uint8_t> preview = {'B', 'M', 1, 2, 3}, frame = {'B', 'M', 9};
  const std::vector<uint8_t> file = assets::BuildFrameFile(preview, frame);
  ASSERT_EQ(file.size(), 12u + 5 + 3);
  EXPECT_EQ(U16(file, 0), 12);
  EXPECT_EQ(U16(file, 2), 17997);
  EXPECT_EQ(file[2], 'M');
  EXPECT_EQ(file[3], 'F');
  EXPECT_EQ(U32(file, 8), 17u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 12, file.begin() + 17), preview);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 17, file.end()), frame);
}

TEST(FrameFileWriter, WritesReadableFileAndRefusesMissingImages) {
  imaging::RasterPtr preview(imaging::NewRGBAPic(8, 6)), frame(imaging::NewRGBAPic(20, 10));
  ASSERT_TRUE(preview && frame);
  imaging::BlockSet(frame.get(), 0, 0, 20, 10, 0xFF804020);
  const std::string path = testenv::NewTempDir() + "/sub/t.sfm";
  ASSERT_TRUE(assets::WriteFrameFile(path, preview.get(), frame.get()));
  Slices s;
  ASSERT_TRUE(ReadFrame(testenv::ReadFile(path), &s));
  EXPECT_EQ(s.preview->width, 8);
  EXPECT_EQ(s.frame->width, 20);
  EXPECT_EQ(imaging::GetMyPixel(s.frame.get(), 3, 3), 0xFF804020u);
  EXPECT_FALSE(assets::WriteFrameFile(testenv::NewTempDir() + "/n.sfm", nullptr, frame.get()));
}

}  // namespace
