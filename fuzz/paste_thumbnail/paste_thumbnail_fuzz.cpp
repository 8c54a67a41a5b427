// Fuzz harness of the paste library's thumbnail-cache reader: whatever it
// accepts fits 66 x 60 and fills one side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "canvas/paste_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  imaging::RasterPtr thumb = canvas::ReadThumbnailMemory(data, size);
  if (thumb && (thumb->width < 1 || thumb->height < 1 || thumb->width > canvas::kThumbWidth ||
                thumb->height > canvas::kThumbHeight ||
                (thumb->width != canvas::kThumbWidth && thumb->height != canvas::kThumbHeight)))
    std::abort();
  return 0;
}
