// TGA files: true-colour (15/16/24/32 bits), grey and colour-mapped, plain
// or run-length encoded, bottom-left or top-left origin.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

// RGB, or RGBA for files that carry alpha; null with *status on failure.
imaging::Raster* DecodeTga(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status);
// 24-bit for RGB, 32-bit with 8 alpha bits for RGBA; bottom-left origin.
CodecStatus EncodeTga(const imaging::Raster* r, bool rle, const CodecJob& job, ByteBuffer* out);

}  // namespace codecs
