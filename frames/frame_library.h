// The user's frame library: on the first run the bundled frames of the
// resource folder are copied into the user's frame folder, so installed
// packages and moved frames stay the user's own.
#pragma once

#include <string>

namespace frames {

// Copies bundled (a folder tree) into userFolder when userFolder does not
// exist yet; true when the user folder exists afterwards. A failed copy
// removes the partial folder so the next start tries again.
bool CopyBundledFrames(const std::string& bundled, const std::string& userFolder);
// The resource folder's "frame" into base::FrameFolder().
bool EnsureUserFrameLibrary();

}  // namespace frames
