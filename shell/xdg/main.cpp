// lumenta-xdg OUT_DIR PROGRAM: writes the installation's desktop integration,
// OUT_DIR/lumenta.desktop (opening the three file types with PROGRAM, the
// theme icon "lumenta") and OUT_DIR/lumenta.xml (their MIME package). Run by
// the install rules with the final path of the program.
#include <cstdio>
#include <string>

#include "base/atomic_file.h"
#include "shell/associations.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumenta-xdg OUT_DIR PROGRAM\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string entry = shell::DesktopEntryText(argv[2], std::string());
  const std::string mime = shell::MimePackageText();
  if (entry.empty()) {
    std::fprintf(stderr, "lumenta-xdg: the program path cannot go into a desktop entry\n");
    return 1;
  }
  if (!base::WriteFileAtomic(out + "/lumenta.desktop", entry.data(), entry.size()) ||
      !base::WriteFileAtomic(out + "/lumenta.xml", mime.data(), mime.size())) {
    std::fprintf(stderr, "lumenta-xdg: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
