// The paste library's files: listing the bundled clips by category, reading a
// clip, the thumbnail cache (built, reused, rebuilt), refusing damaged and
// hostile files, and the magic pages.
#include "canvas/paste_library.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "tests/support/testenv.h"

namespace {

namespace fs = std::filesystem;
using imaging::RasterPtr;

// Takes a snapshot of a folder tree as one sorted line per entry, its path and last write time.
// Two equal snapshots mean nothing was added, removed or given a new time between them. Sorting
// matters because directory iteration has no fixed order. A folder that can't be opened gives an
// empty list, not an exception.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    names.push_back(e.path().string() + " " + std::to_string(fs::last_write_time(e.path(), ec).time_since_epoch().count()));
  std::sort(names.begin(), names.end());
  return names;
}

// A null on either side counts as different, so two pictures that both failed to load can't pass
// as equal.
bool SamePixels(const imaging::Raster* a, const imaging::Raster* b) {
  if (!a || !b || a->width != b->width || a->height != b->height) return false;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (imaging::GetMyPixel(a, x, y) != imaging::GetMyPixel(b, x, y)) return false;
  return true;
}

RasterPtr Solid(int w, int h, uint32_t colour) {
  RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, colour);
  return r;
}

// The assertion leaves only this helper when writing fails; the calling test carries on.
void WriteBitmap(const std::string& path, int w, int h, uint32_t colour) {
  RasterPtr r = Solid(w, h, colour);
  ASSERT_TRUE(imaging::NU_PutBITMAPFile(path.c_str(), r.get()));
}

// Sets access and modification time to the same whole second, so that tests can order files by age
// without waiting for the clock.
void SetTime(const std::string& path, long sec) {
  const timespec t[2] = {{sec, 0}, {sec, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), t, 0), 0);
}

// Encodes in memory, giving header bytes that tests can patch or sizes they can vary. The check is
// an EXPECT because a fatal assertion can't be used in a function that returns a value.
std::vector<uint8_t> BitmapBytes(int w, int h) {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  RasterPtr r = Solid(w, h, 0xFF336699);
  EXPECT_TRUE(imaging::NU_PutBITMAPMemory(r.get(), &bytes, &size));
  return std::vector<uint8_t>(bytes.get(), bytes.get() + size);
}

TEST(PasteLibraryTest, BundledLibraryListsEveryCategoryFromItsOwnThumbnails) {
  // Compared again at the end of the test, to show that loading the categories leaves the bundled
  // folder untouched.
  const std::vector<std::string> before = Listing(testenv::ShareDir() + "/glib");
  for (int i = 0; i < canvas::kPasteCategoryCount; ++i) {
    SCOPED_TRACE(canvas::PasteCategories()[i].folder);
    const std::vector<canvas::ClipEntry> entries = canvas::LoadPasteCategory(i);
    // Equal counts show that no clip file was dropped as unreadable while listing.
    ASSERT_EQ(entries.size(), canvas::ClipFilesIn(canvas::PasteCategoryFolder(i)).size());
    ASSERT_EQ(entries.size(), 4u);
    for (const canvas::ClipEntry& e : entries) {
      EXPECT_TRUE(base::EndsWithNoCase(e.name, ".glb"));
      RasterPtr bundled = canvas::ReadThumbnail(canvas::PasteCategoryFolder(i) + "/" + canvas::ThumbnailName(e.name));
      EXPECT_TRUE(SamePixels(e.thumbnail.get(), bundled.get())) << e.name;
    }
    // Fresh bundled thumbnails need no cache.
    EXPECT_FALSE(base::FileExists(canvas::PasteCategoryCacheFolder(i)));
  }
  EXPECT_EQ(canvas::LoadPasteCategory(7).size(), 0u);
  EXPECT_EQ(Listing(testenv::ShareDir() + "/glib"), before);
  EXPECT_EQ(canvas::PasteCategories()[6].folder, std::string("Sea"));
  EXPECT_EQ(canvas::PasteCategories()[2].captionId, 271);
}

