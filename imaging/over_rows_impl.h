// The source-over loops of imaging/over_rows.cpp, included once per
// instruction set inside a namespace that defines the vector type V (kLanes
// 32-bit pixels) and its operations, or with LUMENTA_OVER_PORTABLE for the
// pixel-by-pixel form alone. Not a header for other units.

constexpr int kChunk = 16;

inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Multiplies by a float reciprocal where pix::Over divides, yet must reach the same integers. For
// sa = 128 over da = 128, t is 64 and oa 192; a channel of 200 over 100 gives (25600 + 6400 + 96)
// / 192 = 167.
inline void OverPixel(uint8_t* d, uint32_t cb, uint32_t cg, uint32_t cr, uint32_t sa) {
  const int da = d[3];
  const int t = static_cast<int>(Div255(uint32_t(da) * (255 - sa)));
  const int oa = static_cast<int>(sa) + t;
  // Also makes the divisor below 1 when oa is 0, so nothing is divided by zero and no branch is
  // needed.
  const int keep = -static_cast<int>(oa == 0);  // all ones when nothing is drawn
  const float inv = 1.0f / static_cast<float>(oa - keep);
  const int half = oa >> 1;
  const int isa = static_cast<int>(sa);
  auto mix = [&](int cs, int cd) -> uint8_t {
    // The bias lifts a whole quotient that float rounding left just under its integer, which
    // truncation would make one too small. It cannot push others over: with oa at most 255 they
    // lie at least 1/255, about 0.0039, below the next integer.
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

template <int SB>
inline uint32_t SourceAlpha(const uint8_t* s, int i) {
  if constexpr (SB == 32)
    return s[4 * i + 3];
  else
    return s[5 * i + 3] < s[5 * i + 4] ? s[5 * i + 3] : s[5 * i + 4];
}

#if !defined(LUMENTA_OVER_PORTABLE)
enum class Dest { kOpaque, kClear, kMixed };

// Serves source chunks as well as destinations. Alpha is 255 throughout only if the AND keeps all
// its bits, and 0 throughout only if the OR has none: 255 and 0 together give AND 0, OR 255, hence
// kMixed.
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

// Div255 on unsigned 16-bit lanes. For sums up to 65025 the intermediate peaks at 65153 + 254 =
// 65407, so nothing wraps.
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
    // The alpha bytes were blended like a colour and need not be 255 (sa = 128 gives 191), so the
    // OR sets them.
    Store(d + 4 * i, Or(PackUs16(out[0], out[1]), alphaMask));
  }
}

// Transparent destination: the source colour at alpha sa where sa > 0.
inline void ClearChunk(uint8_t* d, const uint8_t* s, int op) {
  // With da = 0 the general formula has t = 0 and oa = sa, and (cs sa + sa / 2) / sa is cs again,
  // so no division is needed.
  const V op16 = Set16(short(op)), alphaMask = Set32(int(0xFF000000u));
  const bool full = op == 255;
  for (int i = 0; i < kChunk; i += kLanes) {
    const V sv = Load(s + 4 * i), dv = Load(d + 4 * i);
    V px = sv;
    if (!full) {
      const V sa =
          PackUs16(SourceAlpha16(UnpackLo8(sv), op16, false), SourceAlpha16(UnpackHi8(sv), op16, false));
      px = Or(AndNot(alphaMask, sv), And(alphaMask, sa));
    }
    // Tests the scaled alpha, since a small one can round to 0: alpha 1 at op 100 gives
    // Div255(100) = 0. Such a pixel keeps its old bytes, colour included, as in OverPixel.
    const V none = CmpEq32(And(px, alphaMask), Zero());
    Store(d + 4 * i, Or(And(none, dv), AndNot(none, px)));
  }
}

