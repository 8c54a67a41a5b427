// The hostile-size bound of the readers whose compression has no hard
// ratio (HEVC, AV1, WebP): a flat picture may pack thousands of pixels into
// a byte, so small pictures are let through, but a picture over 16 Mpx must
// bring at least one byte for every 4096 pixels (a 48 Mpx photograph of a
// phone takes megabytes; 12 kB is the least it may take).
#pragma once

#include <cstddef>
#include <cstdint>

namespace codecs {

constexpr uint64_t kFreeDensityPixels = uint64_t(1) << 24;
constexpr uint64_t kMostPixelsPerByte = 4096;

inline bool FileCanHoldPixels(size_t fileSize, uint64_t pixels) {
  return pixels <= kFreeDensityPixels || uint64_t(fileSize) * kMostPixelsPerByte >= pixels;
}

}  // namespace codecs
