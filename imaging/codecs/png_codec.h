// PNG files through libpng: every colour type and bit depth (16-bit scaled
// to 8), palette transparency, grey with alpha, interlaced.
#pragma once

#include "imaging/codecs/codec_job.h"

// RGBA when the file has an alpha channel or transparency, RGB otherwise.
Raster* DecodePng(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status);
// RGB for RGB rasters, RGBA (straight alpha) for RGBA rasters.
CodecStatus EncodePng(const Raster* r, const CodecJob& job, ByteBuffer* out);
