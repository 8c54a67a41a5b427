// Rotation by an arbitrary angle onto the rotated bounding box, quarter
// turns and flips. A positive angle turns the picture clockwise on screen:
// the picture point (x, y) relative to the centre moves to
// (x cos - y sin, x sin + y cos). Outside the source is transparent.
#include "imaging/rotate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/parallel.h"
#include "imaging/pixel.h"

namespace imaging {

namespace {

struct Frame {
  int w = 0, h = 0;
  double x0 = 0, y0 = 0;  // source position of destination pixel (0, 0)
};

Frame RotatedFrame(const Raster* s, double sinA, double cosA) {
  Frame f;
  const double aw = std::fabs(s->width * cosA) + std::fabs(s->height * sinA);
  const double ah = std::fabs(s->width * sinA) + std::fabs(s->height * cosA);
  f.w = std::max(1, int(std::ceil(aw - 1e-6)));
  f.h = std::max(1, int(std::ceil(ah - 1e-6)));
  const double u = 0.5 - f.w / 2.0, v = 0.5 - f.h / 2.0;
  f.x0 = u * cosA + v * sinA + s->width / 2.0 - 0.5;
  f.y0 = -u * sinA + v * cosA + s->height / 2.0 - 0.5;
  return f;
}

// Snaps values within 1e-9 of an integer, so quarter turns land exactly.
inline double Snap(double v) {
  const double r = std::round(v);
  return std::fabs(v - r) < 1e-9 ? r : v;
}

// Sines and cosines within 1e-12 of -1, 0 or 1 taken as exactly that, so
// quarter turns land on whole pixels.
double SnapTrig(double v) {
  for (double t : {-1.0, 0.0, 1.0})
    if (std::fabs(v - t) < 1e-12) return t;
  return v;
}

// Rows per band when a rotation is split over cores; small pictures stay
// on the calling thread.
int BandRows(int w, int h) { return int64_t(w) * h >= (int64_t(1) << 17) ? 64 : h; }

inline int FastFloor(double v) {
  const int t = int(v);
  return t - (v < double(t));
}

bool Usable(const Raster* s, double sinA, double cosA) {
  return pix::ValidRaster(s) && std::isfinite(sinA) && std::isfinite(cosA) && std::fabs(sinA) <= 1.0 + 1e-9 &&
         std::fabs(cosA) <= 1.0 + 1e-9;
}

// Rows [j0, j1) of the bilinear turn of s into d; stops (and says so) when
// the flag is raised.
template <int B>
void TurnRows(const Raster* s, Raster* d, const Frame f, const double sinA, const double cosA, int j0, int j1,
              const CancelFlag* cancel, std::atomic<bool>* stopped) {
  auto source = [&](int i, int j, double* xs, double* ys) {
    *xs = f.x0 + j * sinA + i * cosA;
    *ys = f.y0 + j * cosA - i * sinA;
  };
  auto inner = [&](int i, int j) {
    double xs, ys;
    source(i, j, &xs, &ys);
    return xs >= 0 && ys >= 0 && FastFloor(xs) <= s->width - 2 && FastFloor(ys) <= s->height - 2;
  };
  auto sample = [&]<bool Checked>(int x, int y, float w, float* acc) {
    if constexpr (Checked) {
      if (x < 0 || y < 0 || x >= s->width || y >= s->height || w == 0.0f) return;
    }
    const pix::Px c = pix::Load<B>(s->pixel(x, y));
    const float wa = w * float(c.a);
    acc[0] += wa * float(c.b);
    acc[1] += wa * float(c.g);
    acc[2] += wa * float(c.r);
    acc[3] += wa;
  };
  auto pixel = [&]<bool Checked>(int i, int j, uint8_t* dp) {
    double xs, ys;
    source(i, j, &xs, &ys);
    if (xs < -1 || ys < -1 || xs >= s->width || ys >= s->height) return;
    const int x0 = FastFloor(xs), y0 = FastFloor(ys);
    const float fx = float(xs - x0), fy = float(ys - y0);
    float acc[4] = {0, 0, 0, 0};
    sample.template operator()<Checked>(x0, y0, (1 - fx) * (1 - fy), acc);
    sample.template operator()<Checked>(x0 + 1, y0, fx * (1 - fy), acc);
    sample.template operator()<Checked>(x0, y0 + 1, (1 - fx) * fy, acc);
    sample.template operator()<Checked>(x0 + 1, y0 + 1, fx * fy, acc);
    if (acc[3] <= 0.5f / 255.0f) return;
    const float inv = 1.0f / acc[3];
    auto ch = [&](float v) { return std::min(255, int(v * inv + 0.5f)); };
    pix::Store<B>(dp, {ch(acc[0]), ch(acc[1]), ch(acc[2]), std::min(255, int(acc[3] + 0.5f))});
  };
  for (int j = j0; j < j1; ++j) {
    if (stopped->load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed))) {
      stopped->store(true);
      return;
    }
    // The inner span from a linear estimate, settled with the exact test.
    double lo = 0, hi = f.w;
    auto limit = [&](double start, double step, double size) {
      if (std::fabs(step) < 1e-12) {
        if (start < 0 || start > size) hi = lo;
        return;
      }
      double t0 = -start / step, t1 = (size - start) / step;
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, std::ceil(t0));
      hi = std::min(hi, std::floor(t1) + 1);
    };
    limit(f.x0 + j * sinA, cosA, s->width - 1.0);
    limit(f.y0 + j * cosA, -sinA, s->height - 1.0);
    int a = int(std::clamp(lo, 0.0, double(f.w))), b = std::max(a, int(std::clamp(hi, 0.0, double(f.w))));
    while (a < b && !inner(a, j)) ++a;
    while (b > a && !inner(b - 1, j)) --b;
    uint8_t* row = d->row(j);
    constexpr int n = B / 8;
    for (int i = 0; i < a; ++i) pixel.template operator()<true>(i, j, row + size_t(i) * n);
    for (int i = a; i < b; ++i) pixel.template operator()<false>(i, j, row + size_t(i) * n);
    for (int i = b; i < f.w; ++i) pixel.template operator()<true>(i, j, row + size_t(i) * n);
  }
}

