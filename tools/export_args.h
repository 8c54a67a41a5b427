// Export options shared by the subcommands that write images:
// --quality 1-12, --no-alpha, --background RRGGBB, --tiff none|lzw|packbits,
// --tga-rle, --gif-interlace.
#pragma once

#include <string>

#include "picture/framed_export.h"
#include "tools/tool.h"

namespace tool {

// Consumes args[*i] (and its value) when it is an export option. Returns 1
// when consumed, 0 when it is no export option, -1 with *error set when its
// value is bad.
int ParseExportOption(const Args& args, size_t* i, picture::SaveOptions* o, std::string* error);

}  // namespace tool
