/*
 * Finds the frame to start with and keeps its path for the whole process. LoadPreviousFrame fills
 * the value behind PreviousFrame, and SavePreviousFrame writes whatever path it is given without
 * touching that value.
 */
#include "shell/previous_frame.h"

#include "base/paths.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/strings.h"

namespace shell {

namespace {
constexpr int kDefaultFrameString = 1052;
constexpr size_t kPreviousSize = 260;  // paths here run longer than 79 bytes
}  // namespace

std::string& PreviousFrame() {
  static std::string path;
  return path;
}

std::string LoadPreviousFrame() {
  std::string path = base::StateFile().GetString(base::keys::kPreviousFrameSection,
                                                 base::keys::kPrevious, "", kPreviousSize);
  if (path.empty() || !base::FileExists(path)) {
    // The bundled frames live in the user's frame folder once copied there.
    std::string relative = base::LoadString(kDefaultFrameString);
    // The prefix test and the path joining below need forward slashes.
    for (char& c : relative)
      if (c == '\\') c = '/';
    const std::string prefix = "frame/";
    // Only a leading "frame/" is replaced: "frame/x" becomes x inside the user's frame folder.
    // Other names skip that folder.
    std::string inUserFolder = relative.rfind(prefix, 0) == 0
                                   ? base::JoinPath(base::FrameFolder(), relative.substr(prefix.size()))
                                   : std::string();
    // The user's copy wins when it exists; the resource path is the last resort and is returned
    // without an existence check.
    path = !inUserFolder.empty() && base::FileExists(inUserFolder) ? inUserFolder
                                                                    : base::ResourcePath(relative);
  }
  PreviousFrame() = path;
  return path;
}

bool SavePreviousFrame(const std::string& path) {
  return base::StateFile().PutString(base::keys::kPreviousFrameSection, base::keys::kPrevious,
                                     path);
}

}  // namespace shell
