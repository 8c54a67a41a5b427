/*
 * Picks the decoding route by whether a JPEG's size can be read from its bytes: if so, the
 * caller's function turns that size into a needed one and a reduction is chosen from it, otherwise
 * the picture is decoded whole.
 */
#include "imaging/codecs/sized_decode.h"

#include <vector>

#include "base/atomic_file.h"
#include "imaging/codecs/jpeg_codec.h"

namespace codecs {

imaging::Raster* DecodeImageAtSize(ImageFormat f, const uint8_t* data, size_t size, const NeededSize& need,
                          const CodecJob& job, CodecStatus* status, base::Size* full) {
  int w = 0, h = 0;
  if (f != ImageFormat::Jpg || !ReadJpegSize(data, size, &w, &h)) {
    // need is not called on this path, and *full stays untouched when the decode fails.
    imaging::Raster* r = DecodeImage(f, data, size, job, status);
    if (r && full) *full = {r->width, r->height};
    return r;
  }
  // Set before decoding, so a JPEG's size is reported even if its decode then fails.
  if (full) *full = {w, h};
  const base::Size needed = need(base::Size{w, h});
  return DecodeJpegReduced(data, size, JpegReduction(w, h, needed.width, needed.height), job,
                           status);
}

imaging::Raster* ReadImageFileAtSize(ImageFormat f, const std::string& path, const NeededSize& need,
                            const CodecJob& job, CodecStatus* status, base::Size* full) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) {
    *status = CodecStatus::CannotRead;
    return nullptr;
  }
  return DecodeImageAtSize(f, bytes.data(), bytes.size(), need, job, status, full);
}

}  // namespace codecs