TEST(PasteLibraryTest, ReadsABundledClipWithAlphaAndShrinksIt) {
  RasterPtr clip = canvas::ReadClip(canvas::PasteCategoryFolder(0) + "/cat.GLB");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->width, 128);
  EXPECT_EQ(clip->height, 128);
  ASSERT_TRUE(clip->hasAlpha());
  EXPECT_EQ(imaging::GetMyPixel(clip.get(), 0, 127) >> 24, 0u);     // transparent corner
  EXPECT_NE(imaging::GetMyPixel(clip.get(), 64, 72) >> 24, 0u);     // the face
  // Sizes shrink into a 66 x 60 box with the proportions kept. 200 x 100 is bound by its width:
  // 100 * 66 / 200 = 33. 66 x 61 is bound by its height: 66 * 60 / 61 = 64.9, cut to 64. A side
  // that would shrink to nothing stays 1, as for 4000 x 1, and 0 x 0 gives the whole box.
  struct { int w, h, tw, th; } sizes[] = {{128, 128, 60, 60}, {200, 100, 66, 33}, {100, 200, 30, 60},
                                          {4000, 1, 66, 1}, {1, 4000, 1, 60}, {66, 61, 64, 60}, {0, 0, 66, 60}};
  for (const auto& s : sizes) {
    int tw = 0, th = 0;
    canvas::ThumbnailSize(s.w, s.h, &tw, &th);
    EXPECT_EQ(tw, s.tw) << s.w << "x" << s.h;
    EXPECT_EQ(th, s.th) << s.w << "x" << s.h;
  }
  EXPECT_EQ(canvas::ThumbnailName("bear.GLB"), "bear.THA");
}

// Gives each test its own copies of two bundled clips, so they can be changed freely. The cache
// folder is only named here, not created, so loading has to make it. The tests rely on the listing
// order: bear is entry 0, cat is entry 1.
class ClipFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testenv::NewTempDir() + "/ANIM";
    cache = testenv::NewTempDir() + "/cache";
    ASSERT_TRUE(base::MakeFolders(folder));
    for (const char* name : {"bear.GLB", "cat.GLB"})
      fs::copy_file(canvas::PasteCategoryFolder(0) + "/" + name, folder + "/" + name);
  }
  std::string folder, cache;
};

TEST_F(ClipFolderTest, ThumbnailCacheIsBuiltReusedAndRebuiltWhenTheClipChanges) {
  const std::vector<std::string> clipsBefore = Listing(folder);
  std::vector<canvas::ClipEntry> entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "bear.GLB");
  EXPECT_EQ(entries[1].path, folder + "/cat.GLB");
  RasterPtr cat = canvas::ReadClip(folder + "/cat.GLB");
  RasterPtr made = canvas::MakeThumbnail(cat.get());
  EXPECT_TRUE(SamePixels(entries[1].thumbnail.get(), made.get()));
  RasterPtr cached = canvas::ReadThumbnail(cache + "/cat.THA");
  EXPECT_TRUE(SamePixels(cached.get(), made.get()));
  EXPECT_EQ(Listing(folder), clipsBefore);  // nothing written next to the clips

  // Reused: a marked cache file with the clip's time is what the listing shows.
  const auto clipTime = fs::last_write_time(folder + "/cat.GLB");
  // The solid blue serves as the mark: if the thumbnail were made again from the clip, it would
  // show the clip's picture instead.
  WriteBitmap(cache + "/cat.THA", 66, 60, 0xFF0000FF);
  // Writing the mark gave the file a new time. It is set back to the clip's own time, under which
  // the cache entry counts as current.
  fs::last_write_time(cache + "/cat.THA", clipTime);
  entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(imaging::GetMyPixel(entries[1].thumbnail.get(), 10, 10), 0xFF0000FFu);

  // Rebuilt: the clip changed (other size, other time).
  WriteBitmap(folder + "/cat.GLB", 200, 100, 0xFF00FF00);
  // This time lies in the past, so the clip is now older than its cached thumbnail. A time check
  // that merely accepted cache files not older than the clip would keep the blue one.
  SetTime(folder + "/cat.GLB", 1700000000);
  entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].thumbnail->width, 66);
  EXPECT_EQ(entries[1].thumbnail->height, 33);
  EXPECT_EQ(imaging::GetMyPixel(entries[1].thumbnail.get(), 10, 10), 0xFF00FF00u);
  // Reads the cache file itself, to show that the rebuilt thumbnail was stored and not just
  // returned.
  EXPECT_EQ(canvas::ReadThumbnail(cache + "/cat.THA")->height, 33);

  // Rebuilt: the cache file was deleted.
  fs::remove(cache + "/bear.THA");
  entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(base::FileExists(cache + "/bear.THA"));
}

