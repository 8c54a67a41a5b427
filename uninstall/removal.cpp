/*
 * Undoes an installation from its own manifest. The text is parsed whole before anything is
 * deleted; then the files go, then the manifest, then the emptied folders. Components reduces a
 * line to names below the prefix and OpenParent walks those names from the prefix descriptor, so
 * deletion acts on an open folder rather than on a path string. Outcomes collect in one Report,
 * and a refused line does not stop the rest. Separate helpers derive the prefix from the
 * executable's path, ask dpkg about ownership and refresh the desktop databases.
 */
#include "uninstall/removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace uninstall {

namespace {

constexpr const char* kHeader = "# Lumenta install manifest";
constexpr const char* kEnd = "# end";
// Largest manifest accepted, 64 x 1,048,576 = 67,108,864 bytes; a longer one counts as damaged.
constexpr size_t kMaxManifest = 64u << 20;
// Each level of Sweep keeps a descriptor open, so this bounds descriptors as well as recursion.
// Levels 0 to 64 are swept; a deeper folder stays and keeps its ancestors from being empty.
constexpr int kMaxDepth = 64;

// An open folder descriptor, closed on scope exit.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int OpenFolderAt(int dir, const std::string& name) {
  // O_NOFOLLOW guards only the last component of a path, so callers pass one name at a time.
  return openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The components of a manifest line below the prefix, or a reason to refuse it.
bool Components(const std::string& prefix, std::string line, std::vector<std::string>* parts,
                std::string* reason) {
  if (!line.empty() && line[0] == '/') {
    // The slash is part of the comparison: with prefix /opt/app, /opt/app/bin/x becomes bin/x,
    // while /opt/apple/x is refused.
    if (line.compare(0, prefix.size() + 1, prefix + "/") != 0) {
      *reason = "outside the installation";
      return false;
    }
    line.erase(0, prefix.size() + 1);
  }
  parts->clear();
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, '/');) {
    if (part == "..") {
      *reason = "contains \"..\"";
      return false;
    }
    // Empty and "." components vanish, so bin//./x gives bin and x, and "." alone gives no parts,
    // which callers read as the prefix itself.
    if (!part.empty() && part != ".") parts->push_back(part);
  }
  return true;
}

// Opens the folder that holds parts.back(), component by component without
// following links. Returns the descriptor, or -1 with errno (ELOOP or ENOTDIR
// for a link or a file on the way, ENOENT when it is gone).
int OpenParent(int prefixFd, const std::vector<std::string>& parts) {
  // A duplicate, so the result is the caller's to close even when a single component makes the
  // prefix itself the parent.
  int dir = fcntl(prefixFd, F_DUPFD_CLOEXEC, 0);
  for (size_t i = 0; i + 1 < parts.size() && dir >= 0; ++i) {
    int next = OpenFolderAt(dir, parts[i]);
    // close may overwrite errno, which callers inspect to tell a missing folder from one to
    // refuse.
    int error = errno;
    close(dir);
    dir = next;
    errno = error;
  }
  return dir;
}

std::string Reason(int error) {
  if (error == ELOOP || error == ENOTDIR) return "reaches through a symbolic link or a file";
  return std::string(strerror(error));
}

