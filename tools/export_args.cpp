#include "tools/export_args.h"

#include <cstdlib>


namespace tool {

const char kExportOptionsHelp[] =
    "export options (image outputs):\n"
    "  --quality 1-12            JPEG and WebP quality (default 10)\n"
    "  --no-alpha                flatten onto the background; write no alpha channel\n"
    "                            (default: kept by BMP, TIFF, TGA, PNG and WebP)\n"
    "  --background RRGGBB       colour under transparent pixels, with --no-alpha or for\n"
    "                            JPEG, GIF and PCX (default 808080)\n"
    "  --tiff none|lzw|packbits  TIFF compression (default none)\n"
    "  --tga-rle                 run-length compressed TGA; needs --no-alpha (default off)\n"
    "  --gif-interlace           interlaced GIF (default off)\n";

static bool parseInt(const std::string& s, int lo, int hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // The whole string must be a number: "12x" stops at x and fails. An overflowing number comes
  // back clamped to the limits of long and fails the range test.
  if (s.empty() || *end || v < lo || v > hi) return false;
  *out = int(v);
  return true;
}

int ParseExportOption(const Args& args, size_t* i, picture::SaveOptions* o, std::string* error,
                      unsigned* given) {
  const std::string& a = args[*i];
  unsigned bit = 0;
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
    bit = kGivenNoAlpha;
  } else if (a == "--tga-rle") {
    o->compress = true;
    bit = kGivenTgaRle;
  } else if (a == "--gif-interlace") {
    o->interlace = true;
    bit = kGivenGifInterlace;
  } else if (a == "--quality") {
    bit = kGivenQuality;
    if (!value(&v)) return -1;
    if (!parseInt(v, 1, 12, &o->jpegQuality)) {
      *error = "--quality takes 1 to 12";
      return -1;
    }
  } else if (a == "--background") {
    bit = kGivenBackground;
    if (!value(&v)) return -1;
    if (v.size() != 6 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      *error = "--background takes RRGGBB";
      return -1;
    }
    const unsigned long rgb = std::strtoul(v.c_str(), nullptr, 16);
    // The colour word keeps red in the low byte.
    o->background = uint32_t(((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16));
  } else if (a == "--tiff") {
    bit = kGivenTiff;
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
  if (given) *given |= bit;
  return 1;
}

namespace {

using codecs::ImageFormat;

// Each option that only some types take, and the types that take it.
struct TypeOption {
  unsigned bit;
  const char* name;
  const char* types;
  bool (*takes)(ImageFormat f);
};

constexpr TypeOption kTypeOptions[] = {
    {kGivenQuality, "--quality", "JPEG and WebP",
     [](ImageFormat f) { return f == ImageFormat::Jpg || f == ImageFormat::Webp; }},
    {kGivenTiff, "--tiff", "TIFF", [](ImageFormat f) { return f == ImageFormat::Tif; }},
    {kGivenTgaRle, "--tga-rle", "TGA", [](ImageFormat f) { return f == ImageFormat::Tga; }},
    {kGivenGifInterlace, "--gif-interlace", "GIF", [](ImageFormat f) { return f == ImageFormat::Gif; }},
};

// The types whose files keep an alpha channel unless --no-alpha is given.
bool keepsAlpha(ImageFormat f) {
  return f != ImageFormat::Jpg && f != ImageFormat::Pcx && f != ImageFormat::Gif;
}

}  // namespace

std::string ExportOptionConflict(unsigned given, ImageFormat format) {
  const std::string type = codecs::FormatInfo(format).name;
  for (const TypeOption& t : kTypeOptions)
    if ((given & t.bit) && !t.takes(format))
      return std::string(t.name) + " applies to " + t.types + " output only, not " + type;
  if (!keepsAlpha(format) || (given & kGivenNoAlpha)) return "";
  if (given & kGivenTgaRle)
    return "--tga-rle needs --no-alpha: a TGA that keeps its alpha channel is written "
           "uncompressed (alpha wins; add --no-alpha for a compressed TGA without alpha)";
  if (given & kGivenBackground)
    return "--background needs --no-alpha: with the alpha channel kept, transparent pixels stay "
           "transparent in " + type + " (alpha wins; add --no-alpha to flatten onto the colour)";
  return "";
}

std::string LayeredOutputConflict(unsigned given) {
  const char* names[] = {"--quality", "--no-alpha", "--background", "--tiff", "--tga-rle", "--gif-interlace"};
  for (unsigned k = 0; k < 6; ++k)
    if (given & (1u << k))
      return std::string(names[k]) + " applies to image outputs only, not to a layered picture (.tvd)";
  return "";
}

}  // namespace tool
