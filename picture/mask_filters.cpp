#include "picture/mask_filters.h"

#include <algorithm>
#include <thread>

namespace {

int g_threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
constexpr int64_t kParallelWork = 1 << 18;  // pixels below which one thread does it

// Van Herk / Gil-Werman along one line: out[i] = ext(in[i .. i + 2r]).
template <bool kMax>
void LineExtremum(const uint8_t* in, int n, int r, uint8_t* out, uint8_t* g, uint8_t* h) {
  const int w = 2 * r + 1, len = n + 2 * r;
  auto ext = [](uint8_t a, uint8_t b) { return kMax ? std::max(a, b) : std::min(a, b); };
  for (int b = 0; b < len; b += w) {
    const int e = std::min(b + w, len);
    g[b] = in[b];
    for (int i = b + 1; i < e; ++i) g[i] = ext(g[i - 1], in[i]);
    h[e - 1] = in[e - 1];
    for (int i = e - 2; i >= b; --i) h[i] = ext(h[i + 1], in[i]);
  }
  for (int i = 0; i < n; ++i) out[i] = ext(h[i], g[i + 2 * r]);
}

template <bool kMax>
void RowVectorExt(uint8_t* d, const uint8_t* a, const uint8_t* b, int n) {
  if constexpr (kMax) {
    for (int i = 0; i < n; ++i) d[i] = std::max(a[i], b[i]);
  } else {
    for (int i = 0; i < n; ++i) d[i] = std::min(a[i], b[i]);
  }
}

template <bool kMax>
void Extremum(const Plane<uint8_t>& in, int r, Plane<uint8_t>* out) {
  const int ow = in.width - 2 * r, len = in.height;
  const int oh = len - 2 * r, w = 2 * r + 1;
  *out = Plane<uint8_t>(ow, oh);
  if (ow <= 0 || oh <= 0) return;
  // Horizontal pass over every padded row.
  Plane<uint8_t> hor(ow, len);
  ParallelRanges(len, int64_t(ow) * len, [&](int y0, int y1) {
    std::vector<uint8_t> g(in.width), h(in.width);
    for (int y = y0; y < y1; ++y) LineExtremum<kMax>(in.row(y), ow, r, hor.row(y), g.data(), h.data());
  });
  // Vertical pass: the same scheme with whole row vectors, split by column
  // strips so each thread owns its strip.
  Plane<uint8_t> g(ow, len), h(ow, len);
  const int strip = 1024;
  const int strips = (ow + strip - 1) / strip;
  ParallelRanges(strips * ((len + w - 1) / w), int64_t(ow) * len, [&](int t0, int t1) {
    const int blocksPerStrip = (len + w - 1) / w;
    for (int t = t0; t < t1; ++t) {
      const int x0 = (t / blocksPerStrip) * strip, n = std::min(strip, ow - x0);
      const int b = (t % blocksPerStrip) * w, e = std::min(b + w, len);
      std::copy_n(hor.row(b) + x0, n, g.row(b) + x0);
      for (int i = b + 1; i < e; ++i) RowVectorExt<kMax>(g.row(i) + x0, g.row(i - 1) + x0, hor.row(i) + x0, n);
      std::copy_n(hor.row(e - 1) + x0, n, h.row(e - 1) + x0);
      for (int i = e - 2; i >= b; --i) RowVectorExt<kMax>(h.row(i) + x0, h.row(i + 1) + x0, hor.row(i) + x0, n);
    }
  });
  ParallelRanges(oh, int64_t(ow) * oh, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) RowVectorExt<kMax>(out->row(y), h.row(y), g.row(y + 2 * r), ow);
  });
}

}  // namespace

void SetMaskFilterThreads(int n) { g_threads = std::max(1, n); }
int MaskFilterThreads() { return g_threads; }

void RunParallel(int n, int64_t work, void (*call)(void*, int, int), void* ctx) {
  const int parts = std::min(n, g_threads);
  if (parts <= 1 || work < kParallelWork) {
    if (n > 0) call(ctx, 0, n);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(parts - 1);
  for (int i = 1; i < parts; ++i)
    pool.emplace_back(call, ctx, int(int64_t(n) * i / parts), int(int64_t(n) * (i + 1) / parts));
  call(ctx, 0, int(int64_t(n) / parts));
  for (std::thread& t : pool) t.join();
}

void SquareExtremum(const Plane<uint8_t>& in, int r, bool takeMax, Plane<uint8_t>* out) {
  if (takeMax) Extremum<true>(in, r, out);
  else Extremum<false>(in, r, out);
}

void SquareSum(const Plane<uint8_t>& in, int r, Plane<int32_t>* out) {
  const int ow = in.width - 2 * r, len = in.height, oh = len - 2 * r, w = 2 * r + 1;
  *out = Plane<int32_t>(ow, oh);
  if (ow <= 0 || oh <= 0) return;
  Plane<int32_t> hor(ow, len);
  ParallelRanges(len, int64_t(ow) * len, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* s = in.row(y);
      int32_t* d = hor.row(y);
      int32_t sum = 0;
      for (int i = 0; i < w; ++i) sum += s[i];
      d[0] = sum;
      for (int x = 1; x < ow; ++x) d[x] = sum += s[x + 2 * r] - s[x - 1];
    }
  });
  // Vertical running sums per column strip.
  const int strip = 256;
  const int strips = (ow + strip - 1) / strip;
  ParallelRanges(strips, int64_t(ow) * len, [&](int s0, int s1) {
    for (int s = s0; s < s1; ++s) {
      const int x0 = s * strip, n = std::min(strip, ow - x0);
      int32_t* first = out->row(0) + x0;
      std::fill_n(first, n, 0);
      for (int i = 0; i < w; ++i) {
        const int32_t* h = hor.row(i) + x0;
        for (int x = 0; x < n; ++x) first[x] += h[x];
      }
      for (int y = 1; y < oh; ++y) {
        const int32_t* prev = out->row(y - 1) + x0;
        const int32_t* add = hor.row(y + 2 * r) + x0;
        const int32_t* sub = hor.row(y - 1) + x0;
        int32_t* d = out->row(y) + x0;
        for (int x = 0; x < n; ++x) d[x] = prev[x] + add[x] - sub[x];
      }
    }
  });
}
