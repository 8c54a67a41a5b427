// The frames a category yields, with their previews, and moving a frame into
// another category. Previews are decoded once per session and kept in a
// cache keyed by the file's path, size and modification time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frames/category_tree.h"
#include "imaging/raster.h"

namespace frames {

using SharedRaster = std::shared_ptr<const imaging::Raster>;

struct FrameEntry {
  std::string path;     // the frame file
  SharedRaster preview;  // never null in a list
};

class PreviewCache {
 public:
  // The preview of the frame file, decoded on first use; null when the file
  // is no frame file or has no readable preview (remembered too).
  SharedRaster Get(const std::string& path);
  void Forget(const std::string& path) { entries_.erase(path); }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    long long size = -1;
    long long mtime = -1;
    SharedRaster preview;
  };
  std::unordered_map<std::string, Entry> entries_;
};

// The process-wide cache the catalogue and the gallery share.
PreviewCache& SessionPreviews();

// The ".sfm" files (any case of the ending) directly in folder, by name.
std::vector<std::string> FrameFilesIn(const std::string& folder);
// The node's own frames, then those of its descendants depth first; frames
// without a readable preview are left out.
std::vector<FrameEntry> ListFrames(const CategoryNode& node, PreviewCache& cache);
// Only the node's own frames.
std::vector<FrameEntry> ListOwnFrames(const CategoryNode& node, PreviewCache& cache);

// Moves the frame file into the category's folder under its own name, by a
// rename that never replaces a file. Refused (false, with the reason) when
// either the frame or the destination lies outside frameFolder, the frame
// is no regular file, or a file of that name is already there.
bool MoveFrameToCategory(const std::string& frameFolder, const CategoryNode& destination,
                         const std::string& framePath, std::string* error = nullptr);

}  // namespace frames
