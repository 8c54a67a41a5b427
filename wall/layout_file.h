// The photo wall's files in the layout folder: "layout.wal" (the placed
// photos, bottom-most first), one ".fft" layered picture and one ".dcx"
// bitmap per photo, "backup.bmp" (the wall's background) and
// "wallpaper.bmp" (the last composed wall).
//
// Names come from the file and become file names in the layout folder, so
// only the wall's own form is accepted: one to four hexadecimal digits and
// ".fft" for a photo, the same with ".dcx" for its image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wall {

constexpr uint16_t kLayoutTag = 4;
constexpr size_t kLayoutHeaderBytes = 4;
constexpr size_t kLayoutRecordBytes = 52;
constexpr size_t kLayoutNameBytes = 20;
constexpr const char* kLayoutFileName = "layout.wal";
constexpr const char* kBackupFileName = "backup.bmp";
constexpr const char* kWallpaperFileName = "wallpaper.bmp";

struct LayoutRecord {
  std::string imageFile;  // the ".dcx" name
  std::string itemName;   // the ".fft" name, the photo's name
  int32_t left = 0;
  int32_t top = 0;
  bool operator==(const LayoutRecord&) const = default;
};

// One to four hexadecimal digits followed by ending (".fft" or ".dcx").
bool IsWallFileName(const std::string& name, const char* ending);
bool IsWallPhotoName(const std::string& name);  // ".fft"
// The image name of a photo: its last four characters replaced by ".dcx".
std::string ImageNameFor(const std::string& photoName);

// The records of a layout file's bytes in file order, read up to what the
// bytes hold (a short last record ends the list). Records whose names are not
// the wall's own form are skipped. Empty for a wrong tag or a short header.
std::vector<LayoutRecord> DecodeLayout(const uint8_t* data, size_t size);
std::vector<uint8_t> EncodeLayout(const std::vector<LayoutRecord>& records);
// "layout.wal" of folder; empty when it is missing or damaged.
std::vector<LayoutRecord> ReadLayout(const std::string& folder);
// Writes "layout.wal" atomically, or deletes it when records is empty.
bool WriteLayout(const std::string& folder, const std::vector<LayoutRecord>& records);

// Deletes the ".dcx" and ".fft" files of every stored name that no photo on
// the wall carries (exact comparison). Only names of the wall's own form are
// ever deleted, and only inside folder.
void RemoveOrphanedFiles(const std::string& folder, const std::vector<LayoutRecord>& stored,
                         const std::vector<std::string>& onWall);

// A photo name of the wall's form for which neither its ".fft" nor its
// ".dcx" exists in folder and which none of taken carries; empty when all
// 65536 are in use.
std::string FreshPhotoName(const std::string& folder, const std::vector<std::string>& taken = {});

}  // namespace wall
