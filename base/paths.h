// Where the program's files live, and small path and file helpers.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace base {

// The read-only resource folder: $LUMENTA_SHARE_DIR when set, otherwise
// <folder of the executable>/../share/lumenta. No trailing slash; empty when
// the executable's path cannot be found.
std::string ProgramFolder();
// ProgramFolder() + "/" + relative; backslashes in relative become '/'.
std::string ResourcePath(const std::string& relative);

std::string ConfigFolder();  // $XDG_CONFIG_HOME/lumenta (default ~/.config/lumenta), created
std::string DataFolder();    // $XDG_DATA_HOME/lumenta (default ~/.local/share/lumenta), created
std::string CacheFolder();   // $XDG_CACHE_HOME/lumenta (default ~/.cache/lumenta), created
std::string FrameFolder();   // DataFolder() + "/frame"
std::string LayoutFolder();  // DataFolder() + "/layout"
std::string TempFolder();    // $TMPDIR or /tmp
// A private per-user folder for fixed-name temporary files (mode 0700):
// $XDG_RUNTIME_DIR/lumenta when usable, else a mkdtemp folder in TempFolder().
std::string PrivateTempFolder();

// A new unique empty file in TempFolder() named <prefix>XXXXXX; empty on failure.
std::string TempFileName(const std::string& prefix = "~TV");

bool FileExists(const std::string& path);
bool MakeFolders(const std::string& path);  // mkdir -p; true when it exists afterwards
// folder = everything before the last '/', name = everything after it.
void SplitPath(const std::string& path, std::string* folder, std::string* name);
// folder + name with one '/' between them (added only when missing).
std::string JoinPath(const std::string& folder, const std::string& name);
// Lower-cased ASCII copy.
std::string Lower(std::string s);
// Whether path ends in ending (given in lower case), ignoring ASCII case.
bool EndsWithNoCase(const std::string& path, const std::string& ending);

// width := min(width, limit.width), height := min(height, limit.height); then
// the aspect aw:ah is imposed by shrinking one side (integer, multiply first).
void FitSize(Size* size, Size limit, Size aspect);

}  // namespace base
