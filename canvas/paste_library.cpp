/*
 * Lists and reads clips, thumbnails and magic pages, and keeps a cache of thumbnails made from
 * clips. The readers all pass through ReadBitmapBytes, which bounds the file size and the sides,
 * so the memory and file variants accept the same data. LoadClipFolder joins the parts: it lists a
 * folder, looks for a usable thumbnail beside the clip and then in the cache, and otherwise makes
 * one. Failure shows as a null raster, an empty list or a left-out entry.
 */
#include "canvas/paste_library.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/stretch.h"

namespace canvas {

namespace {

bool SidesAllowed(const imaging::Raster* r, int maxW, int maxH) {
  return r && r->width >= 1 && r->height >= 1 && r->width <= maxW && r->height <= maxH;
}

imaging::RasterPtr ReadBitmapBytes(const uint8_t* data, size_t size, int maxW, int maxH) {
  // The byte count is checked before decoding, the sides after it. The raster belongs to r from
  // the start, so one that is refused is freed on return.
  if (!data || size == 0 || size > kMaxClipFileBytes) return nullptr;
  imaging::RasterPtr r(imaging::NU_GetBITMAPMemory(data, size));
  return SidesAllowed(r.get(), maxW, maxH) ? std::move(r) : nullptr;
}

template <typename Reader>
imaging::RasterPtr ReadFileWith(const std::string& path, Reader read) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, kMaxClipFileBytes)) return nullptr;
  return read(bytes.data(), bytes.size());
}

// The regular files directly in folder whose names end in ending, by name.
std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& ending) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives an empty list, the same as one without matching files.
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // The name must be longer than the ending, so a file called just ".glb" is left out.
    if (name.size() <= ending.size() || !base::EndsWithNoCase(name, ending)) continue;
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is listed too.
    if (stat(base::JoinPath(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  closedir(dir);
  // readdir promises no order. The comparison is by bytes, so "B.glb" comes before "a.glb".
  std::sort(names.begin(), names.end());
  return names;
}

bool ModifiedAt(const std::string& path, timespec* t) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *t = st.st_mtim;
  return true;
}

// Seconds decide first and nanoseconds break a tie, so two writes within one second still count as
// different times.
int Compare(const timespec& a, const timespec& b) {
  if (a.tv_sec != b.tv_sec) return a.tv_sec < b.tv_sec ? -1 : 1;
  if (a.tv_nsec != b.tv_nsec) return a.tv_nsec < b.tv_nsec ? -1 : 1;
  return 0;
}

// A thumbnail file that is usable for a clip modified at clipTime: not older
// than the clip (exactly as old when exact).
imaging::RasterPtr FreshThumbnail(const std::string& path, const timespec& clipTime, bool exact) {
  timespec t;
  if (!ModifiedAt(path, &t)) return nullptr;
  const int order = Compare(t, clipTime);
  // For a clip changed at second 100, a thumbnail from second 105 passes when exact is false and
  // fails when it is true.
  if (exact ? order != 0 : order < 0) return nullptr;
  return ReadThumbnail(path);
}

}  // namespace

const std::array<PasteCategory, kPasteCategoryCount>& PasteCategories() {
  static const std::array<PasteCategory, kPasteCategoryCount> table = {{
      {"ANIM", 202},
      {"PLANT", 203},
      {"HUMAN", 271},
      {"HUM_PET", 272},
      {"BUG", 273},
      {"ITEM", 274},
      {"Sea", 275},
  }};
  return table;
}

std::string PasteCategoryFolder(int index) {
  if (index < 0 || index >= kPasteCategoryCount) return {};
  return base::ResourcePath(std::string("glib/paste/") + PasteCategories()[index].folder);
}

std::string PasteCategoryCacheFolder(int index) {
  if (index < 0 || index >= kPasteCategoryCount) return {};
  return base::CacheFolder() + "/glib/paste/" + PasteCategories()[index].folder;
}

std::vector<std::string> ClipFilesIn(const std::string& folder) { return FilesEndingIn(folder, ".glb"); }

imaging::RasterPtr ReadClipMemory(const uint8_t* data, size_t size) {
  return ReadBitmapBytes(data, size, kMaxClipSide, kMaxClipSide);
}

imaging::RasterPtr ReadClip(const std::string& path) { return ReadFileWith(path, ReadClipMemory); }

imaging::RasterPtr ReadThumbnailMemory(const uint8_t* data, size_t size) {
  imaging::RasterPtr r = ReadBitmapBytes(data, size, kThumbWidth, kThumbHeight);
  // Refused when neither side is full: 66 x 40 and 40 x 60 pass, 50 x 40 does not. Larger sides
  // were already turned away above.
  if (r && r->width != kThumbWidth && r->height != kThumbHeight) return nullptr;
  return r;
}

