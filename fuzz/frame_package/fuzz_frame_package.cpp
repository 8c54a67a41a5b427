// Frame packages from arbitrary bytes: header, category checks, the
// category's round trip through its stored form, and the install into a
// scratch frame folder, which either refuses and writes nothing or installs
// a readable frame inside the folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frames/frame_file.h"
#include "frames/frame_package.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder of this process holding "frame" with a few categories,
// removed at exit.
struct ScratchFolder {
  ScratchFolder() {
    root = (fs::temp_directory_path() / "lumenta-fuzz-XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    for (const char* f : {"frame/a/b", "frame/浪漫风格"}) fs::create_directories(fs::path(root) / f);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string root;
};

const std::string& Scratch() {
  static ScratchFolder folder;
  return folder.root;
}

void CheckCategory(const frames::FramePackage& p) {
  std::vector<std::string> folders, again;
  std::string error;
  if (!frames::CategoryFolders(p.category, &folders, &error)) return;
  for (const std::string& f : folders)
    if (f.empty() || f == "." || f == ".." || f.find_first_of("/\\:") != std::string::npos)
      std::abort();  // an accepted category names only plain folders
  std::string utf8, stored;
  for (const std::string& f : folders) utf8 += "\\" + f;
  if (!frames::EncodeCategory(utf8, &stored, &error) ||
      !frames::CategoryFolders(stored, &again, &error) || again != folders)
    std::abort();
}

void CheckInstall(const uint8_t* data, size_t size) {
  const fs::path root = Scratch(), package = root / "fuzz.sfd";
  std::ofstream(package, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  std::string installed, error;
  const bool ok = frames::InstallFramePackage(package.string(), &installed, (root / "frame").string(), &error);
  if (ok) {
    const std::string frameRoot = (root / "frame").string() + "/";
    if (installed.compare(0, frameRoot.size(), frameRoot) != 0 || !frames::ReadFrameImage(installed))
      std::abort();  // installed inside the frame folder, and readable
    fs::remove(installed);
  } else if (error.empty()) {
    std::abort();  // every refusal says why
  }
  fs::remove(package);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frames::FramePackage p;
  if (!frames::ParseFramePackage(data, size, &p)) return 0;
  if (p.category.size() > frames::kMaxCategoryLength || p.frameOffset + p.frameLength != size)
    std::abort();
  CheckCategory(p);
  CheckInstall(data, size);
  return 0;
}
