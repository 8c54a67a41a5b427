// Test environment: every test process runs with fresh XDG and temporary
// folders so no test sees the user's own settings, frames or files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testenv {

std::string TempDir();        // this process's private scratch folder
std::string NewTempDir();     // a fresh empty folder inside TempDir()
std::string ShareDir();       // the build tree's resource folder
std::string SourceDir();      // the source tree
std::string BinDir();         // build/bin (lumenta, lumenta-tool)
std::vector<uint8_t> ReadFile(const std::string& path);
std::string ReadText(const std::string& path);  // the file's bytes as they are
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Runs a shell command; returns its exit status and fills output (stdout+stderr).
int Run(const std::string& command, std::string* output = nullptr);
bool HaveTool(const std::string& name);  // an executable on PATH or an absolute path
// LUMENTA_REQUIRE_TOOLS=1 (set by CI): every outside tool and resource a test
// uses must be present, so nothing is skipped for lack of one.
bool RequireTools();
// HaveTool for optional checks inside a test: a missing tool records a
// failure when tools are required, otherwise the check is left out.
bool UseTool(const std::string& name);

// Runs fn in a child process, whose peak address space starts afresh, and
// records a failure when that peak grew by more than limitMb: a refusal that
// came only after a huge allocation shows. Returns fn's result (0..100), or
// -1 when the child crashed or grew too much. Without a way to watch (under
// a sanitizer, which reserves terabytes up front) fn runs in this process.
int RunWatchingMemory(const std::function<int()>& fn, long limitMb = 64);
// False under a sanitizer, whose processes cannot run with a small address space.
bool CanLimitAddressSpace();

}  // namespace testenv

// Skips the test when a tool or resource it needs is missing, or fails it
// when tools are required.
#define SKIP_UNLESS_AVAILABLE(available, message)                         \
  do {                                                                    \
    if (!(available)) {                                                   \
      if (::testenv::RequireTools()) FAIL() << message << " (required)";  \
      GTEST_SKIP() << message;                                            \
    }                                                                     \
  } while (0)
