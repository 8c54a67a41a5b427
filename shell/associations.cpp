/*
 * Registers the program's file types for the current user by writing a MIME package and a desktop
 * entry, then running the system's update tools. RegisterFileTypes drives the rest: it stops if a
 * package exists, builds the entry around a fresh class id, creates the folders, and writes the
 * entry before the package. The text builders touch no files; an empty entry text ends the
 * registration before anything is written.
 */
#include "shell/associations.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "base/atomic_file.h"
#include "base/paths.h"

extern char** environ;

namespace shell {

namespace {

std::string DataHome() {
  const char* x = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
  if (x && x[0] == '/') return x;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share";
}

// Quotes an Exec argument: double quotes around it, a backslash before
// '"', '`', '$' and '\'; then the desktop file's own escaping of '\'.
bool QuoteExecArgument(const std::string& arg, std::string* out) {
  std::string quoted = "\"";
  for (char c : arg) {
    // The cast matters where char is signed: bytes of UTF-8 names would be negative there and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  // Second pass, for the desktop file's escaping: /a$b became "/a\$b" with its quotes above and
  // now becomes "/a\\$b". out is touched only on success.
  out->clear();
  for (char c : quoted) {
    if (c == '\\') *out += '\\';
    *out += c;
  }
  return true;
}

// A desktop-entry string value: backslashes doubled.
std::string Escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void RunQuietly(const char* tool, const std::string& folder) {
  std::string path = std::string("/usr/bin/") + tool;
  // A missing tool is skipped silently, and its exit status is not looked at either: the files are
  // already written by then.
  if (access(path.c_str(), X_OK) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid;
  // Waiting reaps the child and lets the first tool finish before the next one starts.
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0)
    waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

Guid NewGuid() {
  std::random_device device;
  auto next = [&] { return static_cast<uint32_t>(device()); };
  Guid g;
  g.data1 = next();
  uint32_t mid = next();
  g.data2 = static_cast<uint16_t>(mid);
  // The upper half of mid loses its top four bits to the version number 4: mid 0xABCD1234 gives
  // data2 0x1234 and data3 0x4BCD.
  g.data3 = static_cast<uint16_t>(((mid >> 16) & 0x0FFF) | 0x4000);
  uint32_t a = next(), b = next();
  for (int i = 0; i < 4; ++i) {
    g.data4[i] = static_cast<uint8_t>(a >> (8 * i));
    g.data4[4 + i] = static_cast<uint8_t>(b >> (8 * i));
  }
  // The two top bits become 10, the standard variant: 0xFF turns into 0xBF.
  g.data4[0] = static_cast<uint8_t>((g.data4[0] & 0x3F) | 0x80);
  return g;
}

std::string FormatClassId(const Guid& g) {
  char text[64];
  // Without field widths a byte 0x0A prints as "A", so the length varies; the longest text has 38
  // characters and fits the buffer.
  std::snprintf(text, sizeof text, "{%X-%X-%X-%X%X-%X%X%X%X%X%X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5],
                g.data4[6], g.data4[7]);
  return text;
}

AssociationPaths UserAssociationPaths() {
  std::string data = DataHome();
  return {data + "/mime/packages/lumenta.xml", data + "/applications/lumenta.desktop"};
}

// The type names must match the MimeType line in DesktopEntryText, or the entry would not be
// offered for these files.
std::string MimePackageText() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-lumenta-frame\">\n"
         "    <comment>Lumenta Frame Document</comment>\n"
         "    <glob pattern=\"*.sfm\"/>\n"
         "  </mime-type>\n"
         "  <mime-type type=\"application/x-lumenta-frame-package\">\n"
         "    <comment>Lumenta Download Frame Patch Document</comment>\n"
         "    <glob pattern=\"*.sfd\"/>\n"
         "  </mime-type>\n"
         "  <mime-type type=\"application/x-lumenta-picture\">\n"
         "    <comment>Lumenta Picture</comment>\n"
         "    <glob pattern=\"*.tvd\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string DesktopEntryText(const std::string& program, const std::string& classId,
                             const std::string& icon) {
  std::string exec, unused;
  // The icon is quoted only to have control characters refused; the entry itself gets it through
  // Escaped, since Icon is a plain string value.
  if (!QuoteExecArgument(program, &exec) || !QuoteExecArgument(icon, &unused)) return std::string();
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lumenta\n"
         "Exec=" + exec + " %f\n"
         "Icon=" + Escaped(icon) + "\n"
         "Comment=Put photos into decorative frames\n"
         "Terminal=false\n"
         "NoDisplay=false\n"
         "Categories=Graphics;Photography;\n"
         "MimeType=application/x-lumenta-frame;application/x-lumenta-frame-package;"
         "application/x-lumenta-picture;\n" +
         (classId.empty() ? std::string() : "X-Lumenta-ClassId=" + classId + "\n");
}

std::string SystemMimePackage() {
  std::string share, name;
  base::SplitPath(base::ProgramFolder(), &share, &name);
  return share.empty() ? std::string() : share + "/mime/packages/lumenta.xml";
}

bool RegisterFileTypes(const std::string& program) {
  AssociationPaths paths = UserAssociationPaths();
  if (base::FileExists(paths.mimePackage) || base::FileExists(SystemMimePackage())) return false;
  std::string icon = base::ResourcePath("icons/hicolor/128x128/apps/lumenta.png");
  // Without the bundled image the icon becomes a theme name, which the desktop resolves itself.
  if (!base::FileExists(icon)) icon = "lumenta";
  std::string entry = DesktopEntryText(program, FormatClassId(NewGuid()), icon);
  if (entry.empty()) return false;
  std::string mimeFolder, appFolder, name;
  base::SplitPath(paths.mimePackage, &mimeFolder, &name);
  base::SplitPath(paths.desktopEntry, &appFolder, &name);
  if (!base::MakeFolders(mimeFolder) || !base::MakeFolders(appFolder)) return false;
  // The entry first: the package marks the registration as complete.
  if (!base::WriteFileAtomic(paths.desktopEntry, entry.data(), entry.size())) return false;
  // If this write fails, no package exists, so the next call starts over and replaces the entry
  // with one holding a new class id.
  std::string mime = MimePackageText();
  if (!base::WriteFileAtomic(paths.mimePackage, mime.data(), mime.size())) return false;
  std::string packages;
  // Despite its name, packages receives the parent mime folder, which update-mime-database
  // expects; the other tool takes the folder of the entry itself.
  base::SplitPath(mimeFolder, &packages, &name);
  RunQuietly("update-mime-database", packages);
  RunQuietly("update-desktop-database", appFolder);
  return true;
}

}  // namespace shell
