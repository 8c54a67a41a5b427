#include "adjust/tone.h"

#include <algorithm>
#include <array>

#include "adjust/colour_space.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "imaging/raster.h"

namespace adjust {

template <class Op>
static void EachPixel(Raster* d, const Raster* s, bool progress, Op op) {
  ForRows(s->height, s->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x < s->width; ++x, in += 4, out += 4) op(out, in);
    }
  }, progress);
}

bool GrayscaleFilter(Raster* d, const Raster* s) {
  if (!SameRgbaPair(d, s)) return false;
  // The lightness depends only on max + min (0..510).
  std::array<uint8_t, 511> grey;
  for (int sum = 0; sum <= 510; ++sum)
    grey[sum] = static_cast<uint8_t>(GreyOfLightness((sum * 100 + 25) / 51));
  base::Progress().Start();
  EachPixel(d, s, true, [&](uint8_t* out, const uint8_t* in) {
    const int mx = std::max({in[0], in[1], in[2]}), mn = std::min({in[0], in[1], in[2]});
    out[0] = out[1] = out[2] = grey[mx + mn];
    out[3] = in[3];
  });
  base::Progress().Stop();
  return true;
}

bool InvertFilter(Raster* d, const Raster* s) {
  if (!SameRgbaPair(d, s)) return false;
  EachPixel(d, s, false, [](uint8_t* out, const uint8_t* in) {
    out[0] = static_cast<uint8_t>(255 - in[0]);
    out[1] = static_cast<uint8_t>(255 - in[1]);
    out[2] = static_cast<uint8_t>(255 - in[2]);
    out[3] = in[3];
  });
  return true;
}

}  // namespace adjust
