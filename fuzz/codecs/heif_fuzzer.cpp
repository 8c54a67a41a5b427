// Feeds arbitrary bytes to the heif reader through the codec table.
#include "imaging/codecs/image_format.h"

using namespace codecs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CodecStatus status;
  imaging::RasterPtr r(DecodeImage(ImageFormat::Heif, data, size, {}, &status));
  if (r && r->width > 0) r->bits[0] ^= 1;  // touch the result
  return 0;
}
