// Rotation by an arbitrary angle onto the rotated bounding box, quarter
// turns and flips. A positive angle turns the picture clockwise on screen:
// the picture point (x, y) relative to the centre moves to
// (x cos - y sin, x sin + y cos). Outside the source is transparent.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/pixel.h"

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

bool Usable(const Raster* s, double sinA, double cosA) {
  return pix::ValidRaster(s) && std::isfinite(sinA) && std::isfinite(cosA) &&
         std::fabs(sinA) <= 1.0 + 1e-9 && std::fabs(cosA) <= 1.0 + 1e-9;
}

}  // namespace

// Nearest sampling steps through the source in 32.32 fixed point from a
// row start computed in double precision; the destination is walked in
// tiles so that the source reads stay within a few cache lines.
Raster* DIBRapidRotate(const Raster* s, double sinA, double cosA) {
  if (!Usable(s, sinA, cosA)) return nullptr;
  const Frame f = RotatedFrame(s, sinA, cosA);
  Raster* d = NewRaster(f.w, f.h, s->bitsPerPixel);
  if (!d) return nullptr;
  constexpr double kOne = 4294967296.0;
  constexpr int kTile = 64;
  const int64_t stepX = std::llround(Snap(cosA) * kOne), stepY = -std::llround(Snap(sinA) * kOne);
  const uint64_t sw = uint64_t(s->width), sh = uint64_t(s->height);
  std::vector<int64_t> rowX(size_t(f.h)), rowY(size_t(f.h));
  for (int j = 0; j < f.h; ++j) {
    rowX[size_t(j)] = std::llround(std::floor(Snap(f.x0 + j * sinA + 0.5) * kOne));
    rowY[size_t(j)] = std::llround(std::floor(Snap(f.y0 + j * cosA + 0.5) * kOne));
  }
  pix::DispatchKind(s->bitsPerPixel, [&]<int B>() {
    constexpr int n = B / 8;
    for (int ty = 0; ty < f.h; ty += kTile)
      for (int tx = 0; tx < f.w; tx += kTile) {
        const int jEnd = std::min(f.h, ty + kTile), iEnd = std::min(f.w, tx + kTile);
        for (int j = ty; j < jEnd; ++j) {
          int64_t fx = rowX[size_t(j)] + stepX * tx, fy = rowY[size_t(j)] + stepY * tx;
          uint8_t* dp = d->row(j) + size_t(tx) * n;
          for (int i = tx; i < iEnd; ++i, dp += n, fx += stepX, fy += stepY) {
            const uint64_t ix = uint64_t(fx >> 32), iy = uint64_t(fy >> 32);  // negative -> huge
            if (ix >= sw || iy >= sh) continue;
            std::memcpy(dp, s->pixel(int(ix), int(iy)), n);
          }
        }
      }
  });
  return d;
}

Raster* DIBRotate(const Raster* s, double sinA, double cosA, const CancelFlag* cancel) {
  if (!Usable(s, sinA, cosA)) return nullptr;
  const Frame f = RotatedFrame(s, sinA, cosA);
  RasterPtr d(NewRaster(f.w, f.h, s->bitsPerPixel));
  if (!d) return nullptr;
  bool stopped = false;
  pix::DispatchKind(s->bitsPerPixel, [&]<int B>() {
    auto sample = [&](int x, int y, float w, float* acc) {
      if (x < 0 || y < 0 || x >= s->width || y >= s->height || w == 0.0f) return;
      const pix::Px c = pix::Load<B>(s->pixel(x, y));
      const float wa = w * float(c.a);
      acc[0] += wa * float(c.b);
      acc[1] += wa * float(c.g);
      acc[2] += wa * float(c.r);
      acc[3] += wa;
    };
    for (int j = 0; j < f.h && !stopped; ++j) {
      if (cancel && cancel->load(std::memory_order_relaxed)) {
        stopped = true;
        break;
      }
      uint8_t* dp = d->row(j);
      for (int i = 0; i < f.w; ++i, dp += B / 8) {
        const double xs = Snap(f.x0 + j * sinA + i * cosA), ys = Snap(f.y0 + j * cosA - i * sinA);
        const double fx0 = std::floor(xs), fy0 = std::floor(ys);
        if (fx0 < -1 || fy0 < -1 || fx0 >= s->width || fy0 >= s->height) continue;
        const int x0 = int(fx0), y0 = int(fy0);
        const float fx = float(xs - fx0), fy = float(ys - fy0);
        float acc[4] = {0, 0, 0, 0};
        sample(x0, y0, (1 - fx) * (1 - fy), acc);
        sample(x0 + 1, y0, fx * (1 - fy), acc);
        sample(x0, y0 + 1, (1 - fx) * fy, acc);
        sample(x0 + 1, y0 + 1, fx * fy, acc);
        if (acc[3] <= 0.5f / 255.0f) continue;
        const float inv = 1.0f / acc[3];
        auto ch = [&](float v) { return std::min(255, int(v * inv + 0.5f)); };
        pix::Store<B>(dp, {ch(acc[0]), ch(acc[1]), ch(acc[2]), std::min(255, int(acc[3] + 0.5f))});
      }
    }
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
