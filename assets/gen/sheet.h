// The contact sheet: every skin image of the resource folder on a
// checkerboard, labelled with its file name, written as a PNG.
#pragma once

#include <string>

namespace assets {

bool WriteContactSheet(const std::string& share, const std::string& pngPath);

}  // namespace assets
