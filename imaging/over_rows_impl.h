// The source-over loops of imaging/over_rows.cpp, included once per
// instruction set inside a namespace that defines the vector type V (kLanes
// 32-bit pixels) and its operations. Not a header for other units.

constexpr int kChunk = 16;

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

inline void OverClearPixel(uint8_t* d, uint32_t cb, uint32_t cg, uint32_t cr, uint32_t sa) {
  const uint32_t m = 0u - uint32_t(sa != 0);
  d[0] = static_cast<uint8_t>((cb & m) | (d[0] & ~m));
  d[1] = static_cast<uint8_t>((cg & m) | (d[1] & ~m));
  d[2] = static_cast<uint8_t>((cr & m) | (d[2] & ~m));
  d[3] = static_cast<uint8_t>((sa & m) | (d[3] & ~m));
}

template <int SB>
inline uint32_t SourceAlpha(const uint8_t* s, int i) {
  if constexpr (SB == 32) return s[4 * i + 3];
  else return s[5 * i + 3] < s[5 * i + 4] ? s[5 * i + 3] : s[5 * i + 4];
}

enum class Dest { kOpaque, kClear, kMixed };

inline Dest Classify(const uint8_t* d) {
  V all = Load(d), any = all;
  for (int k = 1; k < kChunk / kLanes; ++k) {
    const V v = Load(d + 4 * kLanes * k);
    all = And(all, v);
    any = Or(any, v);
  }
  const V mask = Set32(int(0xFF000000u));
  if (AllBytesEqual(And(all, mask), mask)) return Dest::kOpaque;
  if (AllBytesEqual(And(any, mask), Zero())) return Dest::kClear;
  return Dest::kMixed;
}

inline V Div255x16(V x) {
  const V t = Add16(x, Set16(128));
  return Srli16_8(Add16(t, Srli16_8(t)));
}

inline V SourceAlpha16(V s16, V op16, bool full) {
  const V a = SpreadAlpha(s16);
  return full ? a : Div255x16(Mul16(a, op16));
}

// Opaque destination: (cs sa + cd (255 - sa)) / 255, alpha stays 255.
inline void OpaqueChunk(uint8_t* d, const uint8_t* s, int op) {
  const V c255 = Set16(255), op16 = Set16(short(op)), alphaMask = Set32(int(0xFF000000u));
  const bool full = op == 255;
  for (int i = 0; i < kChunk; i += kLanes) {
    const V sv = Load(s + 4 * i), dv = Load(d + 4 * i);
    V out[2];
    for (int h = 0; h < 2; ++h) {
      const V s16 = h ? UnpackHi8(sv) : UnpackLo8(sv);
      const V d16 = h ? UnpackHi8(dv) : UnpackLo8(dv);
      const V sa = SourceAlpha16(s16, op16, full);
      out[h] = Div255x16(Add16(Mul16(s16, sa), Mul16(d16, Sub16(c255, sa))));
    }
    Store(d + 4 * i, Or(PackUs16(out[0], out[1]), alphaMask));
  }
}

// Transparent destination: the source colour at alpha sa where sa > 0.
inline void ClearChunk(uint8_t* d, const uint8_t* s, int op) {
  const V op16 = Set16(short(op)), alphaMask = Set32(int(0xFF000000u));
  const bool full = op == 255;
  for (int i = 0; i < kChunk; i += kLanes) {
    const V sv = Load(s + 4 * i), dv = Load(d + 4 * i);
    V px = sv;
    if (!full) {
      const V sa = PackUs16(SourceAlpha16(UnpackLo8(sv), op16, false), SourceAlpha16(UnpackHi8(sv), op16, false));
      px = Or(AndNot(alphaMask, sv), And(alphaMask, sa));
    }
    const V none = CmpEq32(And(px, alphaMask), Zero());
    Store(d + 4 * i, Or(And(none, dv), AndNot(none, px)));
  }
}

