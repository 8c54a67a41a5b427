// Layer blending with the eight blend modes. For a source colour Cs over a
// backdrop Cb of alpha ab, the blended colour B(Cb, Cs) is mixed as
// (1 - ab) x Cs + ab x B(Cb, Cs) and then drawn source-over with the
// source alpha x opacity. Hue, Saturation and Luminosity are the
// non-separable modes of the usual compositing model (luminance weights
// 0.3, 0.59, 0.11).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/blend_modes.h"
#include "imaging/pixel.h"

namespace {

struct Rgb {
  double r, g, b;
};

double Lum(const Rgb& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

Rgb ClipColour(Rgb c) {
  const double l = Lum(c);
  const double n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  auto fix = [&](double& v) {
    if (n < 0) v = l + (v - l) * l / (l - n);
    if (x > 255) v = l + (v - l) * (255 - l) / (x - l);
  };
  if (n < 0 || x > 255) {
    fix(c.r);
    fix(c.g);
    fix(c.b);
  }
  return c;
}

Rgb SetLum(Rgb c, double l) {
  const double d = l - Lum(c);
  return ClipColour({c.r + d, c.g + d, c.b + d});
}

double Sat(const Rgb& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

Rgb SetSat(Rgb c, double s) {
  double* v[3] = {&c.r, &c.g, &c.b};
  std::sort(v, v + 3, [](double* a, double* b) { return *a < *b; });
  double &mn = *v[0], &mid = *v[1], &mx = *v[2];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = mx = 0;
  }
  mn = 0;
  return c;
}

int Round255(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

pix::Px NonSeparable(const pix::Px& b, const pix::Px& s, int mode) {
  const Rgb cb{double(b.r), double(b.g), double(b.b)}, cs{double(s.r), double(s.g), double(s.b)};
  Rgb o;
  if (mode == kBlendHue) o = SetLum(SetSat(cs, Sat(cb)), Lum(cb));
  else if (mode == kBlendSaturation) o = SetLum(SetSat(cb, Sat(cs)), Lum(cb));
  else o = SetLum(cb, Lum(cs));
  return {Round255(o.b), Round255(o.g), Round255(o.r), s.a};
}

int Separable(int cb, int cs, int mode) {
  switch (mode) {
    case kBlendScreen: return 255 - int(pix::Div255(uint32_t((255 - cb) * (255 - cs))));
    case kBlendDarken: return std::min(cb, cs);
    case kBlendLighten: return std::max(cb, cs);
    case kBlendDifference: return std::abs(cb - cs);
    default: return cs;
  }
}

}  // namespace

pix::Px BlendColour(const pix::Px& backdrop, const pix::Px& source, int mode) {
  if (mode == kBlendHue || mode == kBlendSaturation || mode == kBlendLuminosity)
    return NonSeparable(backdrop, source, mode);
  return {Separable(backdrop.b, source.b, mode), Separable(backdrop.g, source.g, mode),
          Separable(backdrop.r, source.r, mode), source.a};
}

namespace {

template <int DB, int SB>
void BlendRows(Raster* d, const Raster* s, const pix::BlitArea& a, int op, int mode) {
  for (int j = 0; j < a.h; ++j) {
    uint8_t* dp = d->pixel(a.dx, a.dy + j);
    const uint8_t* sp = s->pixel(a.sx, a.sy + j);
    for (int i = 0; i < a.w; ++i, dp += DB / 8, sp += SB / 8) {
      const pix::Px c = pix::Load<SB>(sp);
      const int sa = int(pix::Div255(uint32_t(c.a * op)));
      if (sa == 0) continue;
      const pix::Px b = pix::Load<DB>(dp);
      const pix::Px m = BlendColour(b, c, mode);
      auto mix = [&](int cs, int cm) { return int(pix::Div255(uint32_t((255 - b.a) * cs + b.a * cm))); };
      const pix::Px src{mix(c.b, m.b), mix(c.g, m.g), mix(c.r, m.r), c.a};
      pix::Store<DB>(dp, pix::OverFor<DB>(src, sa, b));
    }
  }
}

}  // namespace

void BlockBlt(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity,
              int blendMode) {
  if (blendMode <= kBlendNormal || blendMode > kBlendDifference)
    return BlockCopy(d, x, y, w, h, s, sx, sy, opacity);
  if (!pix::ValidRaster(d) || !pix::ValidRaster(s)) return;
  const pix::BlitArea a = pix::ClipBlit(d->width, d->height, x, y, w, h, s->width, s->height, sx, sy);
  if (a.empty()) return;
  const int op = std::clamp(opacity, 0, 255);
  if (op == 0) return;
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel,
                     [&]<int DB, int SB>() { BlendRows<DB, SB>(d, s, a, op, blendMode); });
}