// One row band of the nearest-sample turn: rows [j0, j1) of d, each from its
// fixed-point start (rowX, rowY) and inside span [first, end).
template <int B>
void RapidRows(const Raster* s, Raster* d, int64_t stepX, int64_t stepY, const int64_t* rowX,
               const int64_t* rowY, const int* first, const int* end, int j0, int j1) {
  constexpr int n = B / 8;
  constexpr int kTile = 64;
  const uint8_t* const bits = s->bits;
  const int64_t rb = s->rowBytes, top = int64_t(s->height - 1);
  const int w = d->width;
  for (int ty = j0; ty < j1; ty += kTile)
    for (int tx = 0; tx < w; tx += kTile) {
      const int jEnd = std::min(j1, ty + kTile);
      for (int j = ty; j < jEnd; ++j) {
        const int i0 = std::max(tx, first[j]), i1 = std::min(tx + kTile, end[j]);
        int64_t fx = rowX[j] + stepX * i0, fy = rowY[j] + stepY * i0;
        uint8_t* dp = d->row(j) + size_t(i0) * n;
        for (int i = i0; i < i1; ++i, dp += n, fx += stepX, fy += stepY)
          std::memcpy(dp, bits + (top - (fy >> 32)) * rb + (fx >> 32) * n, n);
      }
    }
}

}  // namespace

