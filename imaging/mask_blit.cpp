// Effect masks drawn in their colour: coverage x opacity / 255 is the alpha.
// Mode 0 draws source-over; mode 1 replaces the pixels with the colour at
// that alpha; other modes draw as mode 0.
#include "imaging/blit.h"

#include <algorithm>

#include "imaging/effect_mask.h"
#include "imaging/over_rows.h"
#include "imaging/pixel.h"

namespace imaging {

void BlockalphaBlt(Raster* d, int x, int y, int w, int h, const EffectMask* mask, int sx, int sy, int opacity,
                   int mode) {
  if (!pix::ValidRaster(d) || !mask || mask->width <= 0 || mask->height <= 0) return;
  const pix::BlitArea a = pix::ClipBlit(d->width, d->height, x, y, w, h, mask->width, mask->height, sx, sy);
  if (a.empty()) return;
  const int op = std::clamp(opacity, 0, 255);
  const int r = int(mask->colour & 255), g = int((mask->colour >> 8) & 255),
            b = int((mask->colour >> 16) & 255);
  pix::DispatchKind(d->bitsPerPixel, [&]<int DB>() {
    for (int j = 0; j < a.h; ++j) {
      uint8_t* dp = d->pixel(a.dx, a.dy + j);
      const uint8_t* cp = mask->row(a.sy + j) + a.sx;
      if (mode == 1) {
        for (int i = 0; i < a.w; ++i, dp += DB / 8)
          pix::Store<DB>(dp, {b, g, r, int(pix::Div255(uint32_t(cp[i] * op)))});
      } else if constexpr (DB == 32) {
        if (op) overrows::Mask32(dp, cp, a.w, op, b, g, r);
      } else if constexpr (DB == 24) {
        if (op) overrows::Mask24(dp, cp, a.w, op, b, g, r);
      } else {
        const pix::Px c{b, g, r, 255};
        for (int i = 0; i < a.w; ++i, dp += DB / 8) {
          const int sa = int(pix::Div255(uint32_t(cp[i] * op)));
          pix::Store<DB>(dp, pix::Over(c, sa, pix::Load<DB>(dp)));
        }
      }
    }
  });
}

}  // namespace imaging