TEST_F(ClipFolderTest, ThumbnailNextToTheClipIsUsedOnlyWhenNotOlder) {
  WriteBitmap(folder + "/cat.THA", 60, 60, 0xFFFF0000);  // plausible: fills the height
  SetTime(folder + "/cat.GLB", 1600000000);
  // One second newer than the clip, so the red thumbnail must be shown and no cache file made for
  // it.
  SetTime(folder + "/cat.THA", 1600000001);
  std::vector<canvas::ClipEntry> entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(imaging::GetMyPixel(entries[1].thumbnail.get(), 5, 5), 0xFFFF0000u);
  EXPECT_FALSE(base::FileExists(cache + "/cat.THA"));

  // Now older than the clip's 1600000000, so the thumbnail has to come from the clip and go into
  // the cache.
  SetTime(folder + "/cat.THA", 1500000000);  // stale
  entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  RasterPtr cat = canvas::ReadClip(folder + "/cat.GLB");
  EXPECT_TRUE(SamePixels(entries[1].thumbnail.get(), canvas::MakeThumbnail(cat.get()).get()));
  EXPECT_TRUE(base::FileExists(cache + "/cat.THA"));
  // The stale file is still red: it was passed over, not overwritten, since thumbnails are written
  // only to the cache folder.
  EXPECT_EQ(imaging::GetMyPixel(canvas::ReadThumbnail(folder + "/cat.THA").get(), 5, 5), 0xFFFF0000u);
}

