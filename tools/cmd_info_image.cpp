// lumenta-tool info for image files: type, size and channels as JSON.
#include <cstdio>

#include "base/atomic_file.h"
#include "imaging/codecs/image_format.h"
#include "tools/info.h"
#include "tools/tool.h"

namespace tool {
namespace {

int DescribeImage(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) return Fail("cannot read " + path);
  codecs::ImageFormat f;
  if (!codecs::FormatFromContent(bytes.data(), bytes.size(), &f) &&
      !codecs::FormatFromPath(path, &f))
    return Fail("not a supported image: " + path);
  codecs::CodecStatus status;
  imaging::RasterPtr r(codecs::DecodeImage(f, bytes.data(), bytes.size(), {}, &status));
  if (!r) return Fail(path + ": " + codecs::CodecStatusText(status));
  std::printf(
      "{\"file\": \"%s\", \"type\": \"%s\", \"width\": %d, \"height\": %d, "
      "\"bitsPerPixel\": %d, \"alpha\": %s}\n",
      JsonEscape(path).c_str(), codecs::FormatInfo(f).name, r->width, r->height, r->bitsPerPixel,
      r->hasAlpha() ? "true" : "false");
  return kOk;
}

InfoRegistrar reg({".jpg .jpeg .png .bmp .tif .tiff .tga .gif .pcx .heic .heif .avif .webp", DescribeImage});

}  // namespace
}  // namespace tool
