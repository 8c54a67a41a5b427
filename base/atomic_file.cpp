/*
 * Replaces files by writing a temporary beside the target and renaming it over the target, and
 * reads whole files into memory. The AtomicFile constructor clears dead temporaries of its target,
 * then creates and locks a new one and opens a stream on it. Write fills the stream; Commit
 * flushes it and renames. Discard releases whatever is still held, and both Commit and the
 * destructor end in it. The file lock tells a temporary in use from one left behind.
 */
#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/paths.h"

namespace base {

namespace {

constexpr char kTempPrefix[] = ".~lm";
// Prefix, hash, dot and mkostemp's random part: 19 characters, which puts the dot at index 12.
constexpr size_t kTempNameLength = 4 + 8 + 1 + 6;

// ".~lm" and 8 hex digits of the target's name (FNV-1a), then the dot.
std::string tempStem(const std::string& name) {
  // Only the name is hashed, so each save of one target gets the same 13-character stem and can
  // find what earlier saves left.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  char stem[16];
  std::snprintf(stem, sizeof stem, "%s%08x.", kTempPrefix, h);
  return stem;
}

bool isTemporaryName(const char* name) {
  return std::strlen(name) == kTempNameLength && std::strncmp(name, kTempPrefix, 4) == 0 &&
         name[12] == '.';
}

// Removes the file when no living writer holds its lock.
bool removeIfStale(const std::string& path) {
  // flock belongs to the open file, so this fresh open conflicts with a writer's lock even inside
  // one process. LOCK_NB makes a busy temporary fail at once instead of waiting.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  bool removed = false;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
    removed = unlink(path.c_str()) == 0;
  close(fd);
  return removed;
}

// The stale temporaries of one target, left by writers that were killed.
void removeStaleOf(const std::string& folder, const std::string& stem) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d))
    if (isTemporaryName(e->d_name) && std::strncmp(e->d_name, stem.c_str(), stem.size()) == 0)
      removeIfStale(JoinPath(folder, e->d_name));
  closedir(d);
}

}  // namespace

int RemoveStaleTemporaries(const std::string& folder, bool recursive) {
  DIR* d = opendir(folder.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d)) {
    const std::string path = JoinPath(folder, e->d_name);
    if (isTemporaryName(e->d_name)) {
      removed += removeIfStale(path) ? 1 : 0;
    } else if (recursive && std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      struct stat st;
      // lstat keeps symbolic links to folders out of the recursion, so a link to a parent cannot
      // cause an endless descent.
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        removed += RemoveStaleTemporaries(path, true);
    }
  }
  closedir(d);
  return removed;
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  std::string folder, name;
  SplitPath(target_, &folder, &name);
  const std::string dir = folder.empty() ? std::string(".") : folder;
  const std::string stem = tempStem(name);
  removeStaleOf(dir, stem);
  temp_ = JoinPath(dir, stem + "XXXXXX");
  int fd = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd < 0) {
    temp_.clear();
    return;
  }
  // The lock lives on a second descriptor, so it still holds after the
  // stream is closed and until the rename.
  flock(fd, LOCK_EX);
  // Duplicated descriptors share one lock, which lasts until the last of them is closed.
  lock_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  // Keep the mode a new file would get, or the mode of the file replaced.
  struct stat st;
  mode_t mode = 0644;
  if (stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
  fchmod(fd, mode);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    Discard();
  }
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const void* data, size_t size) {
  if (!ok()) return false;
  // A failure sticks: after one short write, ok() stays false and Commit refuses to rename.
  if (size && fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool AtomicFile::Commit() {
  if (!ok()) {
    Discard();
    return false;
  }
  // fflush hands stdio's buffer to the kernel and fsync sends it to disk; both must come before
  // the rename, or the target could name incomplete data.
  bool good = fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  // fclose stands on the left so that it runs even after a failed flush.
  good = (fclose(file_) == 0) && good;
  file_ = nullptr;
  if (good && rename(temp_.c_str(), target_.c_str()) == 0) {
    // The rename used up this name; clearing it keeps Discard from unlinking it.
    temp_.clear();
    Discard();  // lets go of the lock
    return true;
  }
  Discard();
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
  if (lock_ >= 0) {
    close(lock_);
    lock_ = -1;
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
    // A signal may interrupt the read before data arrives; that is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  bytes->resize(got);
  return true;
}

}  // namespace base