// General destination: deinterleaved into planes so the float division runs
// over whole vectors.
inline void MixedChunk(uint8_t* __restrict d, const uint8_t* __restrict s, int op) {
  int sb[kChunk], sg[kChunk], sr[kChunk], sa[kChunk], db[kChunk], dg[kChunk], dr[kChunk], da[kChunk];
  for (int i = 0; i < kChunk; ++i) {
    sb[i] = s[4 * i];
    sg[i] = s[4 * i + 1];
    sr[i] = s[4 * i + 2];
    sa[i] = int(Div255(uint32_t(s[4 * i + 3]) * uint32_t(op)));
    db[i] = d[4 * i];
    dg[i] = d[4 * i + 1];
    dr[i] = d[4 * i + 2];
    da[i] = d[4 * i + 3];
  }
  for (int i = 0; i < kChunk; ++i) {
    const int t = int(Div255(uint32_t(da[i] * (255 - sa[i]))));
    const int oa = sa[i] + t;
    const int keep = -int(oa == 0);
    const float inv = 1.0f / float(oa - keep);
    const int half = oa >> 1;
    auto mix = [&](int cs, int cd) {
      const int v = int(float(cs * sa[i] + cd * t + half) * inv + 0.001f);
      return (v & ~keep) | (cd & keep);
    };
    db[i] = mix(sb[i], db[i]);
    dg[i] = mix(sg[i], dg[i]);
    dr[i] = mix(sr[i], dr[i]);
    da[i] = (oa & ~keep) | (da[i] & keep);
  }
  for (int i = 0; i < kChunk; ++i) {
    d[4 * i] = uint8_t(db[i]);
    d[4 * i + 1] = uint8_t(dg[i]);
    d[4 * i + 2] = uint8_t(dr[i]);
    d[4 * i + 3] = uint8_t(da[i]);
  }
}

// A 40-bit source chunk as 32-bit pixels with alpha min(A1, A2).
inline void NarrowChunk(uint8_t* __restrict out, const uint8_t* __restrict s) {
  for (int i = 0; i < kChunk; ++i) {
    out[4 * i] = s[5 * i];
    out[4 * i + 1] = s[5 * i + 1];
    out[4 * i + 2] = s[5 * i + 2];
    out[4 * i + 3] = s[5 * i + 3] < s[5 * i + 4] ? s[5 * i + 3] : s[5 * i + 4];
  }
}

template <int SB, Dest K>
inline void OverRun(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t op) {
  constexpr int m = SB / 8;
  for (int i = 0; i < n; ++i) {
    const uint32_t sa = Div255(SourceAlpha<SB>(s, i) * op);
    const uint8_t* p = s + m * i;
    if constexpr (K == Dest::kOpaque) OverOpaquePixel(d + 4 * i, p[0], p[1], p[2], sa);
    else if constexpr (K == Dest::kClear) OverClearPixel(d + 4 * i, p[0], p[1], p[2], sa);
    else OverPixel(d + 4 * i, p[0], p[1], p[2], sa);
  }
}

template <int SB>
inline void OverTo32(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  constexpr int m = SB / 8;
  alignas(32) uint8_t narrow[4 * kChunk];
  int i = 0;
  for (; i + kChunk <= n; i += kChunk) {
    uint8_t* dc = d + 4 * i;
    const uint8_t* sc = s + m * i;
    if constexpr (SB == 40) {
      NarrowChunk(narrow, sc);
      sc = narrow;
    }
    switch (Classify(dc)) {
      case Dest::kOpaque: OpaqueChunk(dc, sc, op); break;
      case Dest::kClear: ClearChunk(dc, sc, op); break;
      default: MixedChunk(dc, sc, op); break;
    }
  }
  OverRun<SB, Dest::kMixed>(d + 4 * i, s + m * i, n - i, uint32_t(op));
}

template <int SB>
inline void OverTo24(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  constexpr int m = SB / 8;
  for (int i = 0; i < n; ++i) {
    const uint32_t sa = Div255(SourceAlpha<SB>(s, i) * uint32_t(op));
    OverOpaquePixel(d + 3 * i, s[m * i], s[m * i + 1], s[m * i + 2], sa);
  }
}

inline void MaskTo32(uint8_t* __restrict d, const uint8_t* __restrict cover, int n, int op, int b, int g, int r) {
  for (int i = 0; i < n; ++i)
    OverPixel(d + 4 * i, uint32_t(b), uint32_t(g), uint32_t(r), Div255(uint32_t(cover[i]) * uint32_t(op)));
}

inline void MaskTo24(uint8_t* __restrict d, const uint8_t* __restrict cover, int n, int op, int b, int g, int r) {
  for (int i = 0; i < n; ++i)
    OverOpaquePixel(d + 3 * i, uint32_t(b), uint32_t(g), uint32_t(r), Div255(uint32_t(cover[i]) * uint32_t(op)));
}

// The entry points of this instruction set.
inline void Over32to32(uint8_t* d, const uint8_t* s, int n, int op) { OverTo32<32>(d, s, n, op); }
inline void Over40to32(uint8_t* d, const uint8_t* s, int n, int op) { OverTo32<40>(d, s, n, op); }
inline void Over32to24(uint8_t* d, const uint8_t* s, int n, int op) { OverTo24<32>(d, s, n, op); }
inline void Over40to24(uint8_t* d, const uint8_t* s, int n, int op) { OverTo24<40>(d, s, n, op); }
