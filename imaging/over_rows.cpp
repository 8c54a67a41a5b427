// Branch-free source-over loops written for the auto-vectoriser. The
// division by the result alpha is done in single precision as
// floor(num * (1 / oa) + 0.001): num / oa is either an integer or at least
// 1/255 below the next one, and the float error stays under 1e-4, so the
// result equals the integer division.
#include "imaging/over_rows.h"

#define LUMENTA_CLONES __attribute__((target_clones("avx2", "default")))

namespace overrows {
namespace {

inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline void OverPixel(uint8_t* d, uint32_t cb, uint32_t cg, uint32_t cr, uint32_t sa) {
  const int da = d[3];
  const int t = static_cast<int>(Div255(uint32_t(da) * (255 - sa)));
  const int oa = static_cast<int>(sa) + t;
  const int keep = -static_cast<int>(oa == 0);  // all ones when nothing is drawn
  const float inv = 1.0f / static_cast<float>(oa - keep);
  const int half = oa >> 1;
  const int isa = static_cast<int>(sa);
  auto mix = [&](int cs, int cd) -> uint8_t {
    const int v = static_cast<int>(static_cast<float>(cs * isa + cd * t + half) * inv + 0.001f);
    return static_cast<uint8_t>((v & ~keep) | (cd & keep));
  };
  const uint8_t b = mix(int(cb), d[0]), g = mix(int(cg), d[1]), r = mix(int(cr), d[2]);
  d[0] = b;
  d[1] = g;
  d[2] = r;
  d[3] = static_cast<uint8_t>((oa & ~keep) | (da & keep));
}

inline void OverOpaquePixel(uint8_t* d, uint32_t cb, uint32_t cg, uint32_t cr, uint32_t sa) {
  const uint32_t k = 255 - sa;
  d[0] = static_cast<uint8_t>(Div255(cb * sa + d[0] * k));
  d[1] = static_cast<uint8_t>(Div255(cg * sa + d[1] * k));
  d[2] = static_cast<uint8_t>(Div255(cr * sa + d[2] * k));
}

}  // namespace

LUMENTA_CLONES void Over32to32(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  for (int i = 0; i < n; ++i) {
    const uint32_t sa = Div255(uint32_t(s[4 * i + 3]) * uint32_t(op));
    OverPixel(d + 4 * i, s[4 * i], s[4 * i + 1], s[4 * i + 2], sa);
  }
}

LUMENTA_CLONES void Over32to24(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  for (int i = 0; i < n; ++i) {
    const uint32_t sa = Div255(uint32_t(s[4 * i + 3]) * uint32_t(op));
    OverOpaquePixel(d + 3 * i, s[4 * i], s[4 * i + 1], s[4 * i + 2], sa);
  }
}

LUMENTA_CLONES void Mask32(uint8_t* __restrict d, const uint8_t* __restrict cover, int n, int op,
                           int b, int g, int r) {
  for (int i = 0; i < n; ++i)
    OverPixel(d + 4 * i, uint32_t(b), uint32_t(g), uint32_t(r), Div255(uint32_t(cover[i]) * uint32_t(op)));
}

LUMENTA_CLONES void Mask24(uint8_t* __restrict d, const uint8_t* __restrict cover, int n, int op,
                           int b, int g, int r) {
  for (int i = 0; i < n; ++i)
    OverOpaquePixel(d + 3 * i, uint32_t(b), uint32_t(g), uint32_t(r),
                    Div255(uint32_t(cover[i]) * uint32_t(op)));
}

}  // namespace overrows
