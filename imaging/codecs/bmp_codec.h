// BMP files through the raster library's bitmap file reader and writers.
#pragma once

#include "imaging/codecs/codec_job.h"
#include "imaging/codecs/indexed_image.h"

namespace codecs {

imaging::Raster* DecodeBmp(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status);
// 24-bit for RGB, 32-bit with alpha for RGBA.
CodecStatus EncodeBmp(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out);
// 8-bit indexed, uncompressed, bottom-up, with the palette's entries.
CodecStatus EncodeIndexedBmp(const IndexedImage& image, ByteBuffer* out);

}  // namespace codecs
