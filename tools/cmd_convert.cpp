// lumenta-tool convert IN OUT [export options]: any supported image to the
// type OUT's ending names, with the export rules of the save dialog.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/atomic_file.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/picture_export.h"
#include "tools/tool.h"

namespace tool {
namespace {

class TerminalProgress : public base::ProgressObserver {
 public:
  void Percent(int p) override { std::fprintf(stderr, "\r%3d%%", p); }
  void Stop() override { std::fprintf(stderr, "\r    \r"); }
};

bool ParseColour(const std::string& s, uint32_t* colour) {
  if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
  *colour = ((v >> 16) & 255) | (v & 0xFF00) | ((v & 255) << 16);  // RRGGBB to a colour word
  return true;
}

// Parses the export options shared with `frame`; false with *error set.
bool ParseOptions(const Args& args, size_t from, ExportSettings* s, std::string* error) {
  for (size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (*end || q < 1 || q > 12) return (*error = "--quality takes 1-12"), false;
      s->encode.jpegQuality = static_cast<int>(q);
    } else if (a == "--background" && hasValue) {
      if (!ParseColour(args[++i], &s->background))
        return (*error = "--background takes RRGGBB"), false;
    } else if (a == "--tiff" && hasValue) {
      const std::string& c = args[++i];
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

int RunConvert(const Args& args) {
  if (args.size() < 2) return UsageError("convert", "expects IN and OUT");
  const std::string in = args[0], out = args[1];
  ExportSettings settings;
  std::string error;
  if (!ParseOptions(args, 2, &settings, &error)) return UsageError("convert", error);
  ImageFormat outFormat;
  if (!FormatFromPath(out, &outFormat)) return Fail("no image type for the ending of " + out);
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(in, &bytes, size_t(1) << 30)) return Fail("cannot read " + in);
  ImageFormat inFormat;
  if (!FormatFromContent(bytes.data(), bytes.size(), &inFormat) && !FormatFromPath(in, &inFormat))
    return Fail("not a supported image: " + in);
  TerminalProgress terminal;
  CodecJob job;
  if (isatty(2)) job.progress = &terminal;
  CodecStatus status;
  RasterPtr r(DecodeImage(inFormat, bytes.data(), bytes.size(), job, &status));
  if (!r) return Fail(in + ": " + CodecStatusText(status));
  status = ExportPicture(r.get(), outFormat, out, settings, job);
  if (job.progress) terminal.Stop();
  if (status != CodecStatus::Ok) return Fail(out + ": " + CodecStatusText(status));
  return kOk;
}

Registrar reg({"convert", "IN OUT [--quality 1-12] [--no-alpha] [--background RRGGBB] "
                          "[--tiff none|lzw|packbits] [--tga-rle] [--gif-interlace]",
               "convert an image file to the type of OUT's ending", RunConvert});

}  // namespace
}  // namespace tool
