// libtiff over bytes in memory, for the TIFF reader and writer.
#pragma once

#include <tiffio.h>

#include <memory>

#include "imaging/codecs/codec_job.h"

namespace codecs {

struct MemFile {
  const uint8_t* data = nullptr;  // reading
  ByteBuffer* out = nullptr;      // writing
  size_t size = 0;
  size_t pos = 0;
  bool ranShort = false;  // a read asked for bytes past the end: the file is cut short
};

// A TIFF handle over f ("rm" to read, "wm" to write); libtiff's messages are
// silenced and single allocations capped at 1 GiB. Null on failure.
TIFF* OpenMem(MemFile* f, const char* mode);

struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

}  // namespace codecs
