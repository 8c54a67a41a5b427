// Channel planes: the run-length scheme of one 8-bit plane and rasters
// assembled from separate planes.
//
// Run-length scheme: a control byte n, then
//   n = 0..127:   n + 1 literal bytes follow;
//   n = 128..255: one byte follows, repeated n - 125 times (3..130).
#include "imaging/channels.h"

#include <cstring>
#include <vector>

#include "imaging/channels.h"
#include "imaging/pixel.h"

namespace imaging {

std::unique_ptr<uint8_t[]> RLEDeCompressAChannel(const uint8_t* block, size_t byteCount, size_t pixelCount) {
  if ((!block && byteCount) || pixelCount == 0 || pixelCount > size_t(kMaxRasterPixels)) return nullptr;
  std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[pixelCount]);
  if (!out) return nullptr;
  size_t in = 0, o = 0;
  while (o < pixelCount) {
    if (in >= byteCount) return nullptr;
    const unsigned n = block[in++];
    if (n < 128) {
      const size_t len = n + 1;
      if (byteCount - in < len || pixelCount - o < len) return nullptr;
      std::memcpy(out.get() + o, block + in, len);
      in += len;
      o += len;
    } else {
      const size_t len = n - 125;
      if (in >= byteCount || pixelCount - o < len) return nullptr;
      std::memset(out.get() + o, block[in++], len);
      o += len;
    }
  }
  if (in != byteCount) return nullptr;  // bytes left over: the plane is damaged
  return out;
}

std::vector<uint8_t> RLECompressAChannel(const uint8_t* plane, size_t pixelCount) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < pixelCount) {
    size_t run = 1;
    while (i + run < pixelCount && run < 130 && plane[i + run] == plane[i]) ++run;
    if (run >= 3) {
      out.push_back(uint8_t(run + 125));
      out.push_back(plane[i]);
      i += run;
      continue;
    }
    size_t lit = 0;  // literals up to the next run of three
    while (i + lit < pixelCount && lit < 128) {
      if (i + lit + 2 < pixelCount && plane[i + lit] == plane[i + lit + 1] &&
          plane[i + lit] == plane[i + lit + 2])
        break;
      ++lit;
    }
    out.push_back(uint8_t(lit - 1));
    out.insert(out.end(), plane + i, plane + i + lit);
    i += lit;
  }
  return out;
}

namespace {

Raster* FromPlanes(const BitmapInfoHeader& header, const uint8_t* const* planes, int count) {
  const int w = header.width, h = header.height < 0 ? -header.height : header.height;
  if (!planes || header.height == INT32_MIN) return nullptr;
  for (int k = 0; k < count; ++k)
    if (!planes[k]) return nullptr;
  Raster* r = NewRaster(w, h, count == 5 ? 40 : 32);
  if (!r) return nullptr;
  const int n = r->bytesPerPixel();
  for (int row = 0; row < h; ++row) {  // planes hold the bottom row first
    uint8_t* dp = r->bits + size_t(row) * r->rowBytes;
    const size_t base = size_t(row) * size_t(w);
    for (int x = 0; x < w; ++x, dp += n)
      for (int k = 0; k < count; ++k) dp[k] = planes[k][base + size_t(x)];
  }
  return r;
}

}  // namespace

Raster* CreateBitmapfromChannelBlock(const BitmapInfoHeader& header, const uint8_t* const planes[4]) {
  return FromPlanes(header, planes, 4);
}

Raster* CreateBitmapfromChannelBlock2(const BitmapInfoHeader& header, const uint8_t* const planes[5]) {
  return FromPlanes(header, planes, 5);
}

}  // namespace imaging
