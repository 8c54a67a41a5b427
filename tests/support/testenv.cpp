/*
 * Gives the tests their folders, file access, shell commands and a memory check. Folder names come
 * from environment variables with built-in fallbacks, and new scratch folders are made below the
 * root that the test program's main function puts into the environment. Tool checks build on the
 * command runner, and whether a missing tool counts as a failure is decided by one variable.
 */
#include "tests/support/testenv.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testenv {

// A variable that is set but empty falls back like an unset one.
static std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string TempDir() { return envOr("LUMENTA_TEST_ROOT", "/tmp"); }

// Returns an empty string when the folder cannot be made.
std::string NewTempDir() {
  std::string templ = TempDir() + "/dXXXXXX";
  char* made = mkdtemp(templ.data());
  return made ? std::string(made) : std::string();
}

std::string ShareDir() { return envOr("LUMENTA_SHARE_DIR", LUMENTA_BUILD_DIR "/share/lumenta"); }
std::string SourceDir() { return envOr("LUMENTA_SOURCE_DIR", LUMENTA_SOURCE_ROOT); }
std::string BinDir() { return envOr("LUMENTA_BIN_DIR", LUMENTA_BUILD_DIR "/bin"); }

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Run(const std::string& command, std::string* output) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  std::string out;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The output is read to its end first, since a command blocked on a full pipe would never exit.
  // A command ended by a signal gives -1.
  int status = pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveTool(const std::string& name) {
  if (!name.empty() && name[0] == '/') return access(name.c_str(), X_OK) == 0;
  return Run("command -v " + name + " >/dev/null") == 0;
}

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCanWatchAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCanWatchAddressSpace = false;
#else
constexpr bool kCanWatchAddressSpace = true;
#endif
#else
constexpr bool kCanWatchAddressSpace = true;
#endif

// kB of a "VmSize:" or "VmPeak:" line of /proc/self/status, 0 if missing.
long statusKb(const char* key) {
  long kb = 0;
  if (FILE* f = fopen("/proc/self/status", "r")) {
    char line[256];
    // The key includes its colon; atol then skips the blanks before the number and stops at the
    // unit.
    while (fgets(line, sizeof line, f))
      if (std::strncmp(line, key, std::strlen(key)) == 0) kb = std::atol(line + std::strlen(key));
    fclose(f);
  }
  return kb;
}

// Lies outside the 0 to 100 that fn may return, so the parent can tell it from a result.
constexpr int kGrewTooMuch = 102;

}  // namespace

bool CanLimitAddressSpace() { return kCanWatchAddressSpace; }

int RunWatchingMemory(const std::function<int()>& fn, long limitMb) {
  if (!kCanWatchAddressSpace) return fn();
  const pid_t child = fork();
  if (child == 0) {
    // The child inherits the parent's address space, so only growth beyond this size is counted. A
    // limit of 64 MB allows 65536 kB.
    const long before = statusKb("VmSize:");
    const int result = fn();
    // _exit leaves out the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(statusKb("VmPeak:") - before > limitMb * 1024 ? kGrewTooMuch : result);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child crashed";
  if (!WIFEXITED(status)) return -1;
  EXPECT_NE(WEXITSTATUS(status), kGrewTooMuch) << "over " << limitMb << " MB allocated";
  return WEXITSTATUS(status) == kGrewTooMuch ? -1 : WEXITSTATUS(status);
}

bool RequireTools() { return envOr("LUMENTA_REQUIRE_TOOLS", "0") == "1"; }

bool UseTool(const std::string& name) {
  if (HaveTool(name)) return true;
  if (RequireTools()) ADD_FAILURE() << name << " is not installed (required)";
  return false;
}

}  // namespace testenv