imaging::RasterPtr ReadThumbnail(const std::string& path) {
  return ReadFileWith(path, ReadThumbnailMemory);
}

imaging::RasterPtr ReadMagicPageMemory(const uint8_t* data, size_t size) {
  return ReadBitmapBytes(data, size, kMaxClipSide, kMaxClipSide);
}

imaging::RasterPtr ReadMagicPage(const std::string& path) {
  return ReadFileWith(path, ReadMagicPageMemory);
}

void ThumbnailSize(int w, int h, int* tw, int* th) {
  base::Size size{kThumbWidth, kThumbHeight};
  // A 200 x 100 clip becomes 66 x 33. For 1000 x 10 the height would be 0.66, which truncates to 0
  // and is then raised to 1 so that the thumbnail is never empty.
  base::FitSize(&size, size, {w, h});
  *tw = std::max(1, size.width);
  *th = std::max(1, size.height);
}

imaging::RasterPtr MakeThumbnail(const imaging::Raster* clip) {
  if (!SidesAllowed(clip, kMaxClipSide, kMaxClipSide)) return nullptr;
  int w = 0, h = 0;
  ThumbnailSize(clip->width, clip->height, &w, &h);
  return imaging::RasterPtr(imaging::BlockOrgStretch(clip, w, h));
}

std::string ThumbnailName(const std::string& clipName) {
  // The dot stays: "cat.GLB" gives "cat.THA". A name shorter than three characters gives plain
  // "THA".
  return clipName.substr(0, clipName.size() < 3 ? 0 : clipName.size() - 3) + "THA";
}

std::vector<ClipEntry> LoadClipFolder(const std::string& folder, const std::string& cacheFolder) {
  std::vector<ClipEntry> entries;
  for (const std::string& name : ClipFilesIn(folder)) {
    const std::string path = base::JoinPath(folder, name);
    timespec clipTime;
    // The clip may have vanished since the folder was listed; it is then skipped.
    if (!ModifiedAt(path, &clipTime)) continue;
    const std::string thumbName = ThumbnailName(name);
    const std::string cached = base::JoinPath(cacheFolder, thumbName);
    imaging::RasterPtr thumb = FreshThumbnail(base::JoinPath(folder, thumbName), clipTime, false);
    // An exact match also catches a clip replaced by an older file, which a "not older" test would
    // miss.
    if (!thumb) thumb = FreshThumbnail(cached, clipTime, true);
    if (!thumb) {
      imaging::RasterPtr clip = ReadClip(path);
      // The full clip is decoded just when neither stored thumbnail will do.
      if (!clip) continue;
      thumb = MakeThumbnail(clip.get());
      if (!thumb) continue;
      // The cache carries the clip's time, so any change of the clip shows.
      const timespec times[2] = {{0, UTIME_OMIT}, clipTime};
      // A failed write does not matter to the listing, which uses the thumbnail in memory. If
      // setting the time fails, the cached file does not match the clip next time and is made
      // again.
      if (base::MakeFolders(cacheFolder) && imaging::NU_PutBITMAPFile(cached.c_str(), thumb.get()))
        utimensat(AT_FDCWD, cached.c_str(), times, 0);
    }
    // The thumbnail cannot be null here; ownership passes from thumb to the shared pointer.
    entries.push_back({name, path, std::shared_ptr<const imaging::Raster>(std::move(thumb))});
  }
  return entries;
}

std::vector<ClipEntry> LoadPasteCategory(int index) {
  if (index < 0 || index >= kPasteCategoryCount) return {};
  return LoadClipFolder(PasteCategoryFolder(index), PasteCategoryCacheFolder(index));
}

std::string MagicFolder() { return base::ResourcePath("magic"); }

std::vector<std::string> MagicFilesIn(const std::string& folder) {
  std::vector<std::string> paths;
  for (const std::string& name : FilesEndingIn(folder, ".mgc")) paths.push_back(base::JoinPath(folder, name));
  return paths;
}

int PreviousMagicStart(int start) { return std::max(0, start - 6); }

// With 20 files the starts run 0, 6, 12, 14, so the last page shows 14 to 19 and stays full. Going
// back from there gives 8, 2, 0. With fewer than six files the start stays 0.
int NextMagicStart(int start, int n) { return start + 12 < n ? start + 6 : std::max(0, n - 6); }

std::array<imaging::RasterPtr, 6> LoadMagicPage(const std::vector<std::string>& files, int start) {
  std::array<imaging::RasterPtr, 6> slots;
  // start is tested for being negative before the cast, which would turn it into a huge index.
  // Slots past the end of the list stay null.
  for (int i = 0; i < 6 && start >= 0 && size_t(start) + i < files.size(); ++i)
    slots[i] = ReadMagicPage(files[size_t(start) + i]);
  return slots;
}

}  // namespace canvas
