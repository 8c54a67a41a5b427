#include "picture/mask_filters.h"

#include <algorithm>
#include <vector>

#include "imaging/simd.h"

namespace picture {

namespace {

constexpr int kStripRows = 16;    // rows interleaved for a horizontal pass
constexpr int kColumnStrip = 512; // lanes of one vertical pass

template <bool kMax>
inline uint8_t Ext(uint8_t a, uint8_t b) {
  return kMax ? std::max(a, b) : std::min(a, b);
}

// Van Herk / Gil-Werman along the vector index: out[i] = ext(in[i .. i+2r])
// for i < len - 2r, each vector `lanes` wide, vectors `stride` apart in in,
// out and the scratch g and h (len vectors each).
template <bool kMax>
void VecExtremum(const uint8_t* __restrict in, size_t inStride, int len, int r, int lanes,
                 uint8_t* __restrict out, size_t outStride, uint8_t* __restrict g,
                 uint8_t* __restrict h) {
  const int w = 2 * r + 1;
  const size_t ls = size_t(lanes);
  for (int b = 0; b < len; b += w) {
    const int e = std::min(b + w, len);
    std::copy_n(in + b * inStride, lanes, g + b * ls);
    for (int i = b + 1; i < e; ++i) {
      const uint8_t* __restrict s = in + i * inStride;
      const uint8_t* __restrict p = g + (i - 1) * ls;
      uint8_t* __restrict d = g + i * ls;
      for (int k = 0; k < lanes; ++k) d[k] = Ext<kMax>(p[k], s[k]);
    }
    std::copy_n(in + (e - 1) * inStride, lanes, h + (e - 1) * ls);
    for (int i = e - 2; i >= b; --i) {
      const uint8_t* __restrict s = in + i * inStride;
      const uint8_t* __restrict p = h + (i + 1) * ls;
      uint8_t* __restrict d = h + i * ls;
      for (int k = 0; k < lanes; ++k) d[k] = Ext<kMax>(p[k], s[k]);
    }
  }
  for (int i = 0; i + 2 * r < len; ++i) {
    const uint8_t* __restrict a = h + i * ls;
    const uint8_t* __restrict c = g + (i + 2 * r) * ls;
    uint8_t* __restrict d = out + i * outStride;
    for (int k = 0; k < lanes; ++k) d[k] = Ext<kMax>(a[k], c[k]);
  }
}

// Running sums along the vector index: out[i] = sum in[i .. i+2r].
template <typename In, typename Out>
void VecBoxSum(const In* __restrict in, size_t inStride, int len, int r, int lanes,
               Out* __restrict out, size_t outStride) {
  const int w = 2 * r + 1;
  Out* __restrict first = out;
  for (int k = 0; k < lanes; ++k) first[k] = 0;
  for (int i = 0; i < w; ++i) {
    const In* __restrict s = in + i * inStride;
    for (int k = 0; k < lanes; ++k) first[k] = Out(first[k] + s[k]);
  }
  for (int i = 1; i + 2 * r < len; ++i) {
    const Out* __restrict p = out + (i - 1) * outStride;
    const In* __restrict add = in + (i + 2 * r) * inStride;
    const In* __restrict sub = in + (i - 1) * inStride;
    Out* __restrict d = out + i * outStride;
    for (int k = 0; k < lanes; ++k) d[k] = Out(p[k] + add[k] - sub[k]);
  }
}

#if LUMENTA_SSE2
// 16 x 16 bytes: dst row c = src column c. Four interleave stages, each
// doubling the run of rows that travels together.
inline void Transpose16(const uint8_t* src, size_t ss, uint8_t* dst, size_t ds) {
  __m128i r[16], a[16], b[16];
  for (int i = 0; i < 16; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * ss));
  // a[2i + h]: rows 2i, 2i+1; 16-bit element e is column 8h + e.
  for (int i = 0; i < 8; ++i) {
    a[2 * i] = _mm_unpacklo_epi8(r[2 * i], r[2 * i + 1]);
    a[2 * i + 1] = _mm_unpackhi_epi8(r[2 * i], r[2 * i + 1]);
  }
  // b[4k + g]: rows 4k..4k+3; 32-bit element e is column 4g + e.
  for (int k = 0; k < 4; ++k)
    for (int h = 0; h < 2; ++h) {
      b[4 * k + 2 * h] = _mm_unpacklo_epi16(a[2 * (2 * k) + h], a[2 * (2 * k + 1) + h]);
      b[4 * k + 2 * h + 1] = _mm_unpackhi_epi16(a[2 * (2 * k) + h], a[2 * (2 * k + 1) + h]);
    }
  // a[8m + c]: rows 8m..8m+7; 64-bit element e is column 2c + e.
  for (int m = 0; m < 2; ++m)
    for (int g = 0; g < 4; ++g) {
      a[8 * m + 2 * g] = _mm_unpacklo_epi32(b[4 * (2 * m) + g], b[4 * (2 * m + 1) + g]);
      a[8 * m + 2 * g + 1] = _mm_unpackhi_epi32(b[4 * (2 * m) + g], b[4 * (2 * m + 1) + g]);
    }
  for (int c = 0; c < 8; ++c) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (2 * c) * ds), _mm_unpacklo_epi64(a[c], a[8 + c]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (2 * c + 1) * ds), _mm_unpackhi_epi64(a[c], a[8 + c]));
  }
}
#endif

