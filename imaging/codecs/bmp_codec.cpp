#include "imaging/codecs/bmp_codec.h"

#include <cstring>

#include "imaging/codecs/byte_reader.h"

namespace codecs {

imaging::Raster* DecodeBmp(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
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
  out->assign(bytes.get(), bytes.get() + size);
  ProgressMeter(job, 1).Finish();
  return CodecStatus::Ok;
}

namespace {
void Put32(ByteBuffer* b, uint32_t v) {
  PutU16(b, static_cast<uint16_t>(v));
  PutU16(b, static_cast<uint16_t>(v >> 16));
}
}  // namespace

CodecStatus EncodeIndexedBmp(const IndexedImage& image, ByteBuffer* out) {
  if (!image.Valid()) return CodecStatus::BadArgument;
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) + 3) & ~3u;
  const uint32_t colours = static_cast<uint32_t>(image.palette.size());
  const uint32_t offset = 14 + 40 + colours * 4;
  const uint64_t total = offset + uint64_t(rowBytes) * image.height;
  if (total > UINT32_MAX) return CodecStatus::BadArgument;
  out->clear();
  out->reserve(static_cast<size_t>(total));
  PutBytes(out, "BM", 2);
  Put32(out, static_cast<uint32_t>(total));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(image.width));
  Put32(out, static_cast<uint32_t>(image.height));
  PutU16(out, 1);
  PutU16(out, 8);
  Put32(out, 0);  // uncompressed
  Put32(out, rowBytes * image.height);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, colours);
  Put32(out, colours);
  for (uint32_t c : image.palette) {  // B G R 0
    const uint8_t q[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
    PutBytes(out, q, 4);
  }
  const uint8_t pad[3] = {0, 0, 0};
  for (int y = image.height - 1; y >= 0; --y) {
    PutBytes(out, &image.indices[static_cast<size_t>(y) * image.width], image.width);
    PutBytes(out, pad, rowBytes - image.width);
  }
  return CodecStatus::Ok;
}

}  // namespace codecs