TEST_F(ClipFolderTest, DamagedAndHostileFilesAreSkippedTheRestListed) {
  const std::vector<uint8_t> good = testenv::ReadFile(folder + "/cat.GLB");
  std::vector<uint8_t> huge = BitmapBytes(2, 2);
  // Bytes 18 to 21 of a bitmap hold its width, lowest byte first, so 00 00 01 00 reads as 65536.
  // The file still has pixels for only 2 x 2, so a reader that believed the header would run far
  // past the data.
  huge[18] = 0x00; huge[19] = 0x00; huge[20] = 0x01; huge[21] = 0x00;  // width 65536
  std::vector<uint8_t> offset = good;
  // Bytes 10 to 13 hold where the pixel data starts. 0x7FFFFFFF is the largest signed 32-bit
  // value, so adding a size to it in that type would overflow.
  offset[10] = 0xFF; offset[11] = 0xFF; offset[12] = 0xFF; offset[13] = 0x7F;  // pixel data past the end
  // Each case fails at a different point: no data, no bitmap signature, half the file, a cut
  // inside the 54 bytes of headers, the two false header fields, and a well-formed picture one
  // pixel wider than the limit.
  struct { const char* name; std::vector<uint8_t> bytes; } cases[] = {
      {"empty.GLB", {}},
      {"text.GLB", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p'}},
      {"truncated.GLB", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"header.GLB", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"huge.GLB", huge},
      {"offset.GLB", offset},
      {"wide.GLB", BitmapBytes(canvas::kMaxClipSide + 1, 1)},
  };
  // Each file is refused when read directly and then stays in the folder, so the listing below
  // meets them all at once.
  for (const auto& c : cases) {
    ASSERT_TRUE(testenv::WriteFile(folder + "/" + c.name, c.bytes));
    EXPECT_FALSE(canvas::ReadClip(folder + "/" + c.name)) << c.name;
  }
  // A directory with a clip's ending must not be listed as a clip.
  ASSERT_TRUE(base::MakeFolders(folder + "/folder.GLB"));
  // A damaged thumbnail beside a good clip is passed over, not trusted.
  ASSERT_TRUE(testenv::WriteFile(folder + "/bear.THA", std::vector<uint8_t>(good.begin(), good.begin() + 60)));
  const std::vector<canvas::ClipEntry> entries = canvas::LoadClipFolder(folder, cache);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "bear.GLB");
  RasterPtr bear = canvas::ReadClip(folder + "/bear.GLB");
  EXPECT_TRUE(SamePixels(entries[0].thumbnail.get(), canvas::MakeThumbnail(bear.get()).get()));
  EXPECT_EQ(entries[1].name, "cat.GLB");

  // Thumbnails must fit 66 x 60 and fill one side.
  struct { int w, h; bool ok; } thumbs[] = {{66, 60, true}, {66, 1, true}, {1, 60, true},
                                            {67, 60, false}, {66, 61, false}, {30, 30, false}};
  // 66 x 1 fills the width and 1 x 60 the height, so both pass. 67 x 60 and 66 x 61 are one pixel
  // too large, and 30 x 30 fits but fills neither side.
  for (const auto& t : thumbs) {
    const std::vector<uint8_t> bytes = BitmapBytes(t.w, t.h);
    EXPECT_EQ(canvas::ReadThumbnailMemory(bytes.data(), bytes.size()) != nullptr, t.ok) << t.w << "x" << t.h;
  }
  EXPECT_FALSE(canvas::ReadThumbnailMemory(nullptr, 0));
  // Magic pages have their own reader, which must refuse the same false width.
  EXPECT_FALSE(canvas::ReadMagicPageMemory(huge.data(), huge.size()));
  EXPECT_TRUE(canvas::LoadClipFolder(folder + "/missing", cache).empty());
}

TEST(MagicPagesTest, BundledPagesPageBySixAndTheLastPageShowsTheLastSix) {
  const std::vector<std::string> files = canvas::MagicFilesIn(canvas::MagicFolder());
  ASSERT_EQ(files.size(), 8u);
  // The start moves on by six but stops at the file count less six, so the last page is full. With
  // 8 files, 0 + 6 is held to 2; with 20, 12 + 6 is held to 14. With 3 files the limit would be
  // negative, so the start stays 0.
  EXPECT_EQ(canvas::NextMagicStart(0, 8), 2);
  // 2 - 6 would be negative, so going back stops at 0.
  EXPECT_EQ(canvas::PreviousMagicStart(2), 0);
  EXPECT_EQ(canvas::NextMagicStart(0, 20), 6);
  EXPECT_EQ(canvas::NextMagicStart(6, 20), 12);
  EXPECT_EQ(canvas::NextMagicStart(12, 20), 14);
  EXPECT_EQ(canvas::NextMagicStart(0, 3), 0);
  // Starting at 2, the six slots take files 2 to 7, the last of the eight.
  const auto page = canvas::LoadMagicPage(files, 2);
  for (const auto& slot : page) {
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->width, 160);
    EXPECT_EQ(slot->height, 120);
  }
  // From 6 only files 6 and 7 remain; a slot with no file behind it stays null.
  const auto last = canvas::LoadMagicPage(files, 6);
  EXPECT_TRUE(last[0] && last[1]);
  EXPECT_FALSE(last[2]);
  EXPECT_TRUE(canvas::MagicFilesIn(testenv::NewTempDir()).empty());
}

}  // namespace
