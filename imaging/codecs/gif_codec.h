// GIF files through giflib: the first frame, placed on the logical screen,
// with its transparent colour. Writing takes an indexed picture.
#pragma once

#include "imaging/codecs/codec_job.h"
#include "imaging/codecs/indexed_image.h"

namespace codecs {

// RGBA when the frame has a transparent colour or leaves part of the screen
// uncovered (that part transparent), RGB otherwise.
imaging::Raster* DecodeGif(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status);
CodecStatus EncodeGif(const IndexedImage& image, bool interlace, const CodecJob& job,
                      ByteBuffer* out);

}  // namespace codecs
