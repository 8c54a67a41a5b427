/*
 * Computes the pixels of effect masks from the alpha bytes of a source raster. Each renderer
 * checks its input, turns the changed source rectangle into a work area in mask pixels and passes
 * it to RenderBands, which runs a band function over strips of rows. A band gathers the alpha its
 * windows reach, applies the mask filters and writes only its own rows. The source is only read,
 * so strips can run in parallel.
 */
#include "picture/effect_render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/effect_mask.h"
#include "imaging/parallel.h"
#include "picture/mask_filters.h"

namespace picture {

namespace {

constexpr int kMaxThreads = 8;                // more only contend for memory
constexpr int64_t kBandPixels = 1 << 18;      // pixels of one band, cache-sized
constexpr int64_t kParallelPixels = 1 << 21;  // below this one thread is quicker

// Plane covering the source-coordinate rectangle area: alpha where it lies
// on the source, pad elsewhere.
Plane<uint8_t> AlphaPlane(const AlphaView& s, const base::Rect& area, uint8_t pad) {
  Plane<uint8_t> p(area.width(), area.height(), pad);
  const base::Rect on = area.Intersect({0, 0, s.width, s.height});
  // Only the overlap is read, so area may reach past the source: from -10 to 10, the first 10
  // columns keep pad and the rest hold source columns 0 to 9.
  for (int y = on.top; y < on.bottom; ++y)
    ExtractAlpha(s.at(on.left, y), s.step, on.width(), p.row(y - area.top) + (on.left - area.left));
  return p;
}

// Zeroes every pixel of p (placed at origin) outside keep.
void ZeroOutside(Plane<uint8_t>* p, const base::Rect& origin, const base::Rect& keep) {
  const base::Rect k = keep.Intersect(origin).Offset(-origin.left, -origin.top);
  for (int y = 0; y < p->height; ++y) {
    uint8_t* r = p->row(y);
    if (k.empty() || y < k.top || y >= k.bottom) {
      std::fill_n(r, p->width, 0);
    } else {
      std::fill(r, r + k.left, 0);
      std::fill(r + k.right, r + p->width, 0);
    }
  }
}

// v = 255 - window mean, capped by the pixel's own alpha, then scaled.
void FinishInner(imaging::EffectMask* m, const AlphaView& s, const Plane<uint32_t>& sums,
                 int radius, int opacity, const base::Rect& work) {
  std::vector<uint8_t> alpha(size_t(work.width()));
  for (int y = 0; y < work.height(); ++y) {
    uint8_t* d = m->row(work.top + y) + work.left;
    WindowMeans(sums.row(y), work.width(), radius, d);
    ExtractAlpha(s.at(work.left, work.top + y), s.step, work.width(), alpha.data());
    // The cap compares with full alpha, so it comes before scaling; the other order would cap an
    // already faded value.
    CapByAlpha(d, alpha.data(), work.width());
    ScaleRow(d, work.width(), opacity);
  }
}

void OuterBand(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
               const base::Rect& work) {
  const int size = p.size, blur = p.blur, u = size + blur;
  // Spread over the band grown by blur; outside the mask it counts 0.
  const base::Rect spreadArea = work.Grown(blur);
  Plane<uint8_t> spread;
  // Each filter uses up its radius on every side, so the input is grown to match. With size 3,
  // blur 2 and work 0 to 10, spreadArea is -2 to 12 and the alpha covers mask -5 to 15, which the
  // offset by u = 5 turns into source -10 to 10.
  SquareExtremum(AlphaPlane(s, spreadArea.Grown(size).Offset(-u, -u), 0), size, true, &spread);
  ZeroOutside(&spread, spreadArea, {0, 0, m->width, m->height});
  Plane<uint32_t> sums;
  SquareSum(spread, blur, &sums);
  for (int y = 0; y < work.height(); ++y) {
    uint8_t* d = m->row(work.top + y) + work.left;
    WindowMeans(sums.row(y), work.width(), blur, d);
    ScaleRow(d, work.width(), p.opacity);
  }
}

void InnerShadowBand(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                     const base::Rect& work) {
  Plane<uint32_t> sums;
  // The window of mask pixel x is centred on source pixel x - dx: with dx = -7, pixel 0 looks at
  // pixel 7. Alpha past the source counts as 0, lowering the mean near edges.
  SquareSum(AlphaPlane(s, work.Offset(-p.dx, -p.dy).Grown(p.size), 0), p.size, &sums);
  FinishInner(m, s, sums, p.size, p.opacity, work);
}

void InnerGlowBand(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                   const base::Rect& work) {
  // Shrink over the band grown by blur, limited to the widened area (the
  // mask grown by size); outside the source the minimum starts at 255.
  const base::Rect shrinkArea = work.Grown(p.blur);
  Plane<uint8_t> shrunk;
  SquareExtremum(AlphaPlane(s, shrinkArea.Grown(p.size), 255), p.size, false, &shrunk);
  // Farther out than size, the 255 padding would survive the minimum and count as solid. With size
  // 4, blur 6 and work from 0, shrinkArea starts at -6, and columns -6 and -5 become 0.
  ZeroOutside(&shrunk, shrinkArea, base::Rect{0, 0, m->width, m->height}.Grown(p.size));
  Plane<uint32_t> sums;
  SquareSum(shrunk, p.blur, &sums);
  FinishInner(m, s, sums, p.blur, p.opacity, work);
}

// Renders work in bands of rows small enough for the caches, on up to
// kMaxThreads cores of the budget. A band renders exactly what the whole area gives in
// its rows; each band recomputes `overlap` rows on either side.
using BandFn = void (*)(imaging::EffectMask*, const AlphaView&, const MaskParams&,
                        const base::Rect&);
void RenderBands(BandFn fn, imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                 const base::Rect& work, int overlap) {
  const int rowsForCache = int(kBandPixels / std::max(1, work.width() + 2 * overlap));
  // Width 1000 with overlap 12 gives 262144 / 1024 = 256 rows, so 600 rows take 3 bands, the last
  // of 88. The floor of 8 * overlap holds the repeated rows to a quarter of a full band.
  const int bandRows = std::max({rowsForCache, 8 * overlap, 16});
  const int bands = (work.height() + bandRows - 1) / bandRows;
  auto band = [&](int i) {
    base::Rect b = work;
    b.top = work.top + i * bandRows;
    b.bottom = std::min(work.bottom, b.top + bandRows);
    return b;
  };
  const int64_t pixels = int64_t(work.width()) * work.height();
  // Bands write separate rows of m, so they need no lock.
  par::ForEach(bands, pixels < kParallelPixels ? 1 : kMaxThreads,
               [&](int i) { fn(m, s, p, band(i)); });
}

base::Rect WorkArea(const imaging::EffectMask* m, const base::Rect* rect, int grow, int shift) {
  const base::Rect all{0, 0, m->width, m->height};
  if (!rect) return all;
  // For an outer mask with u = 5, source 10 to 20 becomes 15 to 25 in mask pixels and, grown by
  // the reach of the filters, 10 to 30.
  return rect->Offset(shift, shift).Grown(grow).Intersect(all);
}

bool Usable(const imaging::EffectMask* m, const AlphaView& s, const MaskParams& p) {
  return m && s.first && m->width > 0 && m->height > 0 && p.size >= 0 && p.blur >= 0 &&
         p.size <= kMaxMaskRadius && p.blur <= kMaxMaskRadius;
}

}  // namespace

void ShadowOffset(int angle, int distance, int* dx, int* dy) {
  // Truncation goes towards zero, so opposite angles mirror each other: distance 10 gives (-7, 7)
  // at 45 degrees and (7, -7) at 225.
  const double t = angle * M_PI / 180.0;
  *dx = -int(std::trunc(distance * std::cos(t)));
  *dy = int(std::trunc(distance * std::sin(t)));
}

AlphaView AlphaOf(const imaging::Raster* r) {
  AlphaView v;
  if (!r || (r->bitsPerPixel != 32 && r->bitsPerPixel != 40) || r->height <= 0) return v;
  v.first = r->pixel(0, 0) + (r->bitsPerPixel == 40 ? 4 : 3);
  v.rowStride = -ptrdiff_t(r->rowBytes);  // bottom-up rows
  v.step = r->bytesPerPixel();
  v.width = r->width;
  v.height = r->height;
  return v;
}

base::Rect RenderOuterMask(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                           const base::Rect* rect) {
  if (!Usable(m, s, p)) return {};
  // Set before the work area is tested, so a new colour takes hold even when no pixel is
  // rewritten.
  m->colour = p.colour;
  const int u = p.size + p.blur;
  const base::Rect work = WorkArea(m, rect, u, u);
  if (work.empty()) return {};
  RenderBands(OuterBand, m, s, p, work, u);
  return work;
}

base::Rect RenderInnerShadowMask(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                                 const base::Rect* rect) {
  if (!Usable(m, s, p)) return {};
  m->colour = p.colour;
  // Clipped to the source as well, because FinishInner reads alpha at the mask's own coordinates
  // and would run past a source smaller than the mask.
  const base::Rect work = WorkArea(m, rect, 0, 0).Intersect({0, 0, s.width, s.height});
  if (work.empty()) return {};
  RenderBands(InnerShadowBand, m, s, p, work, p.size);
  return work;
}

base::Rect RenderInnerGlowMask(imaging::EffectMask* m, const AlphaView& s, const MaskParams& p,
                               const base::Rect* rect) {
  if (!Usable(m, s, p)) return {};
  m->colour = p.colour;
  const base::Rect work = WorkArea(m, rect, 0, 0).Intersect({0, 0, s.width, s.height});
  if (work.empty()) return {};
  RenderBands(InnerGlowBand, m, s, p, work, p.size + p.blur);
  return work;
}

base::Rect RenderOuterMask(imaging::EffectMask* m, const imaging::Raster* s, const MaskParams& p,
                           const base::Rect* rect) {
  return RenderOuterMask(m, AlphaOf(s), p, rect);
}

base::Rect RenderInnerShadowMask(imaging::EffectMask* m, const imaging::Raster* s,
                                 const MaskParams& p, const base::Rect* rect) {
  // AlphaOf would also accept a 40-bit raster, so the inner kinds turn it away here.
  if (!s || s->bitsPerPixel != 32) return {};
  return RenderInnerShadowMask(m, AlphaOf(s), p, rect);
}

base::Rect RenderInnerGlowMask(imaging::EffectMask* m, const imaging::Raster* s,
                               const MaskParams& p, const base::Rect* rect) {
  if (!s || s->bitsPerPixel != 32) return {};
  return RenderInnerGlowMask(m, AlphaOf(s), p, rect);
}

}  // namespace picture
