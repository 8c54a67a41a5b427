/*
 * Keeps the recent-file list, stores it as fixed-size records and turns it into menu entries. A
 * record holds the folder and then the name, each zero-padded and in GBK, while the list in memory
 * is UTF-8. LoadRecentFiles and SaveRecentFiles move the shared list from RecentFiles() through
 * ParseRecentFiles and EncodeRecentFiles. List order matters, as menu numbers and command ids come
 * from the position.
 */
#include "base/recent_files.h"

#include <cstring>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/paths.h"

namespace base {

namespace {

// A stored field in UTF-8; bytes that are not GBK stay as they are, so that
// they are written back unchanged.
std::string field(const uint8_t* p) {
  const void* nul = std::memchr(p, 0, kRecentFieldBytes);
  // A field without a terminator is taken at its full width.
  size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : kRecentFieldBytes;
  std::string stored(reinterpret_cast<const char*>(p), n), utf8;
  return GbkToUtf8(stored, &utf8) ? utf8 : stored;
}

// The stored (GBK) form of a field.
std::string stored(const std::string& utf8) {
  std::string gbk;
  return Utf8ToGbk(utf8, &gbk) ? gbk : utf8;
}

// The strict comparison leaves room for a terminating zero; a zero inside the text would cut the
// field when it is read back.
bool fits(const std::string& s) {
  return s.size() < kRecentFieldBytes && s.find('\0') == std::string::npos;
}

// Number of UTF-8 characters, and the byte length of the first count of them.
size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string utf8Prefix(const std::string& s, size_t count) {
  size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops only at the first byte of a character, so the cut never splits one.
      if (chars == count) break;
      ++chars;
    }
  }
  return s.substr(0, i);
}

bool sameFolder(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::string withSlash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

std::vector<RecentFile> ParseRecentFiles(const uint8_t* data, size_t size) {
  std::vector<RecentFile> files;
  // An incomplete record at the end is ignored, as are records beyond the maximum.
  for (size_t at = 0; at + kRecentRecordBytes <= size && files.size() < kMaxRecentFiles;
       at += kRecentRecordBytes)
    files.push_back(RecentFile{field(data + at), field(data + at + kRecentFieldBytes)});
  return files;
}

std::vector<uint8_t> EncodeRecentFiles(const std::vector<RecentFile>& files) {
  std::vector<uint8_t> out;
  for (const RecentFile& f : files) {
    if (out.size() >= kMaxRecentFiles * kRecentRecordBytes) break;
    const std::string folder = stored(f.folder), name = stored(f.name);
    // A skipped entry uses no slot, because the limit above counts the bytes written.
    if (!fits(folder) || !fits(name)) continue;
    size_t at = out.size();
    // The zero fill supplies the padding and terminators that field() looks for.
    out.resize(at + kRecentRecordBytes, 0);
    std::memcpy(out.data() + at, folder.data(), folder.size());
    std::memcpy(out.data() + at + kRecentFieldBytes, name.data(), name.size());
  }
  return out;
}

std::string RecentFilesPath() { return ConfigFolder() + "/MRUSYS.DAT"; }

std::vector<RecentFile>& RecentFiles() {
  static std::vector<RecentFile> files;
  return files;
}

void LoadRecentFiles() {
  std::vector<uint8_t> bytes;
  // Cleared first, so an unreadable or oversized file leaves an empty list.
  RecentFiles().clear();
  if (ReadWholeFile(RecentFilesPath(), &bytes, kMaxRecentFiles * kRecentRecordBytes * 64))
    RecentFiles() = ParseRecentFiles(bytes.data(), bytes.size());
}

bool SaveRecentFiles() { return WriteFileAtomic(RecentFilesPath(), EncodeRecentFiles(RecentFiles())); }

std::string RecentFilePath(const RecentFile& file) { return withSlash(file.folder) + file.name; }

bool RemoveRecentFile(size_t index) {
  std::vector<RecentFile>& files = RecentFiles();
  if (index >= files.size()) return false;
  files.erase(files.begin() + static_cast<long>(index));
  return true;
}

std::vector<RecentMenuEntry> RecentMenuEntries(const std::vector<RecentFile>& files,
                                               const std::string& workingDir) {
  std::vector<RecentMenuEntry> entries;
  for (size_t i = 0; i < files.size(); ++i) {
    const RecentFile& f = files[i];
    // Skipped entries still count: if the second of three has no name, the menu shows 1 and 3, and
    // 3 keeps the command offset 2.
    if (f.name.empty()) continue;
    std::string text = std::to_string(i + 1) + ". ";
    if (sameFolder(f.folder, workingDir)) {
      text += f.name;
    } else {
      text += withSlash(f.folder) + f.name;
      // The 21 includes the number. "1. /data/photos/cat.png" has 23 characters and becomes "1.
      // /data.../cat.png"; the name itself is never shortened.
      if (utf8Length(text) >= 21) text = utf8Prefix(text, 8) + ".../" + f.name;
    }
    entries.push_back(RecentMenuEntry{text, kRecentFirstCommand + static_cast<int>(i)});
  }
  return entries;
}

}  // namespace base