// General destination: each 32-bit lane holds one pixel; channels are
// taken out by shifts, products stay below 2^16 in each lane's low half.
inline void MixedChunk(uint8_t* __restrict d, const uint8_t* __restrict s, int op) {
  const V byte = Set32(255), op32 = Set32(op), zero = Zero();
  const F two = SetF(2.0f), bias = SetF(0.001f);
  for (int i = 0; i < kChunk; i += kLanes) {
    const V sv = Load(s + 4 * i), dv = Load(d + 4 * i);
    V sa = Srli32(sv, 24);
    // 16-bit operations work here because the upper half of each lane is 0 and stays 0: (0 + 128)
    // >> 8 is 0.
    if (op != 255) sa = Div255x16(Mul16(sa, op32));
    const V da = Srli32(dv, 24);
    const V t = Div255x16(Mul16(da, Sub16(byte, sa)));
    const V oa = Add32(sa, t);
    const V keep = CmpEq32(oa, zero);
    const F x = ToFloat(Or(oa, And(keep, Set32(1))));
    const F r0 = RcpF(x);
    // The step squares the relative error of r0; what remains falls on the low side, which bias
    // makes up for before Truncate.
    const F inv = MulF(r0, SubF(two, MulF(x, r0)));  // one Newton step
    const V half = Srli32(oa, 1);
    V out = Slli32(oa, 24);
    // (cs, cd) and (sa, t) paired in the 16-bit halves of each lane, so one
    // multiply-add gives cs sa + cd t.
    const V weights = Or(sa, Slli32(t, 16));
    const V high = Set32(0x00FF0000);
    // Blue, green, red: the source channel in the low half and the destination channel in the high
    // half, matching weights. Red of dv already sits in bits 16 to 23, so it needs no shift.
    const V pairs[3] = {Or(And(sv, byte), And(Slli32(dv, 16), high)),
                        Or(And(Srli32(sv, 8), byte), And(Slli32(dv, 8), high)),
                        Or(And(Srli32(sv, 16), byte), And(dv, high))};
    for (int c = 0; c < 3; ++c) {
      const V num = Add32(MulAdd16(pairs[c], weights), half);
      out = Or(out, Slli32(Truncate(AddF(MulF(ToFloat(num), inv), bias)), 8 * c));
    }
    Store(d + 4 * i, Or(And(keep, dv), AndNot(keep, out)));
  }
}

// A 40-bit source chunk as 32-bit pixels with alpha min(A1, A2).
inline void NarrowChunk(uint8_t* __restrict out, const uint8_t* __restrict s) {
#if defined(LUMENTA_NARROW_SSSE3)
  // Four pixels (20 bytes) from two loads: bytes 0-15 and 4-19.
  const __m128i colour0 = _mm_setr_epi8(0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, -1, -1, -1, -1);
  // Pixel 3 lies at source bytes 15 to 19, which are indexes 11 to 15 of the load that starts at
  // 4. Index -1 yields a zero byte, so the shuffled parts can be ORed.
  const __m128i colour1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 11, 12, 13, 14);
  const __m128i second0 = _mm_setr_epi8(-1, -1, -1, 4, -1, -1, -1, 9, -1, -1, -1, 14, -1, -1, -1, -1);
  const __m128i second1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15);
  const __m128i notAlpha = _mm_set1_epi32(0x00FFFFFF);
  for (int i = 0; i < kChunk; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 5 * i));
    // Starting at 4 makes this load end on the group's last byte: for i = 12 it reads bytes 64 to
    // 79 of the 80-byte chunk and none beyond.
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 5 * i + 4));
    const __m128i c = _mm_or_si128(_mm_shuffle_epi8(a, colour0), _mm_shuffle_epi8(b, colour1));
    // The colour bytes of q become 255, so the minimum with c changes only alpha.
    const __m128i q =
        _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, second0), _mm_shuffle_epi8(b, second1)), notAlpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), _mm_min_epu8(c, q));
  }
#else
  for (int i = 0; i < kChunk; ++i) {
    out[4 * i] = s[5 * i];
    out[4 * i + 1] = s[5 * i + 1];
    out[4 * i + 2] = s[5 * i + 2];
    out[4 * i + 3] = s[5 * i + 3] < s[5 * i + 4] ? s[5 * i + 3] : s[5 * i + 4];
  }
#endif
}

#endif