// Columns x0 .. x0+len of rows y0 .. y0+rows (rows <= 16) interleaved into
// 16 lanes: buf[i * 16 + k] = row k, column i.
void Gather(const Plane<uint8_t>& p, int y0, int rows, int len, uint8_t* __restrict buf) {
  int i = 0;
#if LUMENTA_SSE2
  if (rows == kStripRows)
    for (; i + 16 <= len; i += 16) Transpose16(p.row(y0) + i, size_t(p.width), buf + i * kStripRows, kStripRows);
#endif
  for (int k = 0; k < rows; ++k) {
    const uint8_t* __restrict s = p.row(y0 + k);
    for (int j = i; j < len; ++j) buf[j * kStripRows + k] = s[j];
  }
}

void Scatter(const uint8_t* __restrict buf, int rows, int len, Plane<uint8_t>* p, int y0) {
  int i = 0;
#if LUMENTA_SSE2
  if (rows == kStripRows)
    for (; i + 16 <= len; i += 16) Transpose16(buf + i * kStripRows, kStripRows, p->row(y0) + i, size_t(p->width));
#endif
  for (int k = 0; k < rows; ++k) {
    uint8_t* __restrict d = p->row(y0 + k);
    for (int j = i; j < len; ++j) d[j] = buf[j * kStripRows + k];
  }
}

// p[0] = 0, p[i + 1] = p[i] + in[i], wrapping at 16 bits.
void PrefixSums(const uint8_t* __restrict in, int n, uint16_t* __restrict p) {
  p[0] = 0;
  int i = 0;
#if LUMENTA_SSE2
  __m128i carry = _mm_setzero_si128();
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)), zero);
    v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi16(v, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 1), v);
    carry = _mm_shufflehi_epi16(v, 0xFF);
    carry = _mm_unpackhi_epi64(carry, carry);
  }
#endif
  for (; i < n; ++i) p[i + 1] = uint16_t(p[i] + in[i]);
}

template <bool kMax>
void Extremum(const Plane<uint8_t>& in, int r, Plane<uint8_t>* out) {
  const int ow = in.width - 2 * r, len = in.height, oh = len - 2 * r;
  if (ow <= 0 || oh <= 0) {
    *out = Plane<uint8_t>();
    return;
  }
  // Horizontal: strips of rows interleaved into 16 lanes.
  Plane<uint8_t> hor(ow, len);
  {
    std::vector<uint8_t> buf(size_t(in.width) * kStripRows), res(size_t(ow) * kStripRows);
    std::vector<uint8_t> g(buf.size()), h(buf.size());
    for (int y = 0; y < len; y += kStripRows) {
      const int rows = std::min(kStripRows, len - y);
      Gather(in, y, rows, in.width, buf.data());
      VecExtremum<kMax>(buf.data(), kStripRows, in.width, r, kStripRows, res.data(), kStripRows,
                        g.data(), h.data());
      Scatter(res.data(), rows, ow, &hor, y);
    }
  }
  // Vertical: whole rows are the vectors, in column strips that stay in cache.
  *out = Plane<uint8_t>(ow, oh);
  const int lanes = std::min(ow, kColumnStrip);
  std::vector<uint8_t> g(size_t(lanes) * len), h(size_t(lanes) * len);
  for (int x = 0; x < ow; x += kColumnStrip) {
    const int n = std::min(kColumnStrip, ow - x);
    VecExtremum<kMax>(hor.row(0) + x, size_t(ow), len, r, n, out->row(0) + x, size_t(ow), g.data(),
                      h.data());
  }
}

}  // namespace

