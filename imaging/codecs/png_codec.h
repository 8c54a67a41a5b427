// PNG files, read through libpng: every colour type and bit depth (16-bit scaled
// to 8), palette transparency, grey with alpha, interlaced; an embedded RGB
// colour profile (iCCP) is converted to sRGB.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

// RGBA when the file has an alpha channel or transparency, RGB otherwise.
imaging::Raster* DecodePng(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status);
// RGB for RGB rasters, RGBA (straight alpha) for RGBA rasters. Rows are
// filtered with Up and deflated in bands on up to four threads, each band
// primed with the end of the one before, into one zlib stream. The file says
// it is sRGB (sRGB chunk, perceptual, with the matching gAMA and cHRM).
CodecStatus EncodePng(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out);

}  // namespace codecs
