// lumenta-tool filter NAME[:ARGS] IN OUT: one colour adjustment, filter or
// effect on an image file, processed as RGBA and written by OUT's ending.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "adjust/blur_sharpen.h"
#include "adjust/cells.h"
#include "adjust/colour_adjust.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "adjust/strokes.h"
#include "adjust/texture.h"
#include "adjust/tone.h"
#include "base/atomic_file.h"
#include "base/observers.h"
#include "base/paths.h"
#include "base/random.h"
#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"
#include "tools/tool.h"

namespace tool {
namespace {

// One argument: a number within [lo, hi], or one of the words (its index).
struct Param {
  int lo, hi;
  std::vector<std::string> words;
};

struct Operation {
  const char* name;
  std::vector<Param> params;
  size_t required;  // leading params that must be given
  // Runs on source s into destination d (which starts as a copy of s).
  std::function<bool(imaging::Raster* d, const imaging::Raster* s, const std::vector<int>& v,
                     uint32_t background)>
      run;
};

const Param kAmount100{-100, 100, {}};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"brightness",
       {kAmount100},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::AdjustBrightness(s, d, v[0]);
       }},
      {"contrast",
       {kAmount100},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::AdjustContrast(s, d, v[0]);
       }},
      {"brightness-contrast",
       {kAmount100, kAmount100},
       2,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::AdjustBrightnessContrast(s, d, v[0], v[1]);
       }},
      {"rgb",
       {kAmount100, kAmount100, kAmount100},
       3,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::AdjustRgb(s, d, v[0], v[1], v[2]);
       }},
      {"hls",
       {{-180, 180, {}}, {-1000, 1000, {}}, {-1000, 1000, {}}},
       3,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::AdjustHls(s, d, v[0], v[1], v[2]);
       }},
      {"blur",
       {{0, 256, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::BlurFilter(d, s, v[0]);
       }},
      {"sharpen",
       {{0, 256, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::SharpenFilter(d, s, v[0]);
       }},
      {"unsharp",
       {{0, 100, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::UnsharpMaskFilter(d, s, v[0]);
       }},
      {"emboss",
       {{0, 7, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::EmbossFilter(d, s, v[0]);
       }},
      {"color-emboss",
       {{0, 7, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::ColorEmbossFilter(d, s, v[0]);
       }},
      {"outline",
       {},
       0,
       [](imaging::Raster* d, const imaging::Raster* s, auto&, uint32_t) {
         return adjust::OutlineFilter(d, s);
       }},
      {"laplacian",
       {},
       0,
       [](imaging::Raster* d, const imaging::Raster* s, auto&, uint32_t) {
         return adjust::LaplacianReliefFilter(d, s);
       }},
      {"rank",
       {{0, 0, {"min", "max", "median"}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::RankFilter(d, s, v[0]);
       }},
      {"denoise",
       {{0, 0, {"black", "white"}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::DenoiseFilter(d, s, v[0]);
       }},
      {"mosaic",
       {{1, 32767, {}}, {1, 32767, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::MosaicFilter(d, s, v[0], v.size() > 1 ? v[1] : v[0]);
       }},
      {"fragments",
       {{1, 32767, {}}},
       1,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t bg) {
         return adjust::FragmentsFilter(d, s, v[0], bg);
       }},
      {"wind",
       {{1, 40, {}}, {0, 0, {"right", "left"}}, {0, 0, {"gale"}}},
       2,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::WindFilter(d, s, 40 - v[0], v[1], v.size() > 2);
       }},
      {"sketch",
       {{2, 20, {}}, {10, 200, {}}},
       2,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::SketchFilter(d, s, v[0], v[1]);
       }},
      {"crosshatch",
       {{2, 20, {}}, {10, 200, {}}},
       2,
       [](imaging::Raster* d, const imaging::Raster* s, auto& v, uint32_t) {
         return adjust::CrossHatchFilter(d, s, v[0], v[1]);
       }},
      {"canvas",
       {},
       0,
       [](imaging::Raster* d, const imaging::Raster*, auto&, uint32_t) {
         return adjust::CanvasTextureFilter(d);
       }},
      {"grayscale",
       {},
       0,
       [](imaging::Raster* d, const imaging::Raster* s, auto&, uint32_t) {
         return adjust::GrayscaleFilter(d, s);
       }},
      {"invert",
       {},
       0,
       [](imaging::Raster* d, const imaging::Raster* s, auto&, uint32_t) {
         return adjust::InvertFilter(d, s);
       }},
  };
  return ops;
}

bool ParseInt(const std::string& text, long lo, long hi, int* out) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// "NAME[:A,B,...]" to the operation and its values; an error text otherwise.
std::string ParseRequest(const std::string& request, const Operation** op, std::vector<int>* values) {
  const size_t colon = request.find(':');
  const std::string name = request.substr(0, colon);
  std::vector<std::string> args;
  if (colon != std::string::npos) {
    std::string rest = request.substr(colon + 1);
    for (size_t start = 0;;) {
      const size_t comma = rest.find(',', start);
      args.push_back(rest.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  *op = nullptr;
  for (const auto& o : Operations())
    if (name == o.name) *op = &o;
  if (!*op) return "unknown filter '" + name + "'";
  if (args.size() < (*op)->required || args.size() > (*op)->params.size())
    return "wrong number of arguments for " + name;
  for (size_t i = 0; i < args.size(); ++i) {
    const Param& p = (*op)->params[i];
    int v = -1;
    for (size_t w = 0; w < p.words.size(); ++w)
      if (args[i] == p.words[w]) v = static_cast<int>(w);
    if (p.words.empty() && !ParseInt(args[i], p.lo, p.hi, &v))
      return "argument '" + args[i] + "' of " + name + " must be a whole number in " +
             std::to_string(p.lo) + ".." + std::to_string(p.hi);
    if (!p.words.empty() && v < 0) return "argument '" + args[i] + "' of " + name + " is not allowed";
    values->push_back(v);
  }
  return {};
}

class TerminalProgress : public base::ProgressObserver {
 public:
  void Percent(int p) override { std::fprintf(stderr, "\rfilter: %3d%%", p); }
  void Stop() override { std::fprintf(stderr, "\rfilter: done\n"); }
};

// Any picture the codecs read, as RGBA; null with a reason otherwise.
imaging::RasterPtr ReadPicture(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) {
    *error = "cannot read " + path;
    return nullptr;
  }
  codecs::ImageFormat format;
  if (!codecs::FormatFromContent(bytes.data(), bytes.size(), &format) &&
      !codecs::FormatFromPath(path, &format)) {
    *error = "not a supported image: " + path;
    return nullptr;
  }
  codecs::CodecStatus status = codecs::CodecStatus::Ok;
  imaging::RasterPtr r(
      codecs::DecodeImage(format, bytes.data(), bytes.size(), codecs::CodecJob{}, &status));
  if (!r) {
    *error = path + ": " + codecs::CodecStatusText(status);
    return nullptr;
  }
  if (r->bitsPerPixel == 24) r.reset(imaging::CreateAlphaDIBFromBmp(r.get()));
  if (!r || r->bitsPerPixel != 32) *error = path + ": cannot be processed as RGBA";
  return r && r->bitsPerPixel == 32 ? std::move(r) : nullptr;
}

int RunFilter(const Args& args) {
  std::vector<std::string> words;
  uint32_t seed = 1, background = 0xFFFFFF;
  bool timed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    int v = 0;
    if (args[i] == "--time") {
      timed = true;
    } else if (args[i] == "--seed" || args[i] == "--background") {
      if (i + 1 >= args.size()) return UsageError("filter", args[i] + " needs a value");
      const std::string value = args[++i];
      if (args[i - 1] == "--seed") {
        if (!ParseInt(value, 0, 2147483647L, &v)) return UsageError("filter", "bad --seed " + value);
        seed = static_cast<uint32_t>(v);
      } else {
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(value.c_str(), &end, 16);
        if (value.size() != 6 || *end != '\0') return UsageError("filter", "bad --background " + value);
        background = uint32_t((rgb >> 16) & 255) | uint32_t(rgb & 0xFF00) | uint32_t(rgb & 255) << 16;
      }
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.size() != 3) return UsageError("filter", "expects NAME[:ARGS] IN OUT");
  const Operation* op = nullptr;
  std::vector<int> values;
  const std::string error = ParseRequest(words[0], &op, &values);
  if (!error.empty()) return UsageError("filter", error);
  codecs::ImageFormat outFormat;
  if (!codecs::FormatFromPath(words[2], &outFormat))
    return Fail("no image type for the ending of " + words[2]);
  std::string readError;
  imaging::RasterPtr source = ReadPicture(words[1], &readError);
  if (!source) return Fail(readError);
  imaging::RasterPtr destination(imaging::BackupDIB(source.get()));
  if (!destination) return Fail("out of memory");
  TerminalProgress progress;
  if (isatty(2)) base::SetProgressObserver(&progress);
  base::SeedRandom(seed);
  const auto start = std::chrono::steady_clock::now();
  const bool done = op->run(destination.get(), source.get(), values, background);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  base::SetProgressObserver(nullptr);
  if (timed) std::fprintf(stderr, "filter %s: %.2f ms\n", op->name, took.count());
  if (!done) {
    if (std::string(op->name) == "canvas") return Fail("the canvas texture paper/canvas.brh is missing or unreadable");
    if (std::string(op->name) == "contrast")
      return Fail("contrast cannot be changed: a channel is flat, the range would invert, or only 0/255 values");
    return Fail(std::string(op->name) + " failed");
  }
  const codecs::CodecStatus status = codecs::WriteImageFile(
      outFormat, destination.get(), words[2], codecs::EncodeOptions{}, codecs::CodecJob{});
  if (status != codecs::CodecStatus::Ok)
    return Fail(words[2] + ": " + codecs::CodecStatusText(status));
  return kOk;
}

Registrar reg({"filter", "NAME[:ARGS] IN OUT [--seed N] [--background RRGGBB] [--time]",
               "apply a colour adjustment, filter or effect to an image", RunFilter});

}  // namespace
}  // namespace tool
