// Decoding for use at a smaller size than the file's own: a JPEG is decoded
// reduced by libjpeg's DCT scaling when the size it is needed at is at most
// half of its own (1/2, 1/4 or 1/8, the largest reduction whose result still
// covers the needed size); every other file is decoded whole. For outputs
// that never show the photo larger than that size (exports of a framed
// photo, previews); where the full resolution is kept, decode whole.
#pragma once

#include <functional>
#include <string>

#include "base/geometry.h"
#include "imaging/codecs/image_format.h"

namespace codecs {

// The size the result must cover for a picture of the given upright size.
using NeededSize = std::function<base::Size(base::Size full)>;

// *full (may be null) receives the picture's own upright size.
imaging::Raster* DecodeImageAtSize(ImageFormat f, const uint8_t* data, size_t size,
                                   const NeededSize& need, const CodecJob& job, CodecStatus* status,
                                   base::Size* full = nullptr);
// The whole file read (files over 1 GiB are refused), then DecodeImageAtSize.
imaging::Raster* ReadImageFileAtSize(ImageFormat f, const std::string& path,
                                     const NeededSize& need, const CodecJob& job,
                                     CodecStatus* status, base::Size* full = nullptr);

}  // namespace codecs
