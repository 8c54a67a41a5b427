// lumenta-tool install PACKAGE.sfd [--frame-folder DIR]
#include <cstdio>
#include <string>

#include "frames/frame_package.h"
#include "tools/tool.h"

namespace tool {
namespace {

int runInstall(const Args& args) {
  std::string package, folder;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--frame-folder") {
      // The bound is checked before args[++i] is read; the increment then keeps the value from
      // being taken as the PACKAGE word.
      if (i + 1 >= args.size()) return UsageError("install", "--frame-folder needs a value");
      folder = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return UsageError("install", "unknown option " + a);
    } else if (package.empty()) {
      package = a;
    } else {
      return UsageError("install", "expects one PACKAGE");
    }
  }
  // This also catches a PACKAGE given as an empty word, which leaves package empty. A missing
  // --frame-folder is no error: folder is passed on empty.
  if (package.empty()) return UsageError("install", "expects PACKAGE");
  std::string installed, error;
  if (!frames::InstallFramePackage(package, &installed, folder, &error))
    return Fail("not installed: " + error);
  // The installed path is the only output on stdout, so a script can capture it directly.
  std::printf("%s\n", installed.c_str());
  return kOk;
}

Registrar reg({"install", "PACKAGE.sfd [--frame-folder DIR]",
               "install a frame package into the frame folder; prints the frame's path",
               runInstall});

}  // namespace
}  // namespace tool
