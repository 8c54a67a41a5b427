#include "adjust/tone.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "adjust/colour_space.h"
#include "adjust/rows.h"
#include "base/observers.h"
#include "imaging/raster.h"
#include "imaging/simd.h"

namespace adjust {

template <class Op>
static void EachPixel(imaging::Raster* d, const imaging::Raster* s, bool progress, Op op) {
  ForRows(s->height, s->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* in = s->row(y);
      uint8_t* out = d->row(y);
      for (int x = 0; x < s->width; ++x, in += 4, out += 4) op(out, in);
    }
  }, progress);
}

bool GrayscaleFilter(imaging::Raster* d, const imaging::Raster* s) {
  if (!SameRgbaPair(d, s)) return false;
  // The lightness depends only on max + min (0..510).
  std::array<uint8_t, 511> grey;
  for (int sum = 0; sum <= 510; ++sum)
    grey[sum] = static_cast<uint8_t>(GreyOfLightness((sum * 100 + 25) / 51));
  base::Progress().Start();
  EachPixel(d, s, true, [&](uint8_t* out, const uint8_t* in) {
    const int mx = std::max({in[0], in[1], in[2]}), mn = std::min({in[0], in[1], in[2]});
    out[0] = out[1] = out[2] = grey[mx + mn];
    out[3] = in[3];
  });
  base::Progress().Stop();
  return true;
}

// Pictures larger than this bypass the cache on store: the result is not
// read back soon, and streaming stores save reading every target line first.
static constexpr size_t kStreamBytes = size_t(8) << 20;
static constexpr int kStreamThreads = 4;

// Inverts colour and keeps alpha over n bytes (a multiple of 4).
static void InvertWords(uint8_t* out, const uint8_t* in, size_t n, bool stream) {
  constexpr uint32_t kColour = 0x00FFFFFFu;
  size_t i = 0;
  auto word = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, in + at, 4);
    v ^= kColour;
    std::memcpy(out + at, &v, 4);
  };
#if LUMENTA_SSE2
  for (; i < n && (reinterpret_cast<uintptr_t>(out + i) & 15); i += 4) word(i);
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kColour));
  if (stream) {
    for (; i + 64 <= n; i += 64)
      for (int k = 0; k < 64; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + k));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + k), _mm_xor_si128(v, mask));
      }
    _mm_sfence();
  }
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_store_si128(reinterpret_cast<__m128i*>(out + i), _mm_xor_si128(v, mask));
  }
#else
  (void)stream;
#endif
  for (; i < n; i += 4) word(i);
}

bool InvertFilter(imaging::Raster* d, const imaging::Raster* s) {
  if (!SameRgbaPair(d, s)) return false;
  const size_t rowBytes = size_t(s->width) * 4;
  const bool stream = rowBytes * s->height >= kStreamBytes;
  const int h = s->height;
  // Unpadded rows make a band of rows one run of words.
  const bool packed = s->rowBytes == int64_t(rowBytes) && d->rowBytes == int64_t(rowBytes);
  auto rows = [&](int y0, int y1) {
    if (packed) {
      InvertWords(d->row(y1 - 1), s->row(y1 - 1), rowBytes * (y1 - y0), stream);
      return;
    }
    for (int y = y0; y < y1; ++y) InvertWords(d->row(y), s->row(y), rowBytes, stream);
  };
  // Small pictures are done before threads would have started; large ones
  // saturate memory with a few threads, and more only contend for it.
  const int bands = stream ? std::min(h, kStreamThreads) : 1;
  ForBands(bands, [&](int band) { rows(int64_t(h) * band / bands, int64_t(h) * (band + 1) / bands); },
           false);
  return true;
}

}  // namespace adjust
