// JPEG files through libjpeg-turbo: baseline and progressive, greyscale,
// YCbCr, CMYK and YCCK; the EXIF orientation is applied and an embedded RGB
// colour profile converted to sRGB. Written files carry the sRGB profile.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

imaging::Raster* DecodeJpeg(const uint8_t* data, size_t size, const CodecJob& job,
                            CodecStatus* status);

// Decoding reduced by libjpeg's DCT scaling: reduction 1, 2, 4 or 8, each
// side of the result the stored side divided by it, rounded up.
imaging::Raster* DecodeJpegReduced(const uint8_t* data, size_t size, int reduction,
                                   const CodecJob& job, CodecStatus* status);
// The upright size (EXIF orientation applied) from the header alone; false
// for files DecodeJpeg refuses at their header.
bool ReadJpegSize(const uint8_t* data, size_t size, int* width, int* height);
// The largest reduction (8, 4 or 2) whose result still covers the needed
// size, sides of the same orientation; 1 when the needed size is more than
// half of width x height in either direction.
int JpegReduction(int width, int height, int neededWidth, int neededHeight);

// Quality 1..12 (12 best) maps onto libjpeg's scale as (15 * q + 10) / 2,
// i.e. 12, 20, 27 ... 80, 87, 95; quality 12 also keeps full colour
// resolution (no chroma subsampling). Alpha is dropped.
int JpegLibraryQuality(int quality);
CodecStatus EncodeJpeg(const imaging::Raster* r, int quality, bool progressive, const CodecJob& job,
                       ByteBuffer* out);

}  // namespace codecs
