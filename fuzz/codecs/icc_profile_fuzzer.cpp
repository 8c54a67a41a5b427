// Feeds arbitrary bytes as an embedded colour profile to the conversion to
// sRGB, on a small picture with alpha.
#include "imaging/codecs/colour_profile.h"

using namespace codecs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  imaging::RasterPtr r(imaging::NewRGBAPic(7, 5));
  if (!r) return 0;
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width * 4; ++x) r->row(y)[x] = static_cast<uint8_t>(x * 37 + y * 11);
  ConvertToSrgb(r.get(), data, size);
  return 0;
}
