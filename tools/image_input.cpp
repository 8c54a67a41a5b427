#include "tools/image_input.h"

#include <vector>

#include "base/atomic_file.h"

namespace tool {

imaging::RasterPtr ReadAnyImage(const std::string& path, const codecs::CodecJob& job, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) {
    *error = "cannot read " + path;
    return nullptr;
  }
  codecs::ImageFormat format;
  if (!codecs::FormatFromContent(bytes.data(), bytes.size(), &format) && !codecs::FormatFromPath(path, &format)) {
    *error = "not a supported image: " + path;
    return nullptr;
  }
  codecs::CodecStatus status = codecs::CodecStatus::Ok;
  imaging::RasterPtr r(codecs::DecodeImage(format, bytes.data(), bytes.size(), job, &status));
  if (!r) *error = path + ": " + codecs::CodecStatusText(status);
  return r;
}

}  // namespace tool
