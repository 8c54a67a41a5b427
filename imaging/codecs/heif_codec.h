// HEIF files through libheif: HEIC (HEVC) and AVIF (AV1), their primary
// picture, tiled (grid) pictures included, 8 bits or deeper reduced to 8.
// Rotation, mirroring and cropping stored in the file are applied; an
// embedded colour profile, or primaries named by numbers ("nclx"), are
// converted to sRGB. Reading only.
#pragma once

#include "imaging/codecs/codec_job.h"

namespace codecs {

// RGBA when the picture has an alpha plane, RGB otherwise. Reads HEIC and
// AVIF alike: the container says which compression it holds.
imaging::Raster* DecodeHeif(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status);

// Whether the bytes start a HEIF file ("ftyp" box); *avif tells the AV1
// brands from the HEVC and generic ones.
bool IsHeifFile(const uint8_t* data, size_t size, bool* avif);

}  // namespace codecs
