/*
 * Replaces a file in one step: data goes to a temporary file beside the target, which is renamed
 * over it after a successful flush, sync and close. An AtomicFile is constructed, written and then
 * committed; its destructor discards whatever was not committed. WriteFileAtomic wraps that
 * sequence, while ReadWholeFile is an independent, size-limited reader.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/paths.h"

namespace base {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  std::string folder, name;
  SplitPath(target_, &folder, &name);
  // The temporary shares the target's folder because rename cannot cross file systems. mkstemp
  // fills in the X's in place, so temp_ then holds the real name.
  temp_ = JoinPath(folder.empty() ? std::string(".") : folder, "." + name + ".XXXXXX");
  int fd = mkstemp(temp_.data());
  if (fd < 0) {
    temp_.clear();
    return;
  }
  // Keep the mode a new file would get, or the mode of the file replaced.
  struct stat st;
  mode_t mode = 0644;
  if (stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
  fchmod(fd, mode);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const void* data, size_t size) {
  if (!ok()) return false;
  // A short write sets failed_, which nothing here clears, so later writes also return false.
  if (size && fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool AtomicFile::Commit() {
  if (!ok()) {
    Discard();
    return false;
  }
  bool good = fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  // fclose comes first in the expression so that it runs even after a failed flush. The stream is
  // gone either way, hence the null that keeps Discard from closing it again.
  good = (fclose(file_) == 0) && good;
  file_ = nullptr;
  if (good && rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    return true;
  }
  unlink(temp_.c_str());
  temp_.clear();
  return false;
}

void AtomicFile::Discard() {
  if (file_) {
    fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  AtomicFile f(path);
  return f.Write(data, size) && f.Commit();
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, size_t maxBytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > maxBytes) {
    close(fd);
    return false;
  }
  bytes->resize(size_t(st.st_size));
  size_t got = 0;
  while (got < bytes->size()) {
    ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  // Trims the buffer if the file shrank after fstat.
  bytes->resize(got);
  return true;
}

}  // namespace base
