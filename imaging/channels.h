// The compressing side of the channel-plane run-length scheme (the reading
// side, RLEDeCompressAChannel, is declared in imaging/raster.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// One 8-bit plane of pixelCount bytes compressed; RLEDeCompressAChannel of
// the result gives the plane back.
std::vector<uint8_t> RLECompressAChannel(const uint8_t* plane, size_t pixelCount);

}  // namespace imaging
