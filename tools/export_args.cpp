#include "tools/export_args.h"

#include <cstdlib>


namespace tool {

static bool parseInt(const std::string& s, int lo, int hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < lo || v > hi) return false;
  *out = int(v);
  return true;
}

int ParseExportOption(const Args& args, size_t* i, picture::SaveOptions* o, std::string* error) {
  const std::string& a = args[*i];
  auto value = [&](std::string* v) {
    if (*i + 1 >= args.size()) {
      *error = a + " needs a value";
      return false;
    }
    *v = args[++*i];
    return true;
  };
  std::string v;
  if (a == "--no-alpha") {
    o->alpha = false;
  } else if (a == "--tga-rle") {
    o->compress = true;
  } else if (a == "--gif-interlace") {
    o->interlace = true;
  } else if (a == "--quality") {
    if (!value(&v)) return -1;
    if (!parseInt(v, 1, 12, &o->jpegQuality)) {
      *error = "--quality takes 1 to 12";
      return -1;
    }
  } else if (a == "--background") {
    if (!value(&v)) return -1;
    if (v.size() != 6 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      *error = "--background takes RRGGBB";
      return -1;
    }
    const unsigned long rgb = std::strtoul(v.c_str(), nullptr, 16);
    // The colour word keeps red in the low byte.
    o->background = uint32_t(((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16));
  } else if (a == "--tiff") {
    if (!value(&v)) return -1;
    if (v == "none") o->tiffCompression = 1;
    else if (v == "lzw") o->tiffCompression = 5;
    else if (v == "packbits") o->tiffCompression = 32773;
    else {
      *error = "--tiff takes none, lzw or packbits";
      return -1;
    }
  } else {
    return 0;
  }
  return 1;
}

}  // namespace tool