// Removes the empty folders below dir/name, then dir/name when empty.
// Entries that are not real folders (files, links) are left alone.
void Sweep(int dir, const std::string& name, const std::string& shown, int depth, Report* report) {
  if (depth > kMaxDepth) return;
  int fd = OpenFolderAt(dir, name);
  if (fd < 0) return;
  DIR* listing = fdopendir(fd);
  if (!listing) {
    close(fd);
    return;
  }
  // Names are gathered first and the folders entered afterwards, so nothing is deleted from the
  // folder while readdir is walking it.
  std::vector<std::string> folders;
  while (dirent* e = readdir(listing)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    struct stat st;
    if (fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
      folders.push_back(entry);
  }
  for (const std::string& f : folders)
    Sweep(fd, f, shown.empty() ? f : shown + "/" + f, depth + 1, report);
  // Closes fd too, which the listing took over, so the recursion that uses fd has to come first.
  closedir(listing);
  // The system refuses to remove a folder that still has entries, so no test for emptiness is
  // needed.
  if (unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) report->removedFolders.push_back(shown);
}

void RemoveFile(int prefixFd, const std::string& prefix, const std::string& line, Report* report) {
  std::vector<std::string> parts;
  std::string reason;
  if (!Components(prefix, line, &parts, &reason) || parts.empty()) {
    report->refused.push_back(line + ": " + (reason.empty() ? "names the prefix" : reason));
    return;
  }
  Fd dir(OpenParent(prefixFd, parts));
  if (dir.get() < 0) {
    // A missing parent means the file is already gone, so a repeated run stays quiet about it.
    if (errno != ENOENT) report->refused.push_back(line + ": " + Reason(errno));
    return;
  }
  struct stat st;
  if (fstatat(dir.get(), parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone
  // The links were not followed, so a link to a folder does not count as a folder here and is
  // unlinked below.
  if (S_ISDIR(st.st_mode)) {
    report->refused.push_back(line + ": is a folder");
    return;
  }
  if (unlinkat(dir.get(), parts.back().c_str(), 0) == 0)
    report->removed.push_back(line);
  else
    report->failed.push_back(line + ": " + strerror(errno));
}

bool SystemPrefix(const std::string& prefix) { return prefix == "/usr" || prefix == "/usr/local"; }

void SweepListed(int prefixFd, const std::string& prefix, const std::string& line, Report* report) {
  std::vector<std::string> parts;
  std::string reason;
  if (!Components(prefix, line, &parts, &reason)) {
    report->refused.push_back(line + "/: " + reason);
    return;
  }
  // In the system's prefixes only folders of the installation's own are swept.
  if (SystemPrefix(prefix) && std::find(parts.begin(), parts.end(), "lumenta") == parts.end()) {
    // A line naming the prefix has no parts and ends up here too, so /usr itself is not swept.
    report->refused.push_back(line + "/: a shared folder of the system");
    return;
  }
  if (parts.empty()) {  // the prefix itself
    // /opt/app splits into /opt and app; /app leaves an empty parent, which is opened as /.
    std::string parent = prefix.substr(0, prefix.rfind('/'));
    Fd up(open(parent.empty() ? "/" : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (up.get() >= 0) Sweep(up.get(), prefix.substr(prefix.rfind('/') + 1), ".", 0, report);
    return;
  }
  Fd dir(OpenParent(prefixFd, parts));
  if (dir.get() < 0) {
    if (errno != ENOENT) report->refused.push_back(line + "/: " + Reason(errno));
    return;
  }
  struct stat st;
  if (fstatat(dir.get(), parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone
  if (!S_ISDIR(st.st_mode)) {
    report->refused.push_back(line + "/: " + (S_ISLNK(st.st_mode) ? "is a symbolic link" : "is not a folder"));
    return;
  }
  std::string shown;
  for (const std::string& p : parts) shown += (shown.empty() ? "" : "/") + p;
  Sweep(dir.get(), parts.back(), shown, 0, report);
}

size_t Depth(const std::string& line) { return std::count(line.begin(), line.end(), '/'); }

}  // namespace

bool ParseManifest(const std::string& text, Manifest* manifest) {
  *manifest = Manifest();
  if (text.find('\0') != std::string::npos || text.find('\r') != std::string::npos) return false;
  // A missing final newline marks text that was cut short, even right after the end line.
  if (text.empty() || text.back() != '\n') return false;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  bool ended = false;
  while (std::getline(in, line)) {
    if (ended) return false;  // nothing may follow the end line
    // Has to come before the comment test, since the end line starts with "#" as well.
    if (line == kEnd) {
      ended = true;
    } else if (line.empty() || line[0] == '#') {
      continue;
    } else if (line.back() == '/') {
      line.pop_back();
      manifest->folders.push_back(line.empty() ? "." : line);
    } else {
      manifest->files.push_back(line);
    }
  }
  return ended;
}

Report RemoveInstallation(const std::string& prefix) {
  Report report;
  // Later steps append a slash to the prefix or split it at its last one, so a trailing slash
  // would upset both. The length test rules out "/" itself.
  if (prefix.size() < 2 || prefix[0] != '/' || prefix.back() == '/') {
    report.problem = "the installation folder " + prefix + " is not an absolute folder below /";
    return report;
  }
  Fd prefixFd(open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::ifstream file(prefix + "/" + kManifest, std::ios::binary);
  if (prefixFd.get() < 0 || !file) {
    report.problem = "the install manifest " + prefix + "/" + kManifest + " is missing";
    return report;
  }
  std::string text;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  Manifest manifest;
  if (text.size() > kMaxManifest || !ParseManifest(text, &manifest)) {
    report.problem = "the install manifest " + prefix + "/" + kManifest + " is damaged";
    return report;
  }
  report.manifestRead = true;
  for (const std::string& line : manifest.files) RemoveFile(prefixFd.get(), prefix, line, &report);
  // After the listed files, so that a run interrupted among them can find its list again, but
  // before the sweep, since the manifest would keep its own folder from being empty.
  RemoveFile(prefixFd.get(), prefix, kManifest, &report);
  // Deeper lines first: a/b/c (2 slashes) precedes a/b (1) and a (0); lines of equal depth keep
  // the manifest's order.
  std::stable_sort(manifest.folders.begin(), manifest.folders.end(),
                   [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
  for (const std::string& line : manifest.folders) SweepListed(prefixFd.get(), prefix, line, &report);
  return report;
}

std::string PrefixOfUninstaller(const std::string& executable) {
  const std::string tail = "/lib/lumenta/";
  size_t at = executable.rfind('/');
  // The folder needs at least the 13 characters of tail, or the size subtraction below would wrap
  // round.
  if (at == std::string::npos || at < tail.size() - 1) return std::string();
  std::string folder = executable.substr(0, at + 1);
  if (folder.compare(folder.size() - tail.size(), tail.size(), tail) != 0) return std::string();
  // /opt/app/lib/lumenta/x gives /opt/app; /lib/lumenta/x leaves nothing and gives /, which
  // RemoveInstallation turns down.
  std::string prefix = folder.substr(0, folder.size() - tail.size());
  return prefix.empty() ? "/" : prefix;
}

namespace {

// Runs args[0], which must be a full path because PATH is not searched, and waits for it to end.
// Returns its exit code, or -1 when it could not be started or was ended by a signal.
int RunQuietly(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsFolder(const std::string& path) {
  // stat follows links, unlike the removal code, so a link to a folder counts here.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool OwnedByPackage(const std::string& path) {
  const std::string query = "/usr/bin/dpkg-query";
  // Without dpkg-query no path is reported as owned, the same answer as when the query exits with
  // an error.
  if (access(query.c_str(), X_OK) != 0) return false;
  return RunQuietly({query, "-S", path}) == 0;
}

void RefreshDesktopDatabases(const std::string& prefix) {
  const std::string mime = prefix + "/share/mime", apps = prefix + "/share/applications";
  if (IsFolder(mime + "/packages") && access("/usr/bin/update-mime-database", X_OK) == 0)
    RunQuietly({"/usr/bin/update-mime-database", mime});
  // The tool runs only where a cache is already present, so none is created where there was none.
  if (access((apps + "/mimeinfo.cache").c_str(), F_OK) == 0 &&
      access("/usr/bin/update-desktop-database", X_OK) == 0)
    RunQuietly({"/usr/bin/update-desktop-database", apps});
}

}  // namespace uninstall