// Nearest sampling steps through the source in 32.32 fixed point from a
// row start computed in double precision; the destination is walked in
// tiles so that the source reads stay within a few cache lines.
Raster* DIBRapidRotate(const Raster* s, double sinA, double cosA) {
  if (!Usable(s, sinA, cosA)) return nullptr;
  sinA = SnapTrig(sinA);
  cosA = SnapTrig(cosA);
  const Frame f = RotatedFrame(s, sinA, cosA);
  Raster* d = NewRaster(f.w, f.h, s->bitsPerPixel);
  if (!d) return nullptr;
  constexpr double kOne = 4294967296.0;
  const int64_t stepX = std::llround(Snap(cosA) * kOne), stepY = -std::llround(Snap(sinA) * kOne);
  const uint64_t sw = uint64_t(s->width), sh = uint64_t(s->height);
  std::vector<int64_t> rowX(size_t(f.h)), rowY(size_t(f.h));
  for (int j = 0; j < f.h; ++j) {
    rowX[size_t(j)] = std::llround(std::floor(Snap(f.x0 + j * sinA + 0.5) * kOne));
    rowY[size_t(j)] = std::llround(std::floor(Snap(f.y0 + j * cosA + 0.5) * kOne));
  }
  // The destination columns of row j that sample inside the source: one
  // interval, found from a floating estimate and settled exactly.
  auto inside = [&](int j, int i) {
    const uint64_t ix = uint64_t((rowX[size_t(j)] + stepX * i) >> 32),
                   iy = uint64_t((rowY[size_t(j)] + stepY * i) >> 32);
    return ix < sw && iy < sh;  // negative -> huge
  };
  auto span = [&](int j, int* first, int* end) {
    double lo = 0, hi = f.w;
    auto limit = [&](int64_t start, int64_t step, uint64_t size) {
      const double a = double(start) / kOne, st = double(step) / kOne;
      if (st == 0) {
        if (a < 0 || a >= double(size)) hi = lo;
        return;
      }
      double t0 = (0 - a) / st, t1 = (double(size) - a) / st;
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, std::floor(t0));
      hi = std::min(hi, std::ceil(t1));
    };
    limit(rowX[size_t(j)], stepX, sw);
    limit(rowY[size_t(j)], stepY, sh);
    int a = int(std::clamp(lo, 0.0, double(f.w))), b = int(std::clamp(hi, 0.0, double(f.w)));
    if (a >= b) {
      *first = *end = 0;
      return;
    }
    while (a < b && !inside(j, a)) ++a;
    while (a > 0 && inside(j, a - 1)) --a;
    while (b > a && !inside(j, b - 1)) --b;
    while (b < f.w && inside(j, b)) ++b;
    *first = a;
    *end = b;
  };
  std::vector<int> first(size_t(f.h)), end(size_t(f.h));
  pix::DispatchKind(s->bitsPerPixel, [&]<int B>() {
    par::ForBands(f.h, BandRows(f.w, f.h), [&](int j0, int j1) {
      for (int j = j0; j < j1; ++j) span(j, &first[size_t(j)], &end[size_t(j)]);
      RapidRows<B>(s, d, stepX, stepY, rowX.data(), rowY.data(), first.data(), end.data(), j0, j1);
    });
  });
  return d;
}

// Bilinear sampling; each row's inner span, where all four samples lie in
// the source, skips the bounds checks (the result is the same either way).
Raster* DIBRotate(const Raster* s, double sinA, double cosA, const CancelFlag* cancel) {
  if (!Usable(s, sinA, cosA)) return nullptr;
  sinA = SnapTrig(sinA);
  cosA = SnapTrig(cosA);
  const Frame f = RotatedFrame(s, sinA, cosA);
  RasterPtr d(NewRaster(f.w, f.h, s->bitsPerPixel));
  if (!d) return nullptr;
  std::atomic<bool> stopped{false};
  Raster* out = d.get();
  pix::DispatchKind(s->bitsPerPixel, [&]<int B>() {
    par::ForBands(f.h, BandRows(f.w, f.h), [&](int j0, int j1) {
      TurnRows<B>(s, out, f, sinA, cosA, j0, j1, cancel, &stopped);
    });
  });
  if (stopped) return nullptr;
  return d.release();
}

void DIBFlipHorz(Raster* r) {
  if (!pix::ValidRaster(r)) return;
  const int n = r->bytesPerPixel();
  for (int y = 0; y < r->height; ++y) {
    uint8_t* row = r->row(y);
    for (int a = 0, b = r->width - 1; a < b; ++a, --b)
      std::swap_ranges(row + size_t(a) * n, row + size_t(a) * n + n, row + size_t(b) * n);
  }
}

void DIBFlipVert(Raster* r) {
  if (!pix::ValidRaster(r)) return;
  for (int a = 0, b = r->height - 1; a < b; ++a, --b)
    std::swap_ranges(r->row(a), r->row(a) + r->rowBytes, r->row(b));
}

void DIBRotate180(Raster* r) {
  DIBFlipHorz(r);
  DIBFlipVert(r);
}

Raster* DIBRotate90(const Raster* r) {
  if (!pix::ValidRaster(r)) return nullptr;
  Raster* d = NewRaster(r->height, r->width, r->bitsPerPixel);
  if (!d) return nullptr;
  const int n = r->bytesPerPixel();
  for (int j = 0; j < d->height; ++j) {
    uint8_t* dp = d->row(j);
    for (int i = 0; i < d->width; ++i, dp += n) std::memcpy(dp, r->pixel(j, r->height - 1 - i), size_t(n));
  }
  return d;
}

}  // namespace imaging
