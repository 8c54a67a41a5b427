// GoogleTest entry point: points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_RUNTIME_DIR and TMPDIR at fresh folders of this process, removed again at the end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp overwrites the X's in place, so the template must be
  // a writable string.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/lumenta-test-XXXXXX";
  char* root = mkdtemp(templ.data());
  if (!root) return 3;
  std::string r(root);
  // Mode 0700 because a runtime folder has to be private to its user.
  for (const char* sub : {"config", "data", "cache", "tmp", "run"}) mkdir((r + "/" + sub).c_str(), 0700);
  // The variables are set before any test runs, so code that reads them later finds the fresh
  // folders.
  setenv("LUMENTA_TEST_ROOT", root, 1);
  setenv("XDG_CONFIG_HOME", (r + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (r + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (r + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (r + "/run").c_str(), 1);
  setenv("TMPDIR", (r + "/tmp").c_str(), 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  if (!std::getenv("LUMENTA_KEEP_TEST_ROOT")) {
    // With an error code remove_all reports failure without throwing, so a failed cleanup leaves
    // the test result unchanged.
    std::error_code ec;
    std::filesystem::remove_all(r, ec);
  }
  return rc;
}
