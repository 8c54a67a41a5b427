// Frame files from arbitrary bytes: header, both slices, both bitmap reads.
#include <cstdint>
#include <cstdlib>

#include "frames/frame_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  frames::FrameDocument doc;
  if (frames::ParseFrameHeader(data, size, size, &doc) &&
      doc.previewLength() + doc.imageLength() > size)
    std::abort();  // the slices never reach past the data
  imaging::RasterPtr preview = frames::DecodeFramePreview(data, size);
  imaging::RasterPtr image = frames::DecodeFrameImage(data, size);
  for (const imaging::Raster* r : {preview.get(), image.get()})
    if (r && !imaging::RasterSizeAllowed(r->width, r->height)) std::abort();
  return 0;
}
