// Test environment: every test process runs with fresh XDG and temporary
// folders so no test sees the user's own settings, frames or files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testenv {

std::string TempDir();        // this process's private scratch folder
std::string NewTempDir();     // a fresh empty folder inside TempDir()
std::string ShareDir();       // the build tree's resource folder
std::string SourceDir();      // the source tree
std::string BinDir();         // build/bin (lumenta, lumenta-tool)
std::vector<uint8_t> ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Runs a shell command; returns its exit status and fills output (stdout+stderr).
int Run(const std::string& command, std::string* output = nullptr);
bool HaveTool(const std::string& name);  // an executable on PATH or an absolute path

}  // namespace testenv
