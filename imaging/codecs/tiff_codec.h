// TIFF files through libtiff: RGB, RGBA, grey, palette, bilevel, CMYK and
// YCbCr; 8 and 16 bits; strips and tiles; every compression libtiff decodes
// (none, LZW, PackBits, Deflate, JPEG ...); associated and unassociated alpha.
// An embedded RGB colour profile is converted to sRGB; written files carry
// the sRGB profile.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

// RGBA (straight alpha) when the file has an alpha sample, RGB otherwise.
imaging::Raster* DecodeTiff(const uint8_t* data, size_t size, const CodecJob& job,
                            CodecStatus* status);
// Compression 1 none, 5 LZW, 8 Deflate, 32773 PackBits; 8-bit RGB, with
// alpha as an unassociated extra sample for RGBA rasters. Strips of 64 rows
// are compressed on up to four threads; progress is reported by the caller's.
CodecStatus EncodeTiff(const imaging::Raster* r, int compression, const CodecJob& job,
                       ByteBuffer* out);

}  // namespace codecs
