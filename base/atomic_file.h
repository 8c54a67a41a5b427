// Atomic replacement of files: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target, so a crash or
// a full disk never destroys the previous good file.
//
// A temporary is named ".~lm" + 8 hex digits of its target's name + "." + 6
// random characters (short, so that a target name near the file-name limit
// can be saved) and is locked while its writer lives. Temporaries whose
// writer died (killed midway) are removed on the next save of the same
// target, and by RemoveStaleTemporaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace base {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();  // discards the temporary file unless Commit succeeded
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr && !failed_; }
  FILE* file() { return file_; }  // for writers that want a stdio stream
  bool Write(const void* data, size_t size);
  // Flushes, fsyncs and renames over the target; false (and nothing changed)
  // on any error seen before or during.
  bool Commit();
  void Discard();

 private:
  std::string target_;
  std::string temp_;
  FILE* file_ = nullptr;
  int lock_ = -1;  // holds the temporary's lock until it is renamed or removed
  bool failed_ = false;
};

// Removes the temporaries in folder (and its subfolders when recursive)
// whose writers are gone; returns how many.
int RemoveStaleTemporaries(const std::string& folder, bool recursive = false);

bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
// Whole file into bytes; false when it cannot be read or exceeds maxBytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes,
                   size_t maxBytes = size_t(1) << 31);

}  // namespace base
