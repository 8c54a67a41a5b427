#include "picture/effect_render.h"

#include <algorithm>
#include <cmath>

#include "picture/mask_filters.h"

namespace {

int AlphaOffset(const Raster* r) { return r->bitsPerPixel == 40 ? 4 : 3; }

// Plane covering the source-coordinate rectangle area, alpha where it lies
// on the source, pad elsewhere.
Plane<uint8_t> AlphaPlane(const Raster* s, const CanvasRect& area, uint8_t pad) {
  Plane<uint8_t> p(area.width(), area.height(), pad);
  const int bpp = s->bytesPerPixel(), a = AlphaOffset(s);
  const CanvasRect on = area.Intersect({0, 0, s->width, s->height});
  if (on.empty()) return p;
  ParallelRanges(on.height(), int64_t(on.width()) * on.height(), [&](int r0, int r1) {
    for (int y = on.top + r0; y < on.top + r1; ++y) {
      const uint8_t* src = s->pixel(on.left, y) + a;
      uint8_t* d = p.row(y - area.top) + (on.left - area.left);
      for (int x = 0; x < on.width(); ++x, src += bpp) d[x] = *src;
    }
  });
  return p;
}

// Zeroes every plane pixel (plane placed at origin) outside keep.
void ZeroOutside(Plane<uint8_t>* p, const CanvasRect& origin, const CanvasRect& keep) {
  const CanvasRect k = keep.Intersect(origin).Moved(-origin.left, -origin.top);
  for (int y = 0; y < p->height; ++y) {
    uint8_t* r = p->row(y);
    if (k.empty() || y < k.top || y >= k.bottom) {
      std::fill_n(r, p->width, 0);
      continue;
    }
    std::fill(r, r + k.left, 0);
    std::fill(r + k.right, r + p->width, 0);
  }
}

CanvasRect WorkArea(const EffectMask* m, const CanvasRect* rect, int grow, int shift) {
  const CanvasRect all{0, 0, m->width, m->height};
  if (!rect) return all;
  return rect->Moved(shift, shift).Grown(grow).Intersect(all);
}

bool Usable(const EffectMask* m, const Raster* s, bool allow40) {
  return m && s && m->width > 0 && m->height > 0 &&
         (s->bitsPerPixel == 32 || (allow40 && s->bitsPerPixel == 40));
}

}  // namespace

void ShadowOffset(int angle, int distance, int* dx, int* dy) {
  const double t = angle * M_PI / 180.0;
  *dx = -int(std::trunc(distance * std::cos(t)));
  *dy = int(std::trunc(distance * std::sin(t)));
}

CanvasRect RenderOuterMask(EffectMask* m, const Raster* s, const MaskParams& p,
                           const CanvasRect* rect) {
  if (!Usable(m, s, true)) return {};
  const int size = std::max(0, p.size), blur = std::max(0, p.blur), u = size + blur;
  m->colour = p.colour;
  const CanvasRect work = WorkArea(m, rect, u, u);
  if (work.empty()) return {};
  // Spread over the work area grown by blur; outside the mask it counts 0.
  const CanvasRect spreadArea = work.Grown(blur);
  Plane<uint8_t> spread;
  SquareExtremum(AlphaPlane(s, spreadArea.Grown(size).Moved(-u, -u), 0), size, true, &spread);
  ZeroOutside(&spread, spreadArea, {0, 0, m->width, m->height});
  Plane<int32_t> sums;
  SquareSum(spread, blur, &sums);
  const ExactDivider div(uint32_t((2 * blur + 1) * (2 * blur + 1)));
  const int opacity = p.opacity;
  ParallelRanges(work.height(), int64_t(work.width()) * work.height(), [&](int r0, int r1) {
    for (int y = r0; y < r1; ++y) {
      const int32_t* sr = sums.row(y);
      uint8_t* d = m->row(work.top + y) + work.left;
      for (int x = 0; x < work.width(); ++x) d[x] = uint8_t(ScaleByOpacity(int(div(uint32_t(sr[x]))), opacity));
    }
  });
  return work;
}

CanvasRect RenderInnerShadowMask(EffectMask* m, const Raster* s, const MaskParams& p,
                                 const CanvasRect* rect) {
  if (!Usable(m, s, false)) return {};
  const int size = std::max(0, p.size);
  m->colour = p.colour;
  const CanvasRect work =
      WorkArea(m, rect, 0, 0).Intersect({0, 0, s->width, s->height});
  if (work.empty()) return {};
  Plane<int32_t> sums;
  SquareSum(AlphaPlane(s, work.Moved(-p.dx, -p.dy).Grown(size), 0), size, &sums);
  const ExactDivider div(uint32_t((2 * size + 1) * (2 * size + 1)));
  const int opacity = p.opacity;
  ParallelRanges(work.height(), int64_t(work.width()) * work.height(), [&](int r0, int r1) {
    for (int y = r0; y < r1; ++y) {
      const int32_t* sr = sums.row(y);
      const uint8_t* a = s->pixel(work.left, work.top + y) + 3;
      uint8_t* d = m->row(work.top + y) + work.left;
      for (int x = 0; x < work.width(); ++x) {
        const int v = std::min(255 - int(div(uint32_t(sr[x]))), int(a[4 * x]));
        d[x] = uint8_t(ScaleByOpacity(v, opacity));
      }
    }
  });
  return work;
}

CanvasRect RenderInnerGlowMask(EffectMask* m, const Raster* s, const MaskParams& p,
                               const CanvasRect* rect) {
  if (!Usable(m, s, false)) return {};
  const int size = std::max(0, p.size), blur = std::max(0, p.blur);
  m->colour = p.colour;
  const CanvasRect work =
      WorkArea(m, rect, 0, 0).Intersect({0, 0, s->width, s->height});
  if (work.empty()) return {};
  // Shrink over the work area grown by blur, limited to the widened area
  // (the mask grown by size); outside the source the minimum starts at 255.
  const CanvasRect shrinkArea = work.Grown(blur);
  Plane<uint8_t> shrunk;
  SquareExtremum(AlphaPlane(s, shrinkArea.Grown(size), 255), size, false, &shrunk);
  ZeroOutside(&shrunk, shrinkArea, CanvasRect{0, 0, m->width, m->height}.Grown(size));
  Plane<int32_t> sums;
  SquareSum(shrunk, blur, &sums);
  const ExactDivider div(uint32_t((2 * blur + 1) * (2 * blur + 1)));
  const int opacity = p.opacity;
  ParallelRanges(work.height(), int64_t(work.width()) * work.height(), [&](int r0, int r1) {
    for (int y = r0; y < r1; ++y) {
      const int32_t* sr = sums.row(y);
      const uint8_t* a = s->pixel(work.left, work.top + y) + 3;
      uint8_t* d = m->row(work.top + y) + work.left;
      for (int x = 0; x < work.width(); ++x) {
        const int v = std::min(255 - int(div(uint32_t(sr[x]))), int(a[4 * x]));
        d[x] = uint8_t(ScaleByOpacity(v, opacity));
      }
    }
  });
  return work;
}
