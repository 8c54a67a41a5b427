// Removal of a prefix installation by its install manifest, without any
// window: the uninstaller's "Yes". Nothing outside the prefix is touched:
// lines that leave it are refused, symbolic links are removed as links and
// never followed, folders are removed only when empty.
#pragma once

#include <string>
#include <vector>

namespace uninstall {

// The manifest's place below the prefix.
inline constexpr const char* kManifest = "share/lumenta/install-manifest.txt";

// share/lumenta/install-manifest.txt: "# Lumenta install manifest", then one
// installed file per line relative to the prefix, folders the installation
// created ending in "/" ("./" is the prefix), "#" comments, and "# end".
struct Manifest {
  std::vector<std::string> files;
  std::vector<std::string> folders;  // without the trailing "/"
};
// False for a damaged manifest: header or end line missing, a NUL byte, a
// line break other than "\n".
bool ParseManifest(const std::string& text, Manifest* manifest);

struct Report {
  bool manifestRead = false;  // false: missing or damaged, nothing was removed
  std::string problem;        // why nothing was removed
  std::vector<std::string> removed;         // files and links, as listed
  std::vector<std::string> removedFolders;  // relative to the prefix
  std::vector<std::string> refused;         // "LINE: reason", left alone
  std::vector<std::string> failed;          // "LINE: reason", could not be removed
};

// Removes what prefix/kManifest lists, then the manifest, then the empty
// folders below and including the listed folders, deepest first. In /usr and
// /usr/local only listed folders with a "lumenta" component are swept.
Report RemoveInstallation(const std::string& prefix);

// The prefix of an uninstaller at <prefix>/lib/lumenta/<name>; empty when
// the executable is not in that layout.
std::string PrefixOfUninstaller(const std::string& executable);

// Whether the package system owns path (dpkg-query -S finds it).
bool OwnedByPackage(const std::string& path);

// Asks the desktop's MIME and application databases below prefix/share to
// forget the removed types, where those databases remain.
void RefreshDesktopDatabases(const std::string& prefix);

}  // namespace uninstall
