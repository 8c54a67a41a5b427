// Frame packages (".sfd"): a 12-byte header (u16 header size 12, u16 magic
// 17988 "DF", 4 zero bytes, u32 categoryLength < 260), the category string
// (GBK, backslashes, no terminating zero: "\浪漫风格", "\a\b", or empty for
// the top of the frame folder) and the complete frame file, unchanged.
//
// Installing is confined to the frame folder: the category may name only
// existing folders inside it (no "." or "..", no empty names, no drive
// letters or colons, no control characters, valid GBK, and no symbolic link
// that leads outside), and the frame's name comes from the package's own
// file name with ".sfd" replaced by ".sfm". The frame must be a readable
// frame file (header and both images) before anything is written; it is
// written to a temporary file beside its destination and renamed into place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace frames {

constexpr uint16_t kPackageHeaderSize = 12;
constexpr uint16_t kPackageMagic = 17988;  // bytes 'D' 'F'
constexpr uint32_t kMaxCategoryLength = 259;

struct FramePackage {
  std::string category;  // as stored: GBK with backslashes
  uint64_t frameOffset = 0;
  uint64_t frameLength = 0;
};

// A package held in memory (size is the whole file).
bool ParseFramePackage(const uint8_t* data, size_t size, FramePackage* package);
// Header and category of a package on disk.
bool ReadFramePackage(const std::string& path, FramePackage* package);

// The folders named by a stored category, in UTF-8; false with a reason when
// the category is not allowed.
bool CategoryFolders(const std::string& gbkCategory, std::vector<std::string>* folders,
                     std::string* error);
// The stored form of a UTF-8 category ('/' and '\' both separate folders).
bool EncodeCategory(const std::string& utf8Category, std::string* gbkCategory,
                    std::string* error);
// "hearts.sfd" -> "hearts.sfm" for the package's file name (folder ignored).
bool FrameNameForPackage(const std::string& packagePath, std::string* frameName,
                         std::string* error);

// The frame folder: the user's "frame" folder (no trailing slash).
std::string FrameFolderPath();

// Wraps a frame file into a package; false, and no package written, when the
// source is no frame file or the category is not allowed.
bool WriteFramePackage(const std::string& framePath, const std::string& packagePath,
                       const std::string& category);
// Where a package would install, checked against the folders on disk.
bool PlanFrameInstall(const std::string& packagePath, const std::string& frameFolder,
                      std::string* destination, std::string* error);
// Installs into frameFolder (FrameFolderPath() when empty). On success the
// frame file's path goes to installedPath; on failure nothing is written and
// error says why.
bool InstallFramePackage(const std::string& packagePath, std::string* installedPath = nullptr,
                         const std::string& frameFolder = std::string(),
                         std::string* error = nullptr);

}  // namespace frames
