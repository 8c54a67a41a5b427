/*
 * Turns numeric cursor ids into shapes and loads the images of those shapes that are drawn from
 * files. CursorForId gives either a plain shape or Resource with a name, and LoadResourceCursor
 * looks such a name up in the text index and reads its bitmap.
 */
#include "platform/cursors.h"

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "imaging/bmp_file.h"

namespace platform {

CursorSpec CursorForId(int id) {
  using S = CursorShape;
  // Ids missing from the list, such as 116 or 134, end in the default and show no cursor.
  switch (id) {
    case 100: return {S::Arrow, ""};
    case 101: return {S::Wait, ""};
    case 102:
    case 129: return {S::Move, ""};
    case 103: return {S::Resource, "IDC_UP"};
    case 104: return {S::Resource, "IDC_DOWN"};
    case 105: return {S::Resource, "IDC_LEFT"};
    case 106: return {S::Resource, "IDC_RIGHT"};
    case 107: return {S::Resource, "IDC_ABSORB"};
    case 110: return {S::Resource, "IDC_FILL"};
    case 108: case 109: case 111: case 112: case 113: case 114: case 115: case 117: case 118:
    case 122: case 123: case 124: case 125: case 126: case 127: case 128:
      return {S::Cross, ""};
    case 119: return {S::Text, ""};
    case 120: return {S::SizeNWSE, ""};
    case 121: return {S::SizeNESW, ""};
    case 130: return {S::Resource, "IDC_SELMOVE"};
    case 131: return {S::Resource, "LASSO"};
    case 132: return {S::SizeNS, ""};
    case 133: return {S::SizeWE, ""};
    case 136: return {S::Forbidden, ""};
    default: return {S::None, ""};
  }
}

bool LoadResourceCursor(const std::string& resource, ResourceCursor* out) {
  std::ifstream index(base::ResourcePath("res/cursors/cursors.txt"));
  std::string line;
  while (std::getline(index, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, file;
    int x = -1, y = -1;
    // A line with missing or non-numeric fields is passed over like one with another name, so the
    // first complete line for the name decides.
    if (!(fields >> name >> file >> x >> y) || name != resource) continue;
    // The file is a plain name inside the cursor folder.
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) return false;
    imaging::RasterPtr image(
        imaging::NU_GetBITMAPFile(base::ResourcePath("res/cursors/" + file).c_str()));
    // The hot spot counts from 0, so in an image 32 wide x may be at most 31.
    if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return false;
    // 24-bit images are converted to gain an alpha channel; other depths are refused.
    if (image->bitsPerPixel != 32) {
      imaging::RasterPtr rgba(
          image->bitsPerPixel == 24 ? imaging::CreateAlphaDIBFromBmp(image.get()) : nullptr);
      if (!rgba) return false;
      image = std::move(rgba);
    }
    // Written only once every check has passed, so a failed load leaves the caller's cursor
    // unchanged.
    out->image = std::move(image);
    out->hotX = x;
    out->hotY = y;
    return true;
  }
  return false;
}

}  // namespace platform
