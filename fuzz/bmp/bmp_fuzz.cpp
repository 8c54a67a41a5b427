// Fuzz harness of the BMP reader, the packed-bitmap reader and the channel
// run-length decoder. Whatever decodes must survive a write and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "imaging/bmp_file.h"
#include "imaging/channels.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"

using namespace imaging;

namespace {

void CheckRoundTrip(const Raster* r) {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  if (!NU_PutBITMAPMemory(r, &bytes, &size)) std::abort();
  RasterPtr back(NU_GetBITMAPMemory(bytes.get(), size));
  if (!back || back->width != r->width || back->height != r->height) std::abort();
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint32_t a = GetMyPixel(r, x, y), b = GetMyPixel(back.get(), x, y);
      // A 32-bit picture whose alpha is all zero reads back as RGB (opaque).
      if (a != b && !(back->bitsPerPixel == 24 && (a >> 24) == 0 && (a & 0xFFFFFF) == (b & 0xFFFFFF)))
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RasterPtr r(NU_GetBITMAPMemory(data, size));
  if (r && int64_t(r->width) * r->height <= 1 << 20) CheckRoundTrip(r.get());
  if (size > 14) RasterPtr packed(DIBHandletoRGBBitmap(data + 14, size - 14));
  if (size > 2) {
    const size_t pixels = (size_t(data[0]) << 8 | data[1]) + 1;
    auto plane = RLEDeCompressAChannel(data + 2, size - 2, pixels);
    (void)plane;
  }
  return 0;
}
