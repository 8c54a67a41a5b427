/*
 * Seeds the user's frame folder from the bundled frames through a sibling folder that is renamed
 * only after the whole copy succeeded.
 */
#include "frames/frame_library.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"

namespace frames {

bool CopyBundledFrames(const std::string& bundled, const std::string& userFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(userFolder, ec)) return true;
  if (!fs::is_directory(bundled, ec)) return base::MakeFolders(userFolder);
  const std::string partial = userFolder + ".partial";
  fs::remove_all(partial, ec);
  fs::create_directories(fs::path(partial).parent_path(), ec);
  fs::copy(bundled, partial, fs::copy_options::recursive, ec);
  // The rename comes last because an existing userFolder ends the function at once, so a
  // half-filled one would never be completed.
  if (!ec) fs::rename(partial, userFolder, ec);
  if (ec) {
    fs::remove_all(partial, ec);
    return false;
  }
  return true;
}

bool EnsureUserFrameLibrary() {
  return CopyBundledFrames(base::ResourcePath("frame"), base::FrameFolder());
}

}  // namespace frames
