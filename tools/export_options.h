// The image export options of `convert`, read into the codec layer's export
// settings (`frame` reads the same words into the picture's save options):
// [--quality 1-12] [--no-alpha] [--background RRGGBB]
// [--tiff none|lzw|packbits] [--tga-rle] [--gif-interlace]
#pragma once

#include <string>

#include "imaging/codecs/picture_export.h"
#include "tools/tool.h"

namespace tool {

// Reads the options in args[from...] into settings; false with *error set
// on an unknown option or a bad value.
bool ParseExportOptions(const Args& args, size_t from, ExportSettings* settings, std::string* error);

}  // namespace tool
