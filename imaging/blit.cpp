// Rectangle blits: source-over copies, exact copies, grey copies, tiling.
#include "imaging/blit.h"

#include <cstring>

#include "imaging/over_rows.h"
#include "imaging/pixel.h"

namespace imaging {

namespace {

using pix::BlitArea;

// Draws one raster into another by clipping first and then running a row loop compiled for the
// pair of pixel sizes. The blits that move pixels call Prepare, which validates both rasters and
// leaves the clipped rectangle in a BlitArea; pix::DispatchKinds then picks the row template, with
// DB and SB as the bits per pixel of destination and source. The row loops check no bounds
// themselves, so they must get only an area from Prepare. BlockTile has no row loop: it cuts its
// rectangle into pieces and hands each to BlockCopy.
template <int DB, int SB>
void OverRows(Raster* d, const Raster* s, const BlitArea& a, int op) {
  for (int j = 0; j < a.h; ++j) {
    uint8_t* dp = d->pixel(a.dx, a.dy + j);
    const uint8_t* sp = s->pixel(a.sx, a.sy + j);
    if constexpr (SB == 32 && DB == 32) {
      overrows::Over32to32(dp, sp, a.w, op);
    } else if constexpr (SB == 32 && DB == 24) {
      overrows::Over32to24(dp, sp, a.w, op);
    } else if constexpr (SB == 40 && DB == 32) {
      overrows::Over40to32(dp, sp, a.w, op);
    } else if constexpr (SB == 40 && DB == 24) {
      overrows::Over40to24(dp, sp, a.w, op);
    } else {
      for (int i = 0; i < a.w; ++i, dp += DB / 8, sp += SB / 8) {
        const pix::Px c = pix::Load<SB>(sp);
        const int sa = int(pix::Div255(uint32_t(c.a * op)));
        pix::Store<DB>(dp, pix::OverFor<DB>(c, sa, pix::Load<DB>(dp)));
      }
    }
  }
}

template <int DB, int SB>
void CopyRows(Raster* d, const Raster* s, const BlitArea& a) {
  for (int j = 0; j < a.h; ++j) {
    uint8_t* dp = d->pixel(a.dx, a.dy + j);
    const uint8_t* sp = s->pixel(a.sx, a.sy + j);
    if constexpr (SB == DB) {
      std::memmove(dp, sp, size_t(a.w) * (SB / 8));
    } else {
      for (int i = 0; i < a.w; ++i, dp += DB / 8, sp += SB / 8) pix::Store<DB>(dp, pix::Load<SB>(sp));
    }
  }
}

template <int DB, int SB>
void GreyRows(Raster* d, const Raster* s, const BlitArea& a, int op) {
  for (int j = 0; j < a.h; ++j) {
    uint8_t* dp = d->pixel(a.dx, a.dy + j);
    const uint8_t* sp = s->pixel(a.sx, a.sy + j);
    for (int i = 0; i < a.w; ++i, dp += DB / 8, sp += SB / 8) {
      pix::Px c = pix::Load<SB>(sp);
      // The weights add up to 256, so white stays 255 and the 128 rounds: pure red gives (77 x 255
      // + 128) >> 8 = 77.
      const int y = (77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8;
      c.r = c.g = c.b = y;
      const int sa = int(pix::Div255(uint32_t(c.a * op)));
      pix::Store<DB>(dp, pix::OverFor<DB>(c, sa, pix::Load<DB>(dp)));
    }
  }
}

// False means nothing to draw, and callers return at once; *a is written only after both rasters
// pass.
bool Prepare(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, BlitArea* a) {
  if (!pix::ValidRaster(d) || !pix::ValidRaster(s)) return false;
  *a = pix::ClipBlit(d->width, d->height, x, y, w, h, s->width, s->height, sx, sy);
  return !a->empty();
}

int ClampOpacity(int op) { return op < 0 ? 0 : op > 255 ? 255 : op; }

}  // namespace

void BlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity) {
  BlitArea a;
  if (!Prepare(d, x, y, w, h, s, sx, sy, &a)) return;
  const int op = ClampOpacity(opacity);
  if (op == 0) return;
  // An opaque source at full opacity replaces the pixels outright, so a plain copy gives the
  // source-over result without blending.
  if (!s->hasAlpha() && op == 255) {
    pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel,
                       [&]<int DB, int SB>() { CopyRows<DB, SB>(d, s, a); });
    return;
  }
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel,
                     [&]<int DB, int SB>() { OverRows<DB, SB>(d, s, a, op); });
}

void BlockBlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
  BlitArea a;
  if (!Prepare(d, x, y, w, h, s, sx, sy, &a)) return;
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel, [&]<int DB, int SB>() { CopyRows<DB, SB>(d, s, a); });
}

void BlockCopyInGray(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity) {
  BlitArea a;
  if (!Prepare(d, x, y, w, h, s, sx, sy, &a)) return;
  const int op = ClampOpacity(opacity);
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel,
                     [&]<int DB, int SB>() { GreyRows<DB, SB>(d, s, a, op); });
}

void BlockTile(Raster* d, int x, int y, int w, int h, const Raster* s, int phaseX, int phaseY, int opacity) {
  if (!pix::ValidRaster(d) || !pix::ValidRaster(s)) return;
  const base::Rect r = pix::ClipTo(x, y, w, h, d->width, d->height);
  if (r.empty()) return;
  // C++ remainders keep the sign of v, hence the second step: -3 with n = 8 goes to -3, then 5.
  auto wrap = [](int64_t v, int n) { return int(((v % n) + n) % n); };
  // The part clipped off the left moves the phase along: x = -10 cut to 0 with phase 0 and a tile
  // 8 wide starts at source column 2.
  const int px0 = wrap(int64_t(phaseX) + (int64_t(r.left) - x), s->width);
  const int py0 = wrap(int64_t(phaseY) + (int64_t(r.top) - y), s->height);
  // Only the first band starts inside the tile. With a tile 10 high, py0 = 7 and 25 rows to fill,
  // the bands are 3, 10, 10 and 2 rows.
  for (int ty = 0, py = py0; ty < r.height(); py = 0) {
    const int bh = std::min(s->height - py, r.height() - ty);
    for (int tx = 0, px = px0; tx < r.width(); px = 0) {
      const int bw = std::min(s->width - px, r.width() - tx);
      BlockCopy(d, r.left + tx, r.top + ty, bw, bh, s, px, py, opacity);
      tx += bw;
    }
    ty += bh;
  }
}

}  // namespace imaging
