// Layer blending with the eight blend modes. For a source colour Cs over a
// backdrop Cb of alpha ab, the blended colour B(Cb, Cs) is mixed as
// (1 - ab) x Cs + ab x B(Cb, Cs) and then drawn source-over with the
// source alpha x opacity. Hue, Saturation and Luminosity are the
// non-separable modes of the usual compositing model (luminance weights
// 0.3, 0.59, 0.11).
#include "imaging/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "imaging/blend_modes.h"
#include "imaging/blend_rows.h"
#include "imaging/over_rows.h"
#include "imaging/pixel.h"

namespace imaging {

namespace {

// Colour on the 0 to 255 scale, held as floats because SetLum may push channels below 0 or above
// 255 until ClipColour pulls them back.
struct Rgb {
  float r, g, b;
};

[[gnu::always_inline]] inline float Lum(const Rgb& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Shrinks an out-of-range colour towards the grey of its own luminance, which keeps that luminance
// because the weights add up to 1. {300, 100, 100} has l = 160 and k = 95 / 140, giving about
// {255, 119, 119}, still of luminance 160. The channels SetLum passes in lie at most 255 apart, so
// apart from float rounding only one end can overshoot.
[[gnu::always_inline]] inline Rgb ClipColour(Rgb c) {
  const float l = Lum(c);
  const float n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  if (n < 0) {
    const float k = l / (l - n);
    c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
  }
  if (x > 255) {
    const float k = (255 - l) / (x - l);
    c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
  }
  return c;
}

// Adding the same d to each channel moves the luminance by d and leaves the differences between
// channels alone; the clip must follow because the shift can leave the range.
[[gnu::always_inline]] inline Rgb SetLum(Rgb c, float l) {
  const float d = l - Lum(c);
  return ClipColour({c.r + d, c.g + d, c.b + d});
}

[[gnu::always_inline]] inline float Sat(const Rgb& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The channels keep their order; the smallest becomes 0, the largest s.
[[gnu::always_inline]] inline Rgb SetSat(Rgb c, float s) {
  const float mn = std::min({c.r, c.g, c.b}), mx = std::max({c.r, c.g, c.b});
  // A grey has no channel order to stretch and would divide by zero. The black returned here
  // becomes a grey of the wanted luminance in SetLum, so a grey source in Hue mode turns the
  // backdrop grey.
  if (mx <= mn) return {0, 0, 0};
  // {50, 100, 200} with s = 75 gives k = 0.5 and the result {0, 25, 75}.
  const float k = s / (mx - mn);
  return {(c.r - mn) * k, (c.g - mn) * k, (c.b - mn) * k};
}

// The clamp catches the small overshoot that float rounding can leave after ClipColour.
[[gnu::always_inline]] inline int Round255(float v) { return std::clamp(int(v + 0.5f), 0, 255); }

// Any mode other than Hue and Saturation is treated as Luminosity. Px lists its channels as b, g,
// r, a but Rgb as r, g, b, so mixing up the two orders would swap red and blue without a compile
// error.
[[gnu::always_inline]] inline pix::Px NonSeparable(const pix::Px& b, const pix::Px& s, int mode) {
  const Rgb cb{float(b.r), float(b.g), float(b.b)}, cs{float(s.r), float(s.g), float(s.b)};
  Rgb o;
  if (mode == kBlendHue)
    o = SetLum(SetSat(cs, Sat(cb)), Lum(cb));
  else if (mode == kBlendSaturation)
    o = SetLum(SetSat(cb, Sat(cs)), Lum(cb));
  else
    o = SetLum(cb, Lum(cs));
  return {Round255(o.b), Round255(o.g), Round255(o.r), s.a};
}

[[gnu::always_inline]] inline int Separable(int cb, int cs, int mode) {
  switch (mode) {
    case kBlendScreen:
      // Multiplies the inverted values and inverts back: cb = 100 and cs = 200 give 155 x 55 / 255
      // = 33, so 222. The result is never darker than either input.
      return 255 - int(pix::Div255(uint32_t((255 - cb) * (255 - cs))));
    case kBlendDarken:
      return std::min(cb, cs);
    case kBlendLighten:
      return std::max(cb, cs);
    case kBlendDifference:
      return std::abs(cb - cs);
    default:
      return cs;
  }
}

// With the mode as a template argument, the mode tests in the inlined helpers can be settled at
// compile time instead of for each pixel.
template <int M>
inline pix::Px BlendAs(const pix::Px& backdrop, const pix::Px& source) {
  if constexpr (M == kBlendHue || M == kBlendSaturation || M == kBlendLuminosity)
    return NonSeparable(backdrop, source, M);
  else
    return {Separable(backdrop.b, source.b, M), Separable(backdrop.g, source.g, M),
            Separable(backdrop.r, source.r, M), source.a};
}

}  // namespace

// Takes the mode at run time for single pixels. It ignores the backdrop's alpha, so weighting by
// it is left to the caller; Normal and unknown modes return the source as it is.
pix::Px BlendColour(const pix::Px& backdrop, const pix::Px& source, int mode) {
  switch (mode) {
    case kBlendHue:
      return BlendAs<kBlendHue>(backdrop, source);
    case kBlendSaturation:
      return BlendAs<kBlendSaturation>(backdrop, source);
    case kBlendLuminosity:
      return BlendAs<kBlendLuminosity>(backdrop, source);
    case kBlendScreen:
      return BlendAs<kBlendScreen>(backdrop, source);
    case kBlendDarken:
      return BlendAs<kBlendDarken>(backdrop, source);
    case kBlendLighten:
      return BlendAs<kBlendLighten>(backdrop, source);
    case kBlendDifference:
      return BlendAs<kBlendDifference>(backdrop, source);
    default:
      return source;
  }
}

namespace {

template <int M>
void MixRow(const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n) {
  for (int i = 0; i < n; ++i) {
    const pix::Px b = pix::Load<32>(backdrop + size_t(i) * 4), c = pix::Load<32>(source + size_t(i) * 4);
    const pix::Px bl = BlendAs<M>(b, c);
    // The weights add up to 255: alpha 0 gives the plain source colour, 255 the fully blended one.
    // With b.a = 51, cs = 200 and cm = 100 the result is (204 x 200 + 51 x 100) / 255 = 180.
    auto mix = [&](int cs, int cm) { return int(pix::Div255(uint32_t((255 - b.a) * cs + b.a * cm))); };
    pix::Store<32>(mixed + size_t(i) * 4, {mix(c.b, bl.b), mix(c.g, bl.g), mix(c.r, bl.r), c.a});
  }
}

}  // namespace

}  // namespace imaging

// Accepts only the three non-separable modes; any other number would be mixed as Luminosity.
void blendrows::MixNonSeparablePortable(int mode, const uint8_t* backdrop, const uint8_t* source,
                                        uint8_t* mixed, int n) {
  using namespace imaging;
  if (mode == kBlendHue) MixRow<kBlendHue>(backdrop, source, mixed, n);
  else if (mode == kBlendSaturation) MixRow<kBlendSaturation>(backdrop, source, mixed, n);
  else MixRow<kBlendLuminosity>(backdrop, source, mixed, n);
}

namespace imaging {

namespace {

// Must list the same modes as the test in BlendAs, since it decides which modes BlendRows hands to
// the row kernels.
constexpr bool NonSeparableMode(int m) {
  return m == kBlendHue || m == kBlendSaturation || m == kBlendLuminosity;
}

// One row of pixels of another kind as 32-bit pixels.
template <int BPP>
const uint8_t* As32(const uint8_t* p, int n, std::vector<uint8_t>* scratch) {
  // 32-bit rows are used in place, so scratch may be empty for them; for other kinds it must
  // already hold n x 4 bytes.
  if constexpr (BPP == 32) return p;
  for (int i = 0; i < n; ++i, p += BPP / 8) pix::Store<32>(&(*scratch)[size_t(i) * 4], pix::Load<BPP>(p));
  return scratch->data();
}

// Each row's blended source colours go to a 32-bit row that the
// source-over kernels then draw (opacity applied there). The non-separable
// modes take the vector row kernels, the others the loop here.
template <int DB, int SB, int M>
void BlendRows(Raster* d, const Raster* s, const pix::BlitArea& a, int op) {
  std::vector<uint8_t> mixed(size_t(a.w) * 4), backdrop32, source32;
  if constexpr (NonSeparableMode(M)) {
    if (DB != 32) backdrop32.resize(mixed.size());
    if (SB != 32) source32.resize(mixed.size());
  }
  // The whole row is mixed before any of it is drawn, because the destination row is also the
  // backdrop and must still hold its old pixels.
  for (int j = 0; j < a.h; ++j) {
    uint8_t* dp = d->pixel(a.dx, a.dy + j);
    const uint8_t* sp = s->pixel(a.sx, a.sy + j);
    if constexpr (NonSeparableMode(M)) {
      blendrows::MixNonSeparable(M, As32<DB>(dp, a.w, &backdrop32), As32<SB>(sp, a.w, &source32),
                                 mixed.data(), a.w);
    } else {
      for (int i = 0; i < a.w; ++i, sp += SB / 8) {
        const pix::Px c = pix::Load<SB>(sp);
        // dp is indexed rather than advanced, as the drawing step below needs it at the start of
        // the row.
        const pix::Px b = pix::Load<DB>(dp + size_t(i) * (DB / 8));
        const pix::Px bl = BlendAs<M>(b, c);
        auto mix = [&](int cs, int cm) { return int(pix::Div255(uint32_t((255 - b.a) * cs + b.a * cm))); };
        pix::Store<32>(&mixed[size_t(i) * 4], {mix(c.b, bl.b), mix(c.g, bl.g), mix(c.r, bl.r), c.a});
      }
    }
    if constexpr (DB == 32) {
      overrows::Over32to32(dp, mixed.data(), a.w, op);
    } else if constexpr (DB == 24) {
      overrows::Over32to24(dp, mixed.data(), a.w, op);
    } else {
      for (int i = 0; i < a.w; ++i, dp += DB / 8) {
        const pix::Px m = pix::Load<32>(&mixed[size_t(i) * 4]);
        // Source alpha and opacity combine here: m.a = 100 with op = 51 draws with alpha 20.
        pix::Store<DB>(dp, pix::Over(m, int(pix::Div255(uint32_t(m.a * op))), pix::Load<DB>(dp)));
      }
    }
  }
}

}  // namespace

void BlockBlt(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity,
              int blendMode) {
  // Normal and out-of-range numbers become a plain copy, so only modes 1 to 7 get past this point
  // and the default case below can stand for Difference.
  if (blendMode <= kBlendNormal || blendMode > kBlendDifference)
    return BlockCopy(d, x, y, w, h, s, sx, sy, opacity);
  if (!pix::ValidRaster(d) || !pix::ValidRaster(s)) return;
  const pix::BlitArea a = pix::ClipBlit(d->width, d->height, x, y, w, h, s->width, s->height, sx, sy);
  if (a.empty()) return;
  const int op = std::clamp(opacity, 0, 255);
  if (op == 0) return;
  // Turns the two run-time pixel depths into template arguments, so each pair of depths and mode
  // has its own row loop.
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel, [&]<int DB, int SB>() {
    switch (blendMode) {
      case kBlendHue:
        return BlendRows<DB, SB, kBlendHue>(d, s, a, op);
      case kBlendSaturation:
        return BlendRows<DB, SB, kBlendSaturation>(d, s, a, op);
      case kBlendLuminosity:
        return BlendRows<DB, SB, kBlendLuminosity>(d, s, a, op);
      case kBlendScreen:
        return BlendRows<DB, SB, kBlendScreen>(d, s, a, op);
      case kBlendDarken:
        return BlendRows<DB, SB, kBlendDarken>(d, s, a, op);
      case kBlendLighten:
        return BlendRows<DB, SB, kBlendLighten>(d, s, a, op);
      default:
        return BlendRows<DB, SB, kBlendDifference>(d, s, a, op);
    }
  });
}

}  // namespace imaging
