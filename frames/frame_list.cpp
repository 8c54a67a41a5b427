/*
 * Finds the frame files of category nodes, pairs them with cached previews, and renames a frame
 * into another category. Both list functions collect through appendOwn, which takes the sorted
 * paths from FrameFilesIn and asks PreviewCache::Get for each. The cache compares size and
 * modification time on every call, so a changed file is decoded again.
 */
#include "frames/frame_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "base/paths.h"
#include "frames/frame_file.h"

namespace frames {
namespace {

void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

// The real path of an existing file or folder; empty when it cannot be resolved.
std::string realPath(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::canonical(path, ec);
  return ec ? std::string() : p.string();
}

bool inside(const std::string& folder, const std::string& path) {
  // The added slash stops a sibling with the same beginning: "/f/x" is inside "/f", "/fx" is not.
  // An empty path, meaning realPath failed, counts as outside.
  return !folder.empty() && !path.empty() &&
         (path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0);
}

void appendOwn(const CategoryNode& node, PreviewCache& cache, std::vector<FrameEntry>* out) {
  for (const std::string& path : FrameFilesIn(node.path))
    if (SharedRaster p = cache.Get(path)) out->push_back({path, std::move(p)});
}

}  // namespace

SharedRaster PreviewCache::Get(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    entries_.erase(path);
    return nullptr;
  }
  const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // A new entry starts with size -1, which matches no file, so the first call decodes.
  Entry& e = entries_[path];
  if (e.size != st.st_size || e.mtime != mtime) {
    e.size = st.st_size;
    e.mtime = mtime;
    e.preview = SharedRaster(ReadFramePreview(path).release(), imaging::RasterDeleter{});
  }
  return e.preview;
}

PreviewCache& SessionPreviews() {
  static PreviewCache cache;
  return cache;
}

std::vector<std::string> FrameFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= 4 || !base::EndsWithNoCase(name, ".sfm")) continue;
    struct stat st;
    // stat follows links, so a link to a regular file is listed, though MoveFrameToCategory, using
    // lstat, refuses to move it.
    if (stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (std::string& n : names) n = folder + "/" + n;
  return names;
}

std::vector<FrameEntry> ListOwnFrames(const CategoryNode& node, PreviewCache& cache) {
  std::vector<FrameEntry> out;
  appendOwn(node, cache, &out);
  return out;
}

std::vector<FrameEntry> ListFrames(const CategoryNode& node, PreviewCache& cache) {
  std::vector<FrameEntry> out;
  for (const CategoryNode* n : DepthFirst(node)) appendOwn(*n, cache, &out);
  return out;
}

bool MoveFrameToCategory(const std::string& frameFolder, const CategoryNode& destination,
                         const std::string& framePath, std::string* error) {
  // Links are resolved first, so the checks compare real locations.
  const std::string root = realPath(frameFolder);
  const std::string source = realPath(framePath);
  const std::string folder = realPath(destination.path);
  struct stat st;
  if (!inside(root, source) || !inside(root, folder))
    return fail(error, "outside the frame folder"), false;
  if (lstat(framePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return fail(error, "not a frame file"), false;
  std::string from, name;
  base::SplitPath(framePath, &from, &name);
  const std::string target = folder + "/" + name;
  // RENAME_NOREPLACE checks and renames in one step, so a file created meanwhile is not
  // overwritten. Moving a frame into its current folder also ends in EEXIST.
  if (renameat2(AT_FDCWD, framePath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
    return fail(error, errno == EEXIST ? "a frame of that name is already there" : "cannot move"), false;
  return true;
}

}  // namespace frames
