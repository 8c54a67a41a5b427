/*
 * Works out the program's folders from environment variables, with defaults under the home folder,
 * and offers the path, folder and size helpers built around them. The config, data and cache
 * getters create their folder on each call and return its path even if that fails.
 * PrivateTempFolder alone keeps state, the folder it made earlier, under a mutex.
 */
#include "base/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace base {

// A variable that is set but empty counts as unset.
static std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

static std::string homeFolder() { return envOr("HOME", "/tmp"); }

std::string ProgramFolder() {
  std::string share = envOr("LUMENTA_SHARE_DIR", "");
  if (!share.empty()) return share;
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return std::string();
  // readlink adds no terminator; the size passed above leaves one byte for it.
  exe[n] = 0;
  std::string folder, name;
  SplitPath(exe, &folder, &name);
  std::string parent, binName;
  // The second split drops the executable's own folder: /opt/app/bin/lumenta gives /opt/app, hence
  // /opt/app/share/lumenta.
  SplitPath(folder, &parent, &binName);
  return parent + "/share/lumenta";
}

std::string ResourcePath(const std::string& relative) {
  std::string rel = relative;
  for (char& c : rel)
    if (c == '\\') c = '/';
  return JoinPath(ProgramFolder(), rel);
}

std::string ConfigFolder() {
  std::string f = envOr("XDG_CONFIG_HOME", homeFolder() + "/.config") + "/lumenta";
  MakeFolders(f);
  return f;
}

std::string DataFolder() {
  std::string f = envOr("XDG_DATA_HOME", homeFolder() + "/.local/share") + "/lumenta";
  MakeFolders(f);
  return f;
}

std::string CacheFolder() {
  std::string f = envOr("XDG_CACHE_HOME", homeFolder() + "/.cache") + "/lumenta";
  MakeFolders(f);
  return f;
}

std::string FrameFolder() { return DataFolder() + "/frame"; }
std::string LayoutFolder() { return DataFolder() + "/layout"; }
std::string TempFolder() { return envOr("TMPDIR", "/tmp"); }

static bool privateFolderUsable(const std::string& f) {
  struct stat st;
  // lstat, so a symbolic link fails the folder test. The folder must also belong to this user and
  // give group and others no permission bits.
  if (lstat(f.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::string PrivateTempFolder() {
  static std::mutex lock;
  static std::string made;
  std::lock_guard<std::mutex> guard(lock);
  std::string runtime = envOr("XDG_RUNTIME_DIR", "");
  if (!runtime.empty()) {
    std::string f = runtime + "/lumenta";
    // An existing folder is accepted too, but only after the same check of type, owner and mode.
    if (mkdir(f.c_str(), 0700) == 0 || errno == EEXIST)
      if (privateFolderUsable(f)) return f;
  }
  // Checked again on each call, because the folder may have been deleted or changed since it was
  // made.
  if (!made.empty() && privateFolderUsable(made)) return made;
  std::string templ = TempFolder() + "/lumenta-XXXXXX";
  if (!mkdtemp(templ.data())) return std::string();
  made = templ;
  return made;
}

std::string TempFileName(const std::string& prefix) {
  std::string templ = TempFolder() + "/" + prefix + "XXXXXX";
  // mkstemp fills in the X's and creates the file, which stays behind to reserve the name;
  // removing it is up to the caller.
  int fd = mkstemp(templ.data());
  if (fd < 0) return std::string();
  close(fd);
  return templ;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string parent, name;
  SplitPath(path, &parent, &name);
  // The result is not needed: if the parent is missing, the mkdir below fails.
  if (!parent.empty() && parent != path) MakeFolders(parent);
  // EEXIST is no failure, since another process may create the folder after the first stat; the
  // last stat decides.
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    if (folder) folder->clear();
    if (name) *name = path;
    return;
  }
  if (folder) *folder = path.substr(0, slash);
  if (name) *name = path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Bytes outside A to Z are kept, so UTF-8 text stays valid.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool EndsWithNoCase(const std::string& path, const std::string& ending) {
  if (path.size() < ending.size()) return false;
  return Lower(path.substr(path.size() - ending.size())) == ending;
}

void FitSize(Size* size, Size limit, Size aspect) {
  if (!size) return;
  if (size->width > limit.width) size->width = limit.width;
  if (size->height > limit.height) size->height = limit.height;
  if (aspect.width <= 0 || aspect.height <= 0) return;
  // At most one side shrinks. With aspect 4:3, 400 x 400 becomes 400 x 300, because 400 < 533; 400
  // x 100 becomes 133 x 100. The 64-bit products cannot overflow.
  if (int64_t(size->width) < int64_t(size->height) * aspect.width / aspect.height)
    size->height = static_cast<int>(int64_t(size->width) * aspect.height / aspect.width);
  else if (int64_t(size->height) < int64_t(size->width) * aspect.height / aspect.width)
    size->width = static_cast<int>(int64_t(size->height) * aspect.width / aspect.height);
}

}  // namespace base
