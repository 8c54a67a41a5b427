// Internal helpers of the raster library: per-kind pixel access, rounding
// division by 255 and rectangle clipping. Not for use outside imaging/.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/geometry.h"
#include "imaging/raster.h"

namespace imaging::pix {

// Rounded x / 255 for 0 <= x <= 65535 (equals (x + 127) / 255).
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

struct Px {
  int b, g, r, a;
};

// Alpha of a 40-bit pixel: the smaller of its two planes.
inline int RgbaaAlpha(const uint8_t* p) { return std::min(p[3], p[4]); }

template <int BPP>
inline Px Load(const uint8_t* p) {
  if constexpr (BPP == 24)
    return {p[0], p[1], p[2], 255};
  else if constexpr (BPP == 32)
    return {p[0], p[1], p[2], p[3]};
  else
    return {p[0], p[1], p[2], RgbaaAlpha(p)};
}

template <int BPP>
inline void Store(uint8_t* p, const Px& c) {
  p[0] = static_cast<uint8_t>(c.b);
  p[1] = static_cast<uint8_t>(c.g);
  p[2] = static_cast<uint8_t>(c.r);
  if constexpr (BPP >= 32) p[3] = static_cast<uint8_t>(c.a);
  if constexpr (BPP == 40) p[4] = static_cast<uint8_t>(c.a);
}

inline Px LoadAny(const uint8_t* p, int bpp) {
  return bpp == 24 ? Load<24>(p) : bpp == 32 ? Load<32>(p) : Load<40>(p);
}
inline void StoreAny(uint8_t* p, int bpp, const Px& c) {
  if (bpp == 24)
    Store<24>(p, c);
  else if (bpp == 32)
    Store<32>(p, c);
  else
    Store<40>(p, c);
}

inline Px FromWord(uint32_t w) {
  return {int(w & 255), int((w >> 8) & 255), int((w >> 16) & 255), int(w >> 24)};
}
inline uint32_t ToWord(const Px& c) {
  return uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16 | uint32_t(c.a) << 24;
}

// Straight-alpha source-over of colour c at alpha sa (0..255) onto d.
// The result for a destination alpha da:
//   t = da * (255 - sa) / 255, oa = sa + t,
//   channel = (cs * sa + cd * t + oa / 2) / oa; nothing changes when oa is 0.
// With da = 255 this is the rounded (cs * sa + cd * (255 - sa)) / 255.
inline Px Over(const Px& s, int sa, const Px& d) {
  const int t = static_cast<int>(Div255(uint32_t(d.a * (255 - sa))));
  const int oa = sa + t;
  if (oa == 0) return d;
  auto mix = [&](int cs, int cd) { return (cs * sa + cd * t + oa / 2) / oa; };
  return {mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), oa};
}

// Source-over onto an opaque destination (no alpha of its own).
inline Px OverOpaque(const Px& s, int sa, const Px& d) {
  auto mix = [&](int cs, int cd) { return int(Div255(uint32_t(cs * sa + cd * (255 - sa)))); };
  return {mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), 255};
}

template <int DB>
inline Px OverFor(const Px& s, int sa, const Px& d) {
  if constexpr (DB == 24)
    return OverOpaque(s, sa, d);
  else
    return Over(s, sa, d);
}

// The part of the rectangle x, y, w, h inside a width x height raster; {}
// when none is.
inline base::Rect ClipTo(int x, int y, int w, int h, int width, int height) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int64_t x1 = std::min<int64_t>(int64_t(x) + w, width), y1 = std::min<int64_t>(int64_t(y) + h, height);
  if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, int(x1), int(y1)};
}

// A destination rectangle and the matching source origin, both clipped.
struct BlitArea {
  int dx, dy, sx, sy, w, h;
  bool empty() const { return w <= 0 || h <= 0; }
};

inline BlitArea ClipBlit(int dw, int dh, int x, int y, int w, int h, int sw, int sh, int sx, int sy) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0, 0, 0};
  // In 64 bits: positions near the int limits must not overflow.
  int64_t dx = x, dy = y, ssx = sx, ssy = sy, cw = w, chh = h;
  auto fix = [](int64_t& p, int64_t& q, int64_t& len) {  // both move when either is negative
    const int64_t lo = std::min(p, q);
    if (lo < 0) {
      p -= lo;
      q -= lo;
      len += lo;
    }
  };
  fix(dx, ssx, cw);
  fix(dy, ssy, chh);
  cw = std::min({cw, int64_t(dw) - dx, int64_t(sw) - ssx});
  chh = std::min({chh, int64_t(dh) - dy, int64_t(sh) - ssy});
  if (cw <= 0 || chh <= 0) return {0, 0, 0, 0, 0, 0};
  return {int(dx), int(dy), int(ssx), int(ssy), int(cw), int(chh)};
}

inline bool ValidRaster(const imaging::Raster* r) {
  return r && r->bits && (r->bitsPerPixel == 24 || r->bitsPerPixel == 32 || r->bitsPerPixel == 40);
}

// Calls f.template operator()<BPP>() for the raster kind.
template <typename F>
inline void DispatchKind(int bpp, F&& f) {
  if (bpp == 24)
    f.template operator()<24>();
  else if (bpp == 32)
    f.template operator()<32>();
  else
    f.template operator()<40>();
}

template <typename F>
inline void DispatchKinds(int dbpp, int sbpp, F&& f) {
  DispatchKind(dbpp,
               [&]<int DB>() { DispatchKind(sbpp, [&]<int SB>() { f.template operator()<DB, SB>(); }); });
}

}  // namespace imaging::pix
