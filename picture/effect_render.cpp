#include "picture/effect_render.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "picture/mask_filters.h"

namespace {

int g_threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
constexpr int64_t kBandPixels = 1 << 17;  // smallest band worth a thread

int AlphaOffset(const Raster* r) { return r->bitsPerPixel == 40 ? 4 : 3; }

// Plane covering the source-coordinate rectangle area: alpha where it lies
// on the source, pad elsewhere.
Plane<uint8_t> AlphaPlane(const Raster* s, const CanvasRect& area, uint8_t pad) {
  Plane<uint8_t> p(area.width(), area.height(), pad);
  const int bpp = s->bytesPerPixel();
  const CanvasRect on = area.Intersect({0, 0, s->width, s->height});
  for (int y = on.top; y < on.bottom; ++y)
    ExtractAlpha(s->pixel(on.left, y) + AlphaOffset(s), bpp, on.width(),
                 p.row(y - area.top) + (on.left - area.left));
  return p;
}

// Zeroes every pixel of p (placed at origin) outside keep.
void ZeroOutside(Plane<uint8_t>* p, const CanvasRect& origin, const CanvasRect& keep) {
  const CanvasRect k = keep.Intersect(origin).Moved(-origin.left, -origin.top);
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
void FinishInner(EffectMask* m, const Raster* s, const Plane<uint32_t>& sums, int radius,
                 int opacity, const CanvasRect& work) {
  std::vector<uint8_t> alpha(size_t(work.width()));
  for (int y = 0; y < work.height(); ++y) {
    uint8_t* d = m->row(work.top + y) + work.left;
    WindowMeans(sums.row(y), work.width(), radius, d);
    ExtractAlpha(s->pixel(work.left, work.top + y) + 3, 4, work.width(), alpha.data());
    CapByAlpha(d, alpha.data(), work.width());
    ScaleRow(d, work.width(), opacity);
  }
}

void OuterBand(EffectMask* m, const Raster* s, const MaskParams& p, const CanvasRect& work) {
  const int size = p.size, blur = p.blur, u = size + blur;
  // Spread over the band grown by blur; outside the mask it counts 0.
  const CanvasRect spreadArea = work.Grown(blur);
  Plane<uint8_t> spread;
  SquareExtremum(AlphaPlane(s, spreadArea.Grown(size).Moved(-u, -u), 0), size, true, &spread);
  ZeroOutside(&spread, spreadArea, {0, 0, m->width, m->height});
  Plane<uint32_t> sums;
  SquareSum(spread, blur, &sums);
  for (int y = 0; y < work.height(); ++y) {
    uint8_t* d = m->row(work.top + y) + work.left;
    WindowMeans(sums.row(y), work.width(), blur, d);
    ScaleRow(d, work.width(), p.opacity);
  }
}

void InnerShadowBand(EffectMask* m, const Raster* s, const MaskParams& p, const CanvasRect& work) {
  Plane<uint32_t> sums;
  SquareSum(AlphaPlane(s, work.Moved(-p.dx, -p.dy).Grown(p.size), 0), p.size, &sums);
  FinishInner(m, s, sums, p.size, p.opacity, work);
}

void InnerGlowBand(EffectMask* m, const Raster* s, const MaskParams& p, const CanvasRect& work) {
  // Shrink over the band grown by blur, limited to the widened area (the
  // mask grown by size); outside the source the minimum starts at 255.
  const CanvasRect shrinkArea = work.Grown(p.blur);
  Plane<uint8_t> shrunk;
  SquareExtremum(AlphaPlane(s, shrinkArea.Grown(p.size), 255), p.size, false, &shrunk);
  ZeroOutside(&shrunk, shrinkArea, CanvasRect{0, 0, m->width, m->height}.Grown(p.size));
  Plane<uint32_t> sums;
  SquareSum(shrunk, p.blur, &sums);
  FinishInner(m, s, sums, p.blur, p.opacity, work);
}

// Renders work in bands of rows, on several threads when it is large. A
// band renders exactly what the whole area would give in its rows.
using BandFn = void (*)(EffectMask*, const Raster*, const MaskParams&, const CanvasRect&);
void RenderBands(BandFn fn, EffectMask* m, const Raster* s, const MaskParams& p,
                 const CanvasRect& work) {
  const int64_t pixels = int64_t(work.width()) * work.height();
  const int bands = int(std::clamp<int64_t>(pixels / kBandPixels, 1, std::min(g_threads, work.height())));
  if (bands <= 1) {
    fn(m, s, p, work);
    return;
  }
  std::vector<std::thread> pool;
  for (int i = 1; i < bands; ++i) {
    CanvasRect band = work;
    band.top = work.top + int(int64_t(work.height()) * i / bands);
    band.bottom = work.top + int(int64_t(work.height()) * (i + 1) / bands);
    pool.emplace_back(fn, m, s, std::cref(p), band);
  }
  CanvasRect first = work;
  first.bottom = work.top + int(work.height() / bands);
  fn(m, s, p, first);
  for (std::thread& t : pool) t.join();
}

CanvasRect WorkArea(const EffectMask* m, const CanvasRect* rect, int grow, int shift) {
  const CanvasRect all{0, 0, m->width, m->height};
  if (!rect) return all;
  return rect->Moved(shift, shift).Grown(grow).Intersect(all);
}

bool Usable(const EffectMask* m, const Raster* s, const MaskParams& p, bool allow40) {
  return m && s && m->width > 0 && m->height > 0 && p.size >= 0 && p.blur >= 0 &&
         p.size <= kMaxMaskRadius && p.blur <= kMaxMaskRadius &&
         (s->bitsPerPixel == 32 || (allow40 && s->bitsPerPixel == 40));
}

}  // namespace

void SetMaskRenderThreads(int n) { g_threads = std::max(1, n); }
int MaskRenderThreads() { return g_threads; }

void ShadowOffset(int angle, int distance, int* dx, int* dy) {
  const double t = angle * M_PI / 180.0;
  *dx = -int(std::trunc(distance * std::cos(t)));
  *dy = int(std::trunc(distance * std::sin(t)));
}

CanvasRect RenderOuterMask(EffectMask* m, const Raster* s, const MaskParams& p,
                           const CanvasRect* rect) {
  if (!Usable(m, s, p, true)) return {};
  m->colour = p.colour;
  const int u = p.size + p.blur;
  const CanvasRect work = WorkArea(m, rect, u, u);
  if (work.empty()) return {};
  RenderBands(OuterBand, m, s, p, work);
  return work;
}

CanvasRect RenderInnerShadowMask(EffectMask* m, const Raster* s, const MaskParams& p,
                                 const CanvasRect* rect) {
  if (!Usable(m, s, p, false)) return {};
  m->colour = p.colour;
  const CanvasRect work = WorkArea(m, rect, 0, 0).Intersect({0, 0, s->width, s->height});
  if (work.empty()) return {};
  RenderBands(InnerShadowBand, m, s, p, work);
  return work;
}

CanvasRect RenderInnerGlowMask(EffectMask* m, const Raster* s, const MaskParams& p,
                               const CanvasRect* rect) {
  if (!Usable(m, s, p, false)) return {};
  m->colour = p.colour;
  const CanvasRect work = WorkArea(m, rect, 0, 0).Intersect({0, 0, s->width, s->height});
  if (work.empty()) return {};
  RenderBands(InnerGlowBand, m, s, p, work);
  return work;
}
