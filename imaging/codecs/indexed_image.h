// A picture of palette indices: what the colour reduction produces and the
// GIF and 8-bit bitmap writers take.
#pragma once

#include <cstdint>
#include <vector>

namespace codecs {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;   // width x height, top row first
  std::vector<uint32_t> palette;  // colour words (red bits 0-7), at most 256

  // True when every index refers to a palette entry.
  bool Valid() const;
};

}  // namespace codecs