// The general formula pixel by pixel (row tails).
template <int SB>
inline void OverRun(uint8_t* __restrict d, const uint8_t* __restrict s, int n, uint32_t op) {
  constexpr int m = SB / 8;
  for (int i = 0; i < n; ++i) {
    const uint8_t* p = s + m * i;
    OverPixel(d + 4 * i, p[0], p[1], p[2], Div255(SourceAlpha<SB>(s, i) * op));
  }
}

template <int SB>
inline void OverTo32(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  constexpr int m = SB / 8;
  int i = 0;
#if !defined(LUMENTA_OVER_PORTABLE)
  alignas(32) uint8_t narrow[4 * kChunk];
  for (; i + kChunk <= n; i += kChunk) {
    uint8_t* dc = d + 4 * i;
    const uint8_t* sc = s + m * i;
    if constexpr (SB == 40) {
      NarrowChunk(narrow, sc);
      sc = narrow;
    }
    // An opaque source at full opacity replaces; a transparent one changes nothing.
    const Dest source = Classify(sc);
    if (source == Dest::kClear || op == 0) continue;
    // Both conditions are needed: op below 255 makes even an opaque source translucent.
    if (source == Dest::kOpaque && op == 255) {
      std::memcpy(dc, sc, 4 * kChunk);
      continue;
    }
    // The choice affects speed only; OpaqueChunk and ClearChunk give what MixedChunk would for
    // their destinations.
    switch (Classify(dc)) {
      case Dest::kOpaque:
        OpaqueChunk(dc, sc, op);
        break;
      case Dest::kClear:
        ClearChunk(dc, sc, op);
        break;
      default:
        MixedChunk(dc, sc, op);
        break;
    }
  }
#endif
  // Takes what full chunks leave, such as 5 of 37 pixels; in the portable form i is still 0 and
  // this draws the whole row.
  OverRun<SB>(d + 4 * i, s + m * i, n - i, uint32_t(op));
}

template <int SB>
inline void OverTo24(uint8_t* __restrict d, const uint8_t* __restrict s, int n, int op) {
  constexpr int m = SB / 8;
  for (int i = 0; i < n; ++i) {
    const uint32_t sa = Div255(SourceAlpha<SB>(s, i) * uint32_t(op));
    OverOpaquePixel(d + 3 * i, s[m * i], s[m * i + 1], s[m * i + 2], sa);
  }
}

// Masks: the colour with each coverage byte as alpha, in blocks of 32-bit
// pixels drawn by the loops above.
template <typename Draw>
inline void MaskBlocks(const uint8_t* __restrict cover, int n, int b, int g, int r, Draw&& draw) {
  // A multiple of kChunk, so only the last block can leave a tail: 300 pixels are drawn as 128,
  // 128 and 44.
  constexpr int kBlock = 8 * kChunk;
  alignas(32) uint32_t px[kBlock];
  const uint32_t colour = uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16;
  for (int i = 0; i < n; i += kBlock) {
    const int len = n - i < kBlock ? n - i : kBlock;
    for (int k = 0; k < len; ++k) px[k] = colour | uint32_t(cover[i + k]) << 24;
    draw(i, reinterpret_cast<const uint8_t*>(px), len);
  }
}

// Coverage becomes the source alpha and OverTo32 scales it by op, so op must not be applied here
// too. Chunks without coverage are skipped there.
inline void MaskTo32(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  MaskBlocks(cover, n, b, g, r,
             [&](int i, const uint8_t* px, int len) { OverTo32<32>(d + 4 * i, px, len, op); });
}

inline void MaskTo24(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  MaskBlocks(cover, n, b, g, r,
             [&](int i, const uint8_t* px, int len) { OverTo24<32>(d + 3 * i, px, len, op); });
}

// The entry points of this instruction set.
inline void Over32to32(uint8_t* d, const uint8_t* s, int n, int op) { OverTo32<32>(d, s, n, op); }
inline void Over40to32(uint8_t* d, const uint8_t* s, int n, int op) { OverTo32<40>(d, s, n, op); }
inline void Over32to24(uint8_t* d, const uint8_t* s, int n, int op) { OverTo24<32>(d, s, n, op); }
inline void Over40to24(uint8_t* d, const uint8_t* s, int n, int op) { OverTo24<40>(d, s, n, op); }
