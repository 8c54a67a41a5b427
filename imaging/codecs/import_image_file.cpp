#include "imaging/codecs/import_image_file.h"

#include <cstring>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/codecs/graph_file_io.h"

namespace codecs {

namespace {

bool IsPhoneType(ImageFormat f) {
  return f == ImageFormat::Heif || f == ImageFormat::Avif || f == ImageFormat::Webp;
}

bool EndsIn(const std::string& lowered, const char* ending) {
  const size_t n = ending ? std::strlen(ending) : 0;
  return n && lowered.size() >= n && lowered.compare(lowered.size() - n, n, ending) == 0;
}

// For the phone types the content decides among them, the ending when it
// names none.
imaging::Raster* ReadPhoneFile(const std::string& path, ImageFormat byEnding) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) return nullptr;
  ImageFormat f;
  if (!FormatFromContent(bytes.data(), bytes.size(), &f) || !IsPhoneType(f)) f = byEnding;
  CodecStatus status;
  return DecodeImage(f, bytes.data(), bytes.size(), GraphFileIOJob(), &status);
}

}  // namespace

bool ImportFormatForPath(const std::string& path, ImageFormat* f) {
  const std::string lowered = base::Lower(path);
  // The seven types by their one four-character ending (".jpeg" is not
  // one), the phone types by both of theirs.
  for (const auto& i : ImageFormats())
    if (EndsIn(lowered, i.ending) || (IsPhoneType(i.format) && EndsIn(lowered, i.otherEnding)))
      return (*f = i.format), true;
  return false;
}

imaging::Raster* ImportImageFile(const std::string& path) {
  base::ProgressObserver& display = base::Progress();
  display.Start();
  display.Percent(0);
  imaging::Raster* r = nullptr;
  ImageFormat f;
  if (ImportFormatForPath(path, &f)) {
    CodecStatus status;
    r = IsPhoneType(f) ? ReadPhoneFile(path, f) : ReadImageFile(f, path, GraphFileIOJob(), &status);
  }
  display.Stop();
  return r;
}

}  // namespace codecs
