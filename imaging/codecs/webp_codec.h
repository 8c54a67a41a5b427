// WebP files through libwebp: lossy and lossless, with or without alpha;
// of an animation the first frame on its canvas. An embedded colour profile
// (ICCP) is converted to sRGB. Written files are lossy, tagged sRGB.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

// RGBA when the file has alpha (animations always), RGB otherwise.
imaging::Raster* DecodeWebp(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status);
// Whether the bytes start a WebP file (RIFF ... WEBP).
bool IsWebpFile(const uint8_t* data, size_t size);

// Quality 1..12 on the JPEG writer's scale (12, 20 ... 95); alpha is kept
// (compressed losslessly) for RGBA rasters.
CodecStatus EncodeWebp(const imaging::Raster* r, int quality, const CodecJob& job, ByteBuffer* out);

}  // namespace codecs
