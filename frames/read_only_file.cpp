/*
 * Opens a regular file and reads exact byte ranges from it; a failed open leaves the descriptor
 * negative, which ReadAt and the destructor both test.
 */
#include "frames/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace frames {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0) return;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return;
  }
  fd_ = fd;
  size_ = uint64_t(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) close(fd_);
}

bool ReadOnlyFile::ReadAt(void* buf, size_t size, uint64_t offset) const {
  if (fd_ < 0) return false;
  uint8_t* p = static_cast<uint8_t*>(buf);
  size_t got = 0;
  while (got < size) {
    ssize_t n = pread(fd_, p + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the request was filled, which fails like a read error.
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

}  // namespace frames
