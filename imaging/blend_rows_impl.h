// The body of the non-separable row kernel for one vector width, included
// once per instruction set with F (float lanes), I (int32 lanes of the same
// count), Mul16 (a 16-bit multiply of the lanes' halves) and Any (whether any lane of a
// mask is set) defined. Each step is the scalar one of imaging/blend.cpp on
// all lanes at once; branches become selections, so lanes that do not take
// a branch compute values that are then dropped.

constexpr int kLanes = int(sizeof(F) / sizeof(float));

// As std::min and std::max: the first argument on ties (this keeps the sign of zeros).
inline F Min(F a, F b) { return b < a ? b : a; }
inline F Max(F a, F b) { return a < b ? b : a; }
inline F Splat(float v) { return F{} + v; }

struct Rgb {
  F r, g, b;
};

inline F Lum(const Rgb& c) { return Splat(0.3f) * c.r + Splat(0.59f) * c.g + Splat(0.11f) * c.b; }
inline F Smallest(const Rgb& c) { return Min(Min(c.r, c.g), c.b); }
inline F Largest(const Rgb& c) { return Max(Max(c.r, c.g), c.b); }

inline Rgb Select(I m, const Rgb& a, const Rgb& b) { return {m ? a.r : b.r, m ? a.g : b.g, m ? a.b : b.b}; }

inline Rgb Toward(const Rgb& c, F l, F k) {
  return {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
}

inline Rgb ClipColour(Rgb c) {
  const F l = Lum(c);
  const F n = Smallest(c), x = Largest(c);
  const I under = n < Splat(0), over = x > Splat(255);
  if (Any(under)) c = Select(under, Toward(c, l, l / (l - n)), c);
  if (Any(over)) c = Select(over, Toward(c, l, (Splat(255) - l) / (x - l)), c);
  return c;
}

inline Rgb SetLum(const Rgb& c, F l) {
  const F d = l - Lum(c);
  return ClipColour({c.r + d, c.g + d, c.b + d});
}

inline Rgb SetSat(const Rgb& c, F s) {
  const F mn = Smallest(c), mx = Largest(c);
  const F k = s / (mx - mn);
  const Rgb scaled{(c.r - mn) * k, (c.g - mn) * k, (c.b - mn) * k};
  return Select(mx <= mn, Rgb{F{}, F{}, F{}}, scaled);
}

inline I Round255(F v) {
  const I t = __builtin_convertvector(v + Splat(0.5f), I);
  const I zero = I{}, top = I{} + 255;
  const I low = t < zero ? zero : t;
  return low > top ? top : low;
}

inline I Div255(I x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// a x b for lanes of 0..255: one 16-bit multiply per lane pair (the upper
// halves are zero and the product fits the lower one, unsigned: up to
// 65025), through the instruction set's Mul16.
inline I Mul8(I a, I b) { return Mul16(a, b); }

inline Rgb Channels(I w) {
  return {__builtin_convertvector((w >> 16) & 255, F), __builtin_convertvector((w >> 8) & 255, F),
          __builtin_convertvector(w & 255, F)};
}

template <int M>
void MixRows(const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n) {
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    I bw, sw;
    std::memcpy(&bw, backdrop + size_t(i) * 4, sizeof bw);
    std::memcpy(&sw, source + size_t(i) * 4, sizeof sw);
    const Rgb cb = Channels(bw), cs = Channels(sw);
    Rgb o;
    if constexpr (M == kBlendHue)
      o = SetLum(SetSat(cs, Largest(cb) - Smallest(cb)), Lum(cb));
    else if constexpr (M == kBlendSaturation)
      o = SetLum(SetSat(cb, Largest(cs) - Smallest(cs)), Lum(cb));
    else
      o = SetLum(cb, Lum(cs));
    const I ba = (bw >> 24) & 255, keep = 255 - ba;
    auto mix = [&](I cs8, F blended) { return Div255(Mul8(keep, cs8) + Mul8(ba, Round255(blended))); };
    const I b = mix(sw & 255, o.b), g = mix((sw >> 8) & 255, o.g), r = mix((sw >> 16) & 255, o.r);
    const I alpha = sw & int32_t(0xFF000000);
    const I out = b | (g << 8) | (r << 16) | alpha;
    std::memcpy(mixed + size_t(i) * 4, &out, sizeof out);
  }
  MixNonSeparablePortable(M, backdrop + size_t(i) * 4, source + size_t(i) * 4, mixed + size_t(i) * 4,
                          n - i);
}

inline void Mix(int mode, const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n) {
  if (mode == kBlendHue) MixRows<kBlendHue>(backdrop, source, mixed, n);
  else if (mode == kBlendSaturation) MixRows<kBlendSaturation>(backdrop, source, mixed, n);
  else MixRows<kBlendLuminosity>(backdrop, source, mixed, n);
}
