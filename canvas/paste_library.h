// The paste library's files: clip-art ("*.GLB") by category with their
// thumbnail caches (".THA"), and the magic pages (".mgc"). All three are
// the raster library's bitmap files and are treated as outside input: a file
// that does not read as a plausible clip, thumbnail or page is refused, and
// a folder listing simply leaves it out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/raster.h"

namespace canvas {

struct PasteCategory {
  const char* folder;  // below "glib/paste/"
  int captionId;       // string id of its caption
};
constexpr int kPasteCategoryCount = 7;
const std::array<PasteCategory, kPasteCategoryCount>& PasteCategories();

constexpr int kThumbWidth = 66;
constexpr int kThumbHeight = 60;
constexpr int kMaxClipSide = 4096;
constexpr size_t kMaxClipFileBytes = size_t(80) << 20;

// The category's folder in the resource folder, and where its rebuilt
// thumbnails are kept ($XDG_CACHE_HOME/lumenta/glib/paste/<folder>).
// Empty for an index outside the table.
std::string PasteCategoryFolder(int index);
std::string PasteCategoryCacheFolder(int index);

// The "*.GLB" regular files directly in folder (any case of the ending), by name.
std::vector<std::string> ClipFilesIn(const std::string& folder);

// A clip: a bitmap of 1..kMaxClipSide on each side; null otherwise.
imaging::RasterPtr ReadClipMemory(const uint8_t* data, size_t size);
imaging::RasterPtr ReadClip(const std::string& path);
// A thumbnail: a bitmap that fits 66 x 60 and fills it in one direction.
imaging::RasterPtr ReadThumbnailMemory(const uint8_t* data, size_t size);
imaging::RasterPtr ReadThumbnail(const std::string& path);
// A magic page: a bitmap of 1..kMaxClipSide on each side.
imaging::RasterPtr ReadMagicPageMemory(const uint8_t* data, size_t size);
imaging::RasterPtr ReadMagicPage(const std::string& path);

// The thumbnail size of a w x h clip: the largest that fits 66 x 60 with the
// clip's aspect, the shorter side truncated (at least 1).
void ThumbnailSize(int w, int h, int* tw, int* th);
// The clip shrunk smoothly into its thumbnail size; null on failure.
imaging::RasterPtr MakeThumbnail(const imaging::Raster* clip);
// The clip's file name with its last three characters replaced by "THA".
std::string ThumbnailName(const std::string& clipName);

struct ClipEntry {
  std::string name;  // file name in the folder
  std::string path;  // full path of the clip
  std::shared_ptr<const imaging::Raster> thumbnail;  // never null in a listing
};

// The folder's clips with their thumbnails. The thumbnail next to the clip
// is used when it reads and is not older than the clip; otherwise the one in
// cacheFolder when it reads and carries the clip's modification time;
// otherwise it is made from the clip and written to cacheFolder (never next
// to the clip). Clips that cannot be read get no entry.
std::vector<ClipEntry> LoadClipFolder(const std::string& folder, const std::string& cacheFolder);
std::vector<ClipEntry> LoadPasteCategory(int index);

// The magic pages: "*.mgc" regular files of the resource folder's "magic/", by name.
std::string MagicFolder();
std::vector<std::string> MagicFilesIn(const std::string& folder);
// Page starts for n files: previous six (never below 0), and next six (the
// last page shows the last six files).
int PreviousMagicStart(int start);
int NextMagicStart(int start, int n);
// The readable pages among files[start .. start + 6); a slot whose file
// cannot be read stays null.
std::array<imaging::RasterPtr, 6> LoadMagicPage(const std::vector<std::string>& files, int start);

}  // namespace canvas
