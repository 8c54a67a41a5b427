// A regular file opened for reading by offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace frames {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool ok() const { return fd_ >= 0; }  // opened, and a regular file
  uint64_t size() const { return size_; }
  // Exactly size bytes at offset; false on a short read.
  bool ReadAt(void* buf, size_t size, uint64_t offset) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace frames
