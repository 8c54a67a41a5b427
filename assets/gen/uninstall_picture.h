// The uninstaller's pictures: its window picture (270 x 180, the question
// beside a framed photo, room for the two buttons at the bottom right) and
// its two window icons. They are compiled into the uninstaller, which reads
// no file of the installation.
#pragma once

#include <string>

namespace assets {

inline constexpr int kUninstallWidth = 270;
inline constexpr int kUninstallHeight = 180;

// Writes uninstall.png, icon16.png and icon48.png into folder.
bool WriteUninstallerPictures(const std::string& folder);

}  // namespace assets
