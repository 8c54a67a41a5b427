// The recent-file list "MRUSYS.DAT" in ConfigFolder(): up to six records of
// 520 bytes, no header: a folder (260 bytes, NUL-terminated) and a file name
// (260 bytes, NUL-terminated). Paths are GBK in the file and UTF-8 in the
// list; stored bytes that are not GBK are kept as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace base {

constexpr size_t kRecentRecordBytes = 520;
constexpr size_t kRecentFieldBytes = 260;
constexpr size_t kMaxRecentFiles = 6;
constexpr int kRecentFirstCommand = 9000;

struct RecentFile {
  std::string folder;
  std::string name;
};

// Whole records of the block, at most six; a trailing partial record is ignored.
std::vector<RecentFile> ParseRecentFiles(const uint8_t* data, size_t size);
// Records for the list; entries whose stored folder or name does not fit a
// field (259 bytes and a NUL) are left out.
std::vector<uint8_t> EncodeRecentFiles(const std::vector<RecentFile>& files);

std::string RecentFilesPath();
// The process-wide list.
std::vector<RecentFile>& RecentFiles();
void LoadRecentFiles();   // a missing or unreadable file gives an empty list
bool SaveRecentFiles();   // replaces the file with the current list
// Folder and name joined with one '/'.
std::string RecentFilePath(const RecentFile& file);
// Removes entry index; later entries move up. False when out of range.
bool RemoveRecentFile(size_t index);

struct RecentMenuEntry {
  std::string text;
  int command;  // 9000 + record index
};
// The File menu entries: one per record with a non-empty name, "N. " and
// the folder and name, or only the name when the folder is the working
// folder (compared without regard to case); a long text keeps its first 8
// characters, then ".../" and the name.
std::vector<RecentMenuEntry> RecentMenuEntries(const std::vector<RecentFile>& files,
                                               const std::string& workingDir);

}  // namespace base
