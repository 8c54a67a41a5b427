// lumenta-assets: writes every data file of the resource folder.
//   lumenta-assets SHARE_DIR [--only GROUP]...   groups: skins frames sounds extras
//   lumenta-assets --sheet SHARE_DIR OUT.png     contact sheet of every skin
//   lumenta-assets --uninstaller DIR             the uninstaller's pictures
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "assets/gen/jobs.h"
#include "assets/gen/sheet.h"
#include "assets/gen/uninstall_picture.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--sheet") == 0)
    return assets::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--uninstaller") == 0)
    return assets::WriteUninstallerPictures(argv[2]) ? 0 : 1;
  if (argc < 2) {
    std::fprintf(stderr, "usage: lumenta-assets SHARE_DIR [--only GROUP]...\n"
                         "       lumenta-assets --sheet SHARE_DIR OUT.png\n"
                         "       lumenta-assets --uninstaller DIR\n");
    return 2;
  }
  std::set<std::string> only;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--only") != 0) return 2;
    only.insert(argv[i + 1]);
  }
  auto wanted = [&](const char* g) { return only.empty() || only.count(g) > 0; };
  assets::JobList jobs;
  if (wanted("frames")) assets::AddFrameJobs(&jobs);  // largest first
  if (wanted("extras")) assets::AddExtraJobs(&jobs);
  if (wanted("skins")) assets::AddSkinJobs(&jobs);
  if (wanted("sounds")) assets::AddSoundJobs(&jobs);
  return assets::RunJobs(jobs, argv[1], 4) ? 0 : 1;  // at most four cores of the budget
}