void SquareExtremum(const Plane<uint8_t>& in, int r, bool takeMax, Plane<uint8_t>* out) {
  if (takeMax) Extremum<true>(in, r, out);
  else Extremum<false>(in, r, out);
}

void SquareSum(const Plane<uint8_t>& in, int r, Plane<uint32_t>* out) {
  const int ow = in.width - 2 * r, len = in.height, oh = len - 2 * r;
  if (ow <= 0 || oh <= 0) {
    *out = Plane<uint32_t>();
    return;
  }
  // Horizontal sums as differences of 16-bit prefix sums: the prefixes
  // wrap, but a window of at most 257 bytes sums to at most 65535, so the
  // wrapped difference is exact.
  Plane<uint16_t> hor(ow, len);
  const int w = 2 * r + 1;
  std::vector<uint16_t> prefix(size_t(in.width) + 1 + 8);
  for (int y = 0; y < len; ++y) {
    PrefixSums(in.row(y), in.width, prefix.data());
    const uint16_t* __restrict a = prefix.data() + w;
    const uint16_t* __restrict b = prefix.data();
    uint16_t* __restrict d = hor.row(y);
    for (int x = 0; x < ow; ++x) d[x] = uint16_t(a[x] - b[x]);
  }
  *out = Plane<uint32_t>(ow, oh);
  for (int x = 0; x < ow; x += kColumnStrip) {
    const int n = std::min(kColumnStrip, ow - x);
    VecBoxSum(hor.row(0) + x, size_t(ow), len, r, n, out->row(0) + x, size_t(ow));
  }
}

void WindowMeans(const uint32_t* __restrict sums, int count, int r, uint8_t* __restrict out) {
  const uint32_t d = uint32_t((2 * r + 1) * (2 * r + 1));
  if (r > 20) {
    for (int i = 0; i < count; ++i) out[i] = uint8_t(sums[i] / d);
    return;
  }
  // Exact for d <= 41^2: the float error stays far below the half step
  // 0.5 / d added before truncation.
  const float inv = 1.0f / float(d), bias = 0.5f / float(d);
  for (int i = 0; i < count; ++i) out[i] = uint8_t(int32_t(float(int32_t(sums[i])) * inv + bias));
}

void ScaleRow(uint8_t* __restrict v, int count, int opacity) {
  if (opacity >= 255) return;
  const uint16_t op = uint16_t(std::max(0, opacity));
  for (int i = 0; i < count; ++i) v[i] = uint8_t((uint16_t(v[i]) * op) >> 8);
}

void CapByAlpha(uint8_t* __restrict mean, const uint8_t* __restrict alpha, int count) {
  for (int i = 0; i < count; ++i) mean[i] = std::min(uint8_t(255 - mean[i]), alpha[i]);
}

void ExtractAlpha(const uint8_t* __restrict a, int bpp, int count, uint8_t* __restrict out) {
  if (bpp == 1) {
    std::copy_n(a, count, out);
    return;
  }
  int i = 0;
#if LUMENTA_SSE2
  if (bpp == 4) {
    const uint8_t* px = a - 3;
    for (; i + 16 <= count; i += 16) {
      const __m128i* s = reinterpret_cast<const __m128i*>(px + 4 * i);
      const __m128i v0 = _mm_srli_epi32(_mm_loadu_si128(s), 24);
      const __m128i v1 = _mm_srli_epi32(_mm_loadu_si128(s + 1), 24);
      const __m128i v2 = _mm_srli_epi32(_mm_loadu_si128(s + 2), 24);
      const __m128i v3 = _mm_srli_epi32(_mm_loadu_si128(s + 3), 24);
      const __m128i lo = _mm_packs_epi32(v0, v1), hi = _mm_packs_epi32(v2, v3);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
  }
#endif
  for (; i < count; ++i) out[i] = a[size_t(i) * bpp];
}

}  // namespace picture
