/*
 * Adapts the raster library's in-memory BMP reader and writers to the codec interface, turning
 * null and false results into CodecStatus values. The job is asked about a stop only before the
 * library call, which runs in one piece. With a total of 1, the meter therefore has nothing to
 * report but the closing 100.
 */
#include "imaging/codecs/bmp_codec.h"

#include "imaging/bmp_file.h"

namespace codecs {

imaging::Raster* DecodeBmp(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
  // The status already holds Damaged here, so the plain null returns need not set it.
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return nullptr;
  if (job.stopped()) {
    *status = CodecStatus::Stopped;
    return nullptr;
  }
  ProgressMeter meter(job, 1);
  imaging::Raster* r = imaging::NU_GetBITMAPMemory(data, size);
  if (!r) return nullptr;
  meter.Finish();
  *status = CodecStatus::Ok;
  return r;
}

CodecStatus EncodeBmp(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out) {
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32)) return CodecStatus::BadArgument;
  if (job.stopped()) return CodecStatus::Stopped;
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  if (!imaging::NU_PutBITMAPMemory(r, &bytes, &size)) return CodecStatus::CannotWrite;
  // assign replaces whatever the caller's buffer held before.
  out->assign(bytes.get(), bytes.get() + size);
  ProgressMeter(job, 1).Finish();
  return CodecStatus::Ok;
}

CodecStatus EncodeIndexedBmp(const IndexedImage& image, ByteBuffer* out) {
  if (!image.Valid()) return CodecStatus::BadArgument;
  return imaging::NU_PutIndexedBITMAPMemory(image.width, image.height, image.indices.data(),
                                            image.palette.data(), int(image.palette.size()), out)
             ? CodecStatus::Ok
             : CodecStatus::BadArgument;
}

}  // namespace codecs
