/*
 * Reads all the remaining words of a command line into the export settings in one pass, and stops
 * at the first word it cannot use. Options before that word have already changed the settings, so
 * a caller should drop them when the result is false. Repeated options overwrite each other, the
 * last one winning.
 */
#include "tools/export_options.h"

#include <cstdlib>

namespace tool {

// The length and digit tests run first, so strtoul sees exactly six hex digits. 102030 is stored
// as 0x302010.
static bool ParseColour(const std::string& s, uint32_t* colour) {
  if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
  *colour = ((v >> 16) & 255) | (v & 0xFF00) | ((v & 255) << 16);  // RRGGBB to a colour word
  return true;
}

bool ParseExportOptions(const Args& args, size_t from, ExportSettings* s, std::string* error) {
  for (size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value option standing last fails this test and drops to the final else, so args[++i]
    // cannot run past the end.
    const bool hasValue = i + 1 < args.size();
    if (a == "--no-alpha") {
      s->alpha = false;
    } else if (a == "--tga-rle") {
      s->encode.tgaRle = true;
    } else if (a == "--gif-interlace") {
      s->encode.gifInterlace = true;
    } else if (a == "--quality" && hasValue) {
      char* end = nullptr;
      const long q = std::strtol(args[++i].c_str(), &end, 10);
      // The comma expression sets the message and then yields false. An empty value parses as 0
      // and fails the lower bound.
      if (*end || q < 1 || q > 12) return (*error = "--quality takes 1-12"), false;
      s->encode.jpegQuality = static_cast<int>(q);
    } else if (a == "--background" && hasValue) {
      if (!ParseColour(args[++i], &s->background))
        return (*error = "--background takes RRGGBB"), false;
    } else if (a == "--tiff" && hasValue) {
      const std::string& c = args[++i];
      // The numbers are the TIFF Compression tag values.
      if (c == "none") s->encode.tiffCompression = 1;
      else if (c == "lzw") s->encode.tiffCompression = 5;
      else if (c == "packbits") s->encode.tiffCompression = 32773;
      else return (*error = "--tiff takes none, lzw or packbits"), false;
    } else {
      return (*error = "unknown option " + a), false;
    }
  }
  return true;
}

}  // namespace tool
