// File associations on the XDG desktop: a shared-mime-info package for the
// program's three file types (".sfm" frame files, ".sfd" frame packages,
// ".tvd" layered pictures) and a desktop entry that opens them, written for
// the user once. Registration is detected by the presence of the package.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {};
};
Guid NewGuid();  // random (version 4)
// "{%lX-%X-%X-%X%X-%X%X%X%X%X%X}": upper-case hexadecimal, no leading zeros.
std::string FormatClassId(const Guid& guid);

struct AssociationPaths {
  std::string mimePackage;   // <data>/mime/packages/lumenta.xml
  std::string desktopEntry;  // <data>/applications/lumenta.desktop
};
// Under $XDG_DATA_HOME (default ~/.local/share).
AssociationPaths UserAssociationPaths();

std::string MimePackageText();
// The desktop entry for program (absolute path); empty when the path cannot
// be written into an Exec line (a line break or a control character).
// icon: a theme name or an absolute file (refused like the program path).
// An empty classId leaves out the X-Lumenta-ClassId line (the installed entry).
std::string DesktopEntryText(const std::string& program, const std::string& classId,
                             const std::string& icon = "lumenta");

// The installation's own package, <resource folder>/../mime/packages/lumenta.xml.
std::string SystemMimePackage();

// Writes the package and the entry when neither the user's nor the
// installation's package is present and asks the
// desktop databases to update; returns whether anything was written.
// Failing writes are ignored: the next start tries again.
bool RegisterFileTypes(const std::string& program);

}  // namespace shell
