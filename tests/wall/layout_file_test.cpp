// The wall's files: "layout.wal" written and read, damaged and hostile
// layouts, orphan removal, fresh names, and the composed wall.
#include <gtest/gtest.h>

#include <cstring>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"
#include "wall/layout_file.h"
#include "wall/wall_compose.h"

namespace {

using wall::LayoutRecord;

// A record as the file holds it: two 20-byte name fields, left, top, reserved.
void PutRecord(std::vector<uint8_t>* out, const char* image, size_t imageBytes, const char* item,
               int left, int top) {
  // The layout is 20 + 20 + 4 + 4 + 4 = 52 bytes. Zero filling terminates shorter names and clears
  // the reserved field. The image length is passed in so that a test can fill all 20 bytes and
  // leave no terminator.
  uint8_t r[52] = {};
  std::memcpy(r, image, imageBytes);
  std::memcpy(r + 20, item, std::strlen(item));
  // The cast keeps the two's complement bits of negative positions: -30 becomes 0xFFFFFFE2, stored
  // as E2 FF FF FF.
  base::SetLe32(r + 40, static_cast<uint32_t>(left));
  base::SetLe32(r + 44, static_cast<uint32_t>(top));
  out->insert(out->end(), r, r + 52);
}

// The header is four bytes, the tag 4 and then the record count. The count is not tied to the
// records appended later, so the two can be made to disagree.
std::vector<uint8_t> Header(uint16_t count) {
  std::vector<uint8_t> out;
  base::PutLe16(&out, 4);
  base::PutLe16(&out, count);
  return out;
}

// ASSERT_TRUE returns from this function only; the calling test is marked as failed but runs on.
void Touch(const std::string& path) { ASSERT_TRUE(base::WriteFileAtomic(path, "x", 1)); }

TEST(LayoutFile, ThreePhotosRoundTripByteForByte) {
  const std::vector<LayoutRecord> wall = {
      {"1A.dcx", "1A.fft", 10, 20}, {"FFFF.dcx", "FFFF.fft", -30, 7}, {"0.dcx", "0.fft", 1900, 1000}};
  // The expected bytes are assembled here without the encoder, so a mistake shared by writer and
  // reader cannot pass as a good round trip.
  std::vector<uint8_t> expected = Header(3);
  PutRecord(&expected, "1A.dcx", 6, "1A.fft", 10, 20);
  PutRecord(&expected, "FFFF.dcx", 8, "FFFF.fft", -30, 7);
  PutRecord(&expected, "0.dcx", 5, "0.fft", 1900, 1000);
  EXPECT_EQ(wall::EncodeLayout(wall), expected);

  const std::string folder = testenv::NewTempDir();
  ASSERT_TRUE(wall::WriteLayout(folder, wall));
  std::vector<uint8_t> onDisk;
  ASSERT_TRUE(base::ReadWholeFile(folder + "/layout.wal", &onDisk));
  EXPECT_EQ(onDisk, expected);
  EXPECT_EQ(wall::ReadLayout(folder), wall);  // order and positions kept

  ASSERT_TRUE(wall::WriteLayout(folder, {}));  // an empty wall deletes the file
  EXPECT_FALSE(base::FileExists(folder + "/layout.wal"));
  // With the file gone, reading gives an empty wall rather than an error.
  EXPECT_TRUE(wall::ReadLayout(folder).empty());
}

TEST(LayoutFile, DamagedFilesGiveWhatTheyHold) {
  std::vector<uint8_t> two = Header(2);
  PutRecord(&two, "1.dcx", 5, "1.fft", 1, 2);
  PutRecord(&two, "2.dcx", 5, "2.fft", 3, 4);
  // Both the count and the available bytes limit the result. Two records make 4 + 2 * 52 = 108
  // bytes; with one byte less, only (107 - 4) / 52 = 1 whole record remains. A count of 500 still
  // gives the two present, and a count of 0 gives none.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t records;
  } cases[] = {
      {"empty", {}, 0},
      {"short header", {4, 0, 1}, 0},
      {"wrong tag", [&] { auto b = two; b[0] = 5; return b; }(), 0},
      {"short last record", std::vector<uint8_t>(two.begin(), two.end() - 1), 1},
      {"count says 500", [&] { auto b = two; base::SetLe16(&b[2], 500); return b; }(), 2},
      {"count 0", [&] { auto b = two; base::SetLe16(&b[2], 0); return b; }(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wall::DecodeLayout(c.bytes.data(), c.bytes.size()).size(), c.records) << c.what;
}

TEST(LayoutFile, HostileNamesAreNeverOpenedNorDeleted) {
  const std::string root = testenv::NewTempDir();
  const std::string folder = root + "/layout";
  ASSERT_TRUE(base::MakeFolders(folder));
  // These files exist exactly where "../x.fft" and "../x.dcx" lead from the layout folder, so
  // following such a name would visibly delete them.
  Touch(root + "/x.fft");
  Touch(root + "/x.dcx");
  Touch(folder + "/1234567890123456789");
  std::vector<uint8_t> bytes = Header(5);
  PutRecord(&bytes, "../x.dcx", 8, "../x.fft", 0, 0);
  PutRecord(&bytes, "/etc/passwd", 11, "/etc/passwd", 0, 0);
  PutRecord(&bytes, "12345678901234567890", 20, "1234567890123456789", 0, 0);  // no terminator
  PutRecord(&bytes, "12345.dcx", 9, "12345.fft", 0, 0);                   // five digits
  PutRecord(&bytes, "AB.dcx", 6, "AB.fft", 5, 6);
  // The good record comes last, so a bad name must cause only its own record to be skipped, not
  // end the reading.
  EXPECT_EQ(wall::DecodeLayout(bytes.data(), bytes.size()),
            (std::vector<LayoutRecord>{{"AB.dcx", "AB.fft", 5, 6}}));

  // Even records that never went through the reader delete nothing outside.
  const std::vector<LayoutRecord> hostile = {{"../x.dcx", "../x.fft", 0, 0},
                                             {"/etc/passwd", "/etc/passwd", 0, 0},
                                             {"x", "1234567890123456789", 0, 0}};
  // The list of items still on the wall is empty, which makes every record an orphan. Only the
  // check of the names themselves can then keep these files.
  wall::RemoveOrphanedFiles(folder, hostile, {});
  EXPECT_TRUE(base::FileExists(root + "/x.fft"));
  EXPECT_TRUE(base::FileExists(root + "/x.dcx"));
  EXPECT_TRUE(base::FileExists(folder + "/1234567890123456789"));
  EXPECT_TRUE(base::FileExists("/etc/passwd"));
}

TEST(LayoutFile, OrphanRemovalDeletesExactlyThePhotosNoLongerOnTheWall) {
  const std::string folder = testenv::NewTempDir();
  for (const char* name : {"A.fft", "A.dcx", "B.fft", "B.dcx", "C.fft", "C.dcx"}) Touch(folder + "/" + name);
  const std::vector<LayoutRecord> stored = {
      {"A.dcx", "A.fft", 0, 0}, {"B.dcx", "B.fft", 0, 0}, {"C.dcx", "C.fft", 0, 0}};
  // The third argument holds the item names still on the wall. B.fft is absent from it, so both B
  // files go, the image along with the item. "a.fft" matches no stored record and must have no
  // effect.
  wall::RemoveOrphanedFiles(folder, stored, {"A.fft", "C.fft", "a.fft"});
  EXPECT_TRUE(base::FileExists(folder + "/A.fft"));
  EXPECT_TRUE(base::FileExists(folder + "/A.dcx"));
  EXPECT_FALSE(base::FileExists(folder + "/B.fft"));
  EXPECT_FALSE(base::FileExists(folder + "/B.dcx"));
  EXPECT_TRUE(base::FileExists(folder + "/C.dcx"));
}

TEST(LayoutFile, FreshNamesAvoidEveryNameInUse) {
  const std::string folder = testenv::NewTempDir();
  std::vector<std::string> taken;
  for (int i = 0; i < 60; ++i) {
    const std::string name = wall::FreshPhotoName(folder, taken);
    ASSERT_TRUE(wall::IsWallPhotoName(name)) << name;
    EXPECT_EQ(std::find(taken.begin(), taken.end(), name), taken.end());
    // A name counts as used if either of its two files exists. At i = 3, for example, only the
    // image is written and the list gets an empty string, so that image is the sole sign that the
    // name is taken.
    if (i % 2) Touch(folder + "/" + wall::ImageNameFor(name));  // an image alone also blocks it
    else Touch(folder + "/" + name);
    taken.push_back(i % 3 ? name : "");  // some are known only from the folder
  }
}

TEST(WallCompose, EqualsPlainSourceOverOfTheItemsOnTheBackground) {
  imaging::RasterPtr background(imaging::NewRGBPic(30, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      uint8_t* p = background->pixel(x, y);
      // The largest values are 29 * 8 = 232, 19 * 12 = 228 and 29 + 19 = 48, so no channel wraps.
      p[0] = uint8_t(x * 8), p[1] = uint8_t(y * 12), p[2] = uint8_t(x + y);
    }
  auto photo = [](int w, int h, int seed) {
    imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = r->pixel(x, y);
        p[0] = uint8_t(seed * 50 + x), p[1] = uint8_t(seed * 90 + y * 3), p[2] = uint8_t(seed * 30);
        // Alpha changes from pixel to pixel, so the blend is tested with many partly transparent
        // values, not just with clear and solid ones.
        p[3] = uint8_t((x * 37 + y * 11 + seed * 60) % 256);
      }
    return r;
  };
  imaging::RasterPtr low = photo(12, 10, 1), high = photo(15, 9, 2);
  const base::Size size{40, 24};  // larger than the background: a border of black
  // The first photo loses its three leftmost columns to the wall's edge. The two overlap at x 6 to
  // 8 and y 8 to 13, where the later one must lie on top. The entry without an image must be
  // skipped.
  const std::vector<wall::WallPhoto> photos = {{low.get(), {-3, 4}}, {high.get(), {6, 8}}, {nullptr, {0, 0}}};
  imaging::RasterPtr composed(wall::ComposeWall(background.get(), size, photos));
  ASSERT_TRUE(composed);
  ASSERT_EQ(composed->bitsPerPixel, 24);

  // Reference: black, the background at ((40 - 30) / 2, (24 - 20) / 2), then
  // each photo pixel by (s a + d (255 - a)) / 255, rounded.
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      int want[3] = {0, 0, 0};
      int bx = x - 5, by = y - 2;
      if (bx >= 0 && bx < 30 && by >= 0 && by < 20)
        for (int c = 0; c < 3; ++c) want[c] = background->pixel(bx, by)[c];
      // The photos are applied in list order, each blending over the result so far, so swapping
      // them would change the overlap.
      for (const wall::WallPhoto& p : photos) {
        if (!p.image) continue;
        int px = x - p.at.x, py = y - p.at.y;
        if (px < 0 || py < 0 || px >= p.image->width || py >= p.image->height) continue;
        const uint8_t* s = p.image->pixel(px, py);
        // Doubling the sum and adding 255 before dividing by 510 rounds to nearest in whole
        // numbers. With s = 201, alpha 128 and d = 100 the sum is 38428, and (76856 + 255) / 510 =
        // 151, where plain division by 255 would give 150.
        for (int c = 0; c < 3; ++c) want[c] = (2 * (s[c] * s[3] + want[c] * (255 - s[3])) + 255) / 510;
      }
      const uint8_t* got = composed->pixel(x, y);
      for (int c = 0; c < 3; ++c) ASSERT_EQ(got[c], want[c]) << x << "," << y << " channel " << c;
    }
}

TEST(WallCompose, LayoutFolderComposesAtTheBackgroundsSize) {
  const std::string folder = testenv::NewTempDir();
  imaging::RasterPtr background(imaging::NewRGBPic(50, 40));
  // The composed wall takes both its size and its backdrop from this file.
  ASSERT_TRUE(imaging::NU_PutBITMAPFile((folder + "/backup.bmp").c_str(), background.get()));
  imaging::RasterPtr red(imaging::NewRGBAPic(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) red->pixel(x, y)[2] = 255, red->pixel(x, y)[3] = 255;
  ASSERT_TRUE(imaging::NU_PutBITMAPFile((folder + "/7.dcx").c_str(), red.get()));
  // No file is written for 8.dcx, so composing must pass over that record and still succeed.
  ASSERT_TRUE(wall::WriteLayout(folder, {{"7.dcx", "7.fft", 10, 12}, {"8.dcx", "8.fft", 0, 0}}));
  imaging::RasterPtr composed(wall::ComposeLayoutFolder(folder));
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->width, 50);
  // The photo covers x 10 to 13 and y 12 to 15, so (11, 13) lies inside it and (9, 13) is just
  // left of its edge.
  EXPECT_EQ(composed->pixel(11, 13)[2], 255);
  EXPECT_EQ(composed->pixel(9, 13)[2], 0);
  // A folder without a background gives no wall at all, not a blank one.
  EXPECT_EQ(wall::ComposeLayoutFolder(testenv::NewTempDir()), nullptr);
}

}  // namespace
