// Frame packages from arbitrary bytes: header, category checks, and the
// category's round trip through its stored form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frames/frame_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frames::FramePackage p;
  if (!frames::ParseFramePackage(data, size, &p)) return 0;
  if (p.category.size() > frames::kMaxCategoryLength ||
      p.frameOffset + p.frameLength != size)
    std::abort();
  std::vector<std::string> folders, again;
  std::string error;
  if (!frames::CategoryFolders(p.category, &folders, &error)) return 0;
  for (const std::string& f : folders)
    if (f.empty() || f == "." || f == ".." || f.find_first_of("/\\:") != std::string::npos)
      std::abort();  // an accepted category names only plain folders
  std::string utf8, stored;
  for (const std::string& f : folders) utf8 += "\\" + f;
  if (!frames::EncodeCategory(utf8, &stored, &error) ||
      !frames::CategoryFolders(stored, &again, &error) || again != folders)
    std::abort();
  return 0;
}
