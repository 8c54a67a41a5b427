// Export options shared by the subcommands that write images:
// --quality 1-12, --no-alpha, --background RRGGBB, --tiff none|lzw|packbits,
// --tga-rle, --gif-interlace.
#pragma once

#include <string>

#include "picture/framed_export.h"
#include "tools/tool.h"

namespace tool {

// The export options given on the command line, one bit each.
enum ExportOptionGiven : unsigned {
  kGivenQuality = 1,
  kGivenNoAlpha = 2,
  kGivenBackground = 4,
  kGivenTiff = 8,
  kGivenTgaRle = 16,
  kGivenGifInterlace = 32,
};

// The export options with their defaults, as `--help` lists them.
extern const char kExportOptionsHelp[];

// Consumes args[*i] (and its value) when it is an export option. Returns 1
// when consumed, 0 when it is no export option, -1 with *error set when its
// value is bad. *given (when not null) gains the option's bit.
int ParseExportOption(const Args& args, size_t* i, picture::SaveOptions* o, std::string* error,
                      unsigned* given = nullptr);

// The usage message for given options that the output cannot honour (an
// option of another type, or one the save rules exclude together), naming
// the option that wins and how to get the other; "" when they all apply.
std::string ExportOptionConflict(unsigned given, codecs::ImageFormat format);
// The same for a layered picture output, which takes none of them.
std::string LayeredOutputConflict(unsigned given);

}  // namespace tool
