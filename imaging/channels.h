// Channel blocks: 8-bit planes compressed with the library's run-length
// scheme, and rasters made from separate planes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/raster.h"

namespace imaging {

// One 8-bit plane compressed with the library's run-length scheme
// (RLECompressAChannel below) decompressed to pixelCount bytes; null on damage.
std::unique_ptr<uint8_t[]> RLEDeCompressAChannel(const uint8_t* block, size_t byteCount,
                                                 size_t pixelCount);

// The 40-byte bitmap header as stored in files.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};
// Planes B, G, R, A (and A2) of width x |height| bytes each, bottom row
// first; the planes are stored as they are (A1 and A2 are not combined).
Raster* CreateBitmapfromChannelBlock(const BitmapInfoHeader& header, const uint8_t* const planes[4]);
Raster* CreateBitmapfromChannelBlock2(const BitmapInfoHeader& header, const uint8_t* const planes[5]);

// One 8-bit plane of pixelCount bytes compressed; RLEDeCompressAChannel of
// the result gives the plane back.
std::vector<uint8_t> RLECompressAChannel(const uint8_t* plane, size_t pixelCount);

}  // namespace imaging
