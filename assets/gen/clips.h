// Clip-art for the paste library and the magic pages.
#pragma once

#include <string>
#include <vector>

#include "assets/gen/canvas.h"

namespace assets {

struct Clip {
  std::string name;  // file name without extension
  void (*draw)(Canvas&);
};
struct ClipCategory {
  std::string folder;  // below glib/paste/
  std::vector<Clip> clips;
};

std::vector<ClipCategory> PasteCategories();
std::vector<Clip> MagicPages();

}  // namespace assets
