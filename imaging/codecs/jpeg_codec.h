// JPEG files through libjpeg-turbo: baseline and progressive, greyscale,
// YCbCr, CMYK and YCCK; the EXIF orientation is applied and an embedded RGB
// colour profile converted to sRGB. Written files carry the sRGB profile.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

imaging::Raster* DecodeJpeg(const uint8_t* data, size_t size, const CodecJob& job,
                            CodecStatus* status);

// Quality 1..12 (12 best) maps onto libjpeg's scale as (15 * q + 10) / 2,
// i.e. 12, 20, 27 ... 80, 87, 95; quality 12 also keeps full colour
// resolution (no chroma subsampling). Alpha is dropped.
int JpegLibraryQuality(int quality);
CodecStatus EncodeJpeg(const imaging::Raster* r, int quality, bool progressive, const CodecJob& job,
                       ByteBuffer* out);

}  // namespace codecs
