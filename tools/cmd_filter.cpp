// lumenta-tool filter NAME[:ARGS] IN OUT: one colour adjustment, filter or
// effect of the operation registry on an image file, processed as RGBA and
// written by OUT's ending; --list shows every operation and its arguments.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "adjust/operation_registry.h"
#include "base/observers.h"
#include "base/paths.h"
#include "base/random.h"
#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"
#include "tools/image_input.h"
#include "tools/tool.h"

namespace tool {
namespace {

// Every operation with its parameters, allowed values and defaults.
int ListOperations() {
  // Indexed by the numeric value of op.kind, so the order here must match that enum, and a new
  // kind needs a heading of its own.
  const char* heading[] = {"adjustments", "filters", "effects"};
  int shown = -1;
  for (const adjust::Operation& op : adjust::Operations()) {
    // A heading is printed whenever the kind differs from the previous operation's, so the
    // registry has to keep each kind together or headings would repeat. The starting -1 matches no
    // kind and also suppresses the blank line before the first heading.
    if (int(op.kind) != shown) {
      std::printf("%s%s:\n", shown < 0 ? "" : "\n", heading[int(op.kind)]);
      shown = int(op.kind);
    }
    std::printf("  %s\n", adjust::Describe(op).c_str());
  }
  return kOk;
}

class TerminalProgress : public base::ProgressObserver {
 public:
  void Percent(int p) override { std::fprintf(stderr, "\rfilter: %3d%%", p); }
  // "done" is as wide as the four-character percentage, so it covers the old text completely
  // before the line ends.
  void Stop() override { std::fprintf(stderr, "\rfilter: done\n"); }
};

// Any picture the codecs read, as RGBA; null with a reason otherwise.
imaging::RasterPtr ReadPicture(const std::string& path, std::string* error) {
  imaging::RasterPtr r = ReadAnyImage(path, codecs::CodecJob{}, error);
  if (!r) return nullptr;
  // 24-bit pictures are widened to 32; 32-bit ones pass unchanged and other depths are refused
  // below. A failed widening leaves r null and gets the same message.
  if (r->bitsPerPixel == 24) r.reset(imaging::CreateAlphaDIBFromBmp(r.get()));
  if (!r || r->bitsPerPixel != 32) *error = path + ": cannot be processed as RGBA";
  return r && r->bitsPerPixel == 32 ? std::move(r) : nullptr;
}

int RunFilter(const Args& args) {
  std::vector<std::string> words;
  // With a fixed default seed, runs without --seed start the random generator from the same state
  // and can be repeated.
  uint32_t seed = 1, background = 0xFFFFFF;
  bool timed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    int v = 0;
    if (args[i] == "--list") {
      if (args.size() != 1) return UsageError("filter", "--list takes nothing else");
      return ListOperations();
    } else if (args[i] == "--time") {
      timed = true;
    } else if (args[i] == "--seed" || args[i] == "--background") {
      if (i + 1 >= args.size()) return UsageError("filter", args[i] + " needs a value");
      const std::string value = args[++i];
      // The index has already moved on to the value, so the option itself is one place back.
      if (args[i - 1] == "--seed") {
        // The upper limit is the largest 32-bit int, since the number is parsed into the int v
        // before it becomes the unsigned seed.
        if (!adjust::ParseWholeNumber(value, 0, 2147483647L, &v)) return UsageError("filter", "bad --seed " + value);
        seed = static_cast<uint32_t>(v);
      } else {
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(value.c_str(), &end, 16);
        // Both tests are needed: "FFF" is read completely but is too short, while "12345G" has the
        // right length but leaves the G unread.
        if (value.size() != 6 || *end != '\0') return UsageError("filter", "bad --background " + value);
        // Swaps red and blue, so that red ends in the lowest byte: FF8000 becomes 0x0080FF.
        background = uint32_t((rgb >> 16) & 255) | uint32_t(rgb & 0xFF00) | uint32_t(rgb & 255) << 16;
      }
    } else {
      words.push_back(args[i]);
    }
  }
  // Words that match no option were collected as positional, so a mistyped option usually shows up
  // here as a wrong count.
  if (words.size() != 3) return UsageError("filter", "expects NAME[:ARGS] IN OUT");
  const adjust::Operation* op = nullptr;
  std::vector<int> values;
  const std::string error = adjust::ParseRequest(words[0], &op, &values);
  if (!error.empty()) return UsageError("filter", error);
  codecs::ImageFormat outFormat;
  if (!codecs::FormatFromPath(words[2], &outFormat))
    return Fail("no image type for the ending of " + words[2]);
  std::string readError;
  imaging::RasterPtr source = ReadPicture(words[1], &readError);
  if (!source) return Fail(readError);
  // The operation gets separate rasters to read and write. Starting as a copy, the destination
  // holds the source's pixels wherever the operation writes nothing.
  imaging::RasterPtr destination(imaging::BackupDIB(source.get()));
  if (!destination) return Fail("out of memory");
  TerminalProgress progress;
  if (isatty(2)) base::SetProgressObserver(&progress);
  base::SeedRandom(seed);
  // The clock starts after decoding and copying and stops before encoding, so --time reports the
  // operation alone.
  const auto start = std::chrono::steady_clock::now();
  const bool done = op->run(destination.get(), source.get(), values, adjust::OperationContext{background});
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // The observer is a local object, so it is unregistered before the function can return,
  // including when the operation refused.
  base::SetProgressObserver(nullptr);
  if (timed) std::fprintf(stderr, "filter %s: %.2f ms\n", op->name, took.count());
  if (!done) return Fail(op->RefusalText());
  const codecs::CodecStatus status = codecs::WriteImageFile(
      outFormat, destination.get(), words[2], codecs::EncodeOptions{}, codecs::CodecJob{});
  if (status != codecs::CodecStatus::Ok)
    return Fail(words[2] + ": " + codecs::CodecStatusText(status));
  return kOk;
}

Registrar reg({"filter", "NAME[:ARGS] IN OUT [--seed N] [--background RRGGBB] [--time] | --list",
               "apply a colour adjustment, filter or effect to an image", RunFilter});

}  // namespace
}  // namespace tool
