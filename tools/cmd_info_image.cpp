// lumenta-tool info for image files: type, size and channels as JSON.
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "imaging/codecs/image_format.h"
#include "tools/info.h"
#include "tools/tool.h"

namespace tool {
namespace {

struct StoredDepth {
  int bitsPerPixel = 0;  // 0 when the file does not say
  int palette = 0;       // colours of its palette; 0 for none
};

// The info header follows the 14-byte file header and starts with its own size. The bit count lies
// at 24 after the old header and at 28 otherwise, so 30 bytes cover both.
StoredDepth bmpDepth(const std::vector<uint8_t>& b) {
  StoredDepth d;
  if (b.size() < 30) return d;
  const uint32_t header = base::GetLe32(&b[14]);
  const bool core = header == 12;  // the old header: 16-bit sizes, no colour count
  d.bitsPerPixel = base::GetLe16(&b[core ? 24 : 28]);
  const uint32_t used = !core && b.size() >= 50 ? base::GetLe32(&b[46]) : 0;
  // A colour count of 0 means a full palette, and one too large is treated the same: at 4 bits, 10
  // stays 10, while 0 or 20 gives 16.
  if (d.bitsPerPixel <= 8) d.palette = used && used < (1u << d.bitsPerPixel) ? int(used) : 1 << d.bitsPerPixel;
  return d;
}

// PNG stores numbers high byte first. The casts come before the shifts so that a high first byte
// is not shifted into the sign of an int.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

StoredDepth pngDepth(const std::vector<uint8_t>& b) {
  StoredDepth d;
  // The signature takes 8 bytes and the complete IHDR chunk 25, so the depth and colour type below
  // are present.
  if (b.size() < 33) return d;
  // Samples per pixel by colour type, with 0 for the undefined types 1 and 5. Type 6 at 8 bits
  // gives 8 * 4 = 32.
  static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
  const uint8_t type = b[25];
  if (type > 6 || !channels[type]) return d;
  d.bitsPerPixel = b[24] * channels[type];
  for (size_t at = 8; at + 12 <= b.size();) {  // chunks: length, name, data, CRC
    const uint32_t length = be32(&b[at]);
    // Three bytes make a colour, so a length of 768 means 256. In other colour types PLTE is
    // merely a suggestion and is not counted.
    if (std::memcmp(&b[at + 4], "PLTE", 4) == 0 && type == 3) d.palette = int(length / 3);
    // The palette must precede the pixel data, so the walk ends at IDAT. The loop condition keeps
    // the subtraction from going below zero.
    if (std::memcmp(&b[at + 4], "IDAT", 4) == 0 || length > b.size() - at - 12) break;
    at += 12 + length;
  }
  return d;
}

StoredDepth gifDepth(const std::vector<uint8_t>& b) {
  StoredDepth d;
  if (b.size() < 13) return d;
  // The low three bits hold the depth less one: 7 means 8 bits and 256 colours. The top bit tells
  // whether a global palette exists.
  d.bitsPerPixel = (b[10] & 7) + 1;
  if (b[10] & 0x80) d.palette = 1 << d.bitsPerPixel;
  return d;
}

// The depth the file stores its pixels in, which the decode may widen.
StoredDepth storedDepth(codecs::ImageFormat f, const std::vector<uint8_t>& b) {
  switch (f) {
    case codecs::ImageFormat::Bmp: return bmpDepth(b);
    case codecs::ImageFormat::Png: return pngDepth(b);
    case codecs::ImageFormat::Gif: return gifDepth(b);
    default: return {};
  }
}

int DescribeImage(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) return Fail("cannot read " + path);
  codecs::ImageFormat f;
  // Content goes first, so a PNG named .jpg is described as a PNG; the ending decides when the
  // content is not recognised.
  if (!codecs::FormatFromContent(bytes.data(), bytes.size(), &f) &&
      !codecs::FormatFromPath(path, &f))
    return Fail("not a supported image: " + path);
  codecs::CodecStatus status;
  imaging::RasterPtr r(codecs::DecodeImage(f, bytes.data(), bytes.size(), {}, &status));
  if (!r) return Fail(path + ": " + codecs::CodecStatusText(status));
  const StoredDepth stored = storedDepth(f, bytes);
  // Size and alpha come from the decoded raster, but the depth comes from the file where known: a
  // 4-bit BMP reports 4 even if decoding widened it.
  std::printf(
      "{\"file\": \"%s\", \"type\": \"%s\", \"width\": %d, \"height\": %d, "
      "\"bitsPerPixel\": %d, \"palette\": %d, \"alpha\": %s}\n",
      JsonEscape(path).c_str(), codecs::FormatInfo(f).name, r->width, r->height,
      stored.bitsPerPixel ? stored.bitsPerPixel : r->bitsPerPixel, stored.palette,
      r->hasAlpha() ? "true" : "false");
  return kOk;
}

InfoRegistrar reg({".jpg .jpeg .png .bmp .tif .tiff .tga .gif .pcx .heic .heif .avif .webp", DescribeImage});

}  // namespace
}  // namespace tool
