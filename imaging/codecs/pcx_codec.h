// PCX files: 1, 4 and 8-bit paletted (4-bit packed or as four 1-bit planes),
// 24-bit as three planes and 32-bit as four; always run-length encoded.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

imaging::Raster* DecodePcx(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status);
// 24-bit, three planes, version 5; alpha of an RGBA raster is dropped.
CodecStatus EncodePcx(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out);

}  // namespace codecs
