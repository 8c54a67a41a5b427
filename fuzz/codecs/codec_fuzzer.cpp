// One harness for every image reader of the codec table; the build makes one
// binary per type with FUZZ_FORMAT set to its ImageFormat. What decodes is
// written again in the same type and read back at the same size (where the
// type is written at all: HEIF is only read).
#include <cstdint>
#include <cstdlib>

#include "imaging/codecs/image_format.h"

using namespace codecs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr ImageFormat format = ImageFormat::FUZZ_FORMAT;
  CodecStatus status;
  imaging::RasterPtr r(DecodeImage(format, data, size, {}, &status));
  if (!r) return 0;
  if (!FormatWritable(format) || int64_t(r->width) * r->height > 256 * 256) return 0;
  ByteBuffer encoded;
  if (EncodeImage(format, r.get(), {}, {}, &encoded) != CodecStatus::Ok) std::abort();
  imaging::RasterPtr back(DecodeImage(format, encoded.data(), encoded.size(), {}, &status));
  if (!back || back->width != r->width || back->height != r->height) std::abort();
  return 0;
}
