// Resampling between rectangles. The mapping is fixed by the full source and
// destination rectangles; destination pixels outside the destination raster
// are skipped and source samples are clamped to the part of the source
// rectangle that lies inside the source raster.
#include "imaging/stretch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>


#include "imaging/parallel.h"
#include "imaging/pixel.h"
#include "imaging/simd.h"

namespace imaging {

namespace {

struct Mapping {
  base::Rect dst;  // clipped destination rectangle
  base::Rect src;  // clipped source rectangle
  bool ok = false;
};

Mapping MapRects(const Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy, int sw,
                 int sh) {
  Mapping m;
  if (!pix::ValidRaster(d) || !pix::ValidRaster(s) || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return m;
  m.dst = pix::ClipTo(dx, dy, dw, dh, d->width, d->height);
  m.src = pix::ClipTo(sx, sy, sw, sh, s->width, s->height);
  m.ok = !m.dst.empty() && !m.src.empty();
  return m;
}

// Nearest source index of destination index u of n, source start s0 and length sn.
inline int Nearest(int64_t u, int64_t n, int64_t s0, int64_t sn, int lo, int hi) {
  const int64_t v = s0 + ((2 * u + 1) * sn) / (2 * n);
  return int(std::clamp<int64_t>(v, lo, hi));
}

}  // namespace

void BlockRapidStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy, int sw,
                       int sh) {
  const Mapping m = MapRects(d, dx, dy, dw, dh, s, sx, sy, sw, sh);
  if (!m.ok) return;
  std::vector<int> cols(size_t(m.dst.width()));
  for (int i = 0; i < m.dst.width(); ++i)
    cols[size_t(i)] = Nearest(int64_t(m.dst.left) + i - dx, dw, sx, sw, m.src.left, m.src.right - 1);
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel, [&]<int DB, int SB>() {
    for (int j = 0; j < m.dst.height(); ++j) {
      const int syy = Nearest(int64_t(m.dst.top) + j - dy, dh, sy, sh, m.src.top, m.src.bottom - 1);
      const uint8_t* srow = s->row(syy);
      uint8_t* dp = d->pixel(m.dst.left, m.dst.top + j);
      if constexpr (DB == 32 && SB == 32) {
        uint32_t* out = reinterpret_cast<uint32_t*>(dp);
        for (int i = 0; i < m.dst.width(); ++i) std::memcpy(out + i, srow + size_t(cols[size_t(i)]) * 4, 4);
      } else {
        for (int i = 0; i < m.dst.width(); ++i, dp += DB / 8)
          pix::Store<DB>(dp, pix::Load<SB>(srow + size_t(cols[size_t(i)]) * (SB / 8)));
      }
    }
  });
}

namespace {

// The source taps of one destination index: first index and weights (sum 1).
struct Taps {
  int first = 0;
  std::vector<float> w;
};

// Area average when shrinking, bilinear (pixel centres aligned) otherwise;
// indices clamped to [lo, hi].
Taps MakeTaps(int64_t u, int64_t n, int64_t s0, int64_t sn, int lo, int hi) {
  std::vector<std::pair<int, double>> raw;
  const double f = double(sn) / double(n);
  if (f > 1.0) {
    const double a = double(u) * f, b = double(u + 1) * f;
    for (int64_t k = int64_t(std::floor(a)); double(k) < b; ++k) {
      const double ov = std::min(b, double(k + 1)) - std::max(a, double(k));
      if (ov > 0) raw.push_back({int(std::clamp<int64_t>(s0 + k, lo, hi)), ov});
    }
  } else {
    const double c = (double(u) + 0.5) * f - 0.5;
    const double k = std::floor(c), fr = c - k;
    raw.push_back({int(std::clamp<int64_t>(s0 + int64_t(k), lo, hi)), 1.0 - fr});
    if (fr > 1e-9) raw.push_back({int(std::clamp<int64_t>(s0 + int64_t(k) + 1, lo, hi)), fr});
  }
  Taps t;
  int first = hi, last = lo;
  double sum = 0;
  for (auto& [i, w] : raw) {
    first = std::min(first, i);
    last = std::max(last, i);
    sum += w;
  }
  t.first = first;
  t.w.assign(size_t(last - first + 1), 0.0f);
  for (auto& [i, w] : raw) t.w[size_t(i - first)] += float(w / sum);
  return t;
}

// Blue, green, red premultiplied by alpha, and alpha: four lanes worked on
// at once, each lane the same arithmetic as one scalar channel.
typedef float Acc __attribute__((vector_size(16)));

// One source pixel's share of a tap of weight w: (b, g, r, 1) * (w * a).
template <int SB>
inline Acc Share(const uint8_t* p, float w) {
#if LUMENTA_SSE2
  if constexpr (SB == 32 || SB == 24) {
    int32_t word;
    if constexpr (SB == 32) std::memcpy(&word, p, 4);
    else word = int32_t(p[0] | p[1] << 8 | p[2] << 16 | 0xFF000000u);
    const __m128i z = _mm_setzero_si128();
    const __m128 c = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), z), z));
    const __m128 wa = _mm_mul_ps(_mm_set1_ps(w), _mm_shuffle_ps(c, c, 0xFF));
    const __m128 colour = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 bgr1 = _mm_or_ps(_mm_and_ps(c, colour), _mm_set_ps(1.0f, 0, 0, 0));
    return Acc(_mm_mul_ps(wa, bgr1));
  }
#endif
  const pix::Px c = pix::Load<SB>(p);
  return (w * float(c.a)) * Acc{float(c.b), float(c.g), float(c.r), 1.0f};
}

// One destination row from its accumulated premultiplied colours.
template <int DB>
void StoreRow(uint8_t* dp, const Acc* out, int n) {
  for (int i = 0; i < n; ++i, dp += DB / 8) {
    const Acc& o = out[i];
    pix::Px c{0, 0, 0, 0};
    if (o[3] > 0.5f / 255.0f) {
      const float inv = 1.0f / o[3];
      c = {int(o[0] * inv + 0.5f), int(o[1] * inv + 0.5f), int(o[2] * inv + 0.5f), int(o[3] + 0.5f)};
      c.b = std::min(c.b, 255);
      c.g = std::min(c.g, 255);
      c.r = std::min(c.r, 255);
      c.a = std::min(c.a, 255);
    }
    pix::Store<DB>(dp, c);
  }
}

}  // namespace

namespace {

// Rows per band when a stretch is split over cores: enough that the band's
// own filtered rows outweigh the few filtered again at its edges.
constexpr int kBandRows = 32;

// A whole raster onto a whole raster of the same size: every filter weight
// is 1, so each pixel comes out as it went in, except that a fully
// transparent one comes out as 0, as the filter writes it. Done as that copy.
bool CopyUnscaled(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy, int sw, int sh) {
  if (dx || dy || sx || sy || dw != sw || dh != sh || dw != d->width || dh != d->height ||
      sw != s->width || sh != s->height)
    return false;
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel, [&]<int DB, int SB>() {
    par::ForBands(dh, 256, [&](int j0, int j1) {
      for (int j = j0; j < j1; ++j) {
        const uint8_t* sp = s->row(j);
        uint8_t* dp = d->row(j);
        for (int i = 0; i < dw; ++i, sp += SB / 8, dp += DB / 8) {
          const pix::Px c = pix::Load<SB>(sp);
          pix::Store<DB>(dp, c.a ? c : pix::Px{0, 0, 0, 0});
        }
      }
    });
  });
  return true;
}

bool StretchSmooth(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy, int sw, int sh,
                   const CancelFlag* cancel) {
  const Mapping m = MapRects(d, dx, dy, dw, dh, s, sx, sy, sw, sh);
  if (!m.ok) return true;
  if (CopyUnscaled(d, dx, dy, dw, dh, s, sx, sy, sw, sh)) return !(cancel && cancel->load(std::memory_order_relaxed));
  std::vector<Taps> xt(size_t(m.dst.width())), yt(size_t(m.dst.height()));
  size_t ring = 1;
  for (int i = 0; i < m.dst.width(); ++i)
    xt[size_t(i)] = MakeTaps(int64_t(m.dst.left) + i - dx, dw, sx, sw, m.src.left, m.src.right - 1);
  for (int j = 0; j < m.dst.height(); ++j) {
    yt[size_t(j)] = MakeTaps(int64_t(m.dst.top) + j - dy, dh, sy, sh, m.src.top, m.src.bottom - 1);
    ring = std::max(ring, yt[size_t(j)].w.size());
  }
  // Horizontally filtered source rows, kept in a ring per band: the rows that
  // one destination row needs are a contiguous range that only moves forward.
  // Each filtered row is used at once, so a ring smaller than that range
  // (kept under 64 MB for extreme shrinks) only costs repeated filtering.
  ring = std::min(ring, std::max<size_t>(1, (size_t(64) << 20) / (sizeof(Acc) * size_t(m.dst.width()))));
  const bool wide = int64_t(m.dst.width()) * m.dst.height() >= (int64_t(1) << 16) ||
                    int64_t(m.src.width()) * m.src.height() >= (1 << 18);
  std::atomic<bool> failed{false};
  pix::DispatchKinds(d->bitsPerPixel, s->bitsPerPixel, [&]<int DB, int SB>() {
    auto rowsOf = [&](int j0, int j1) {
      std::vector<Acc> rows(ring * size_t(m.dst.width()));
      std::vector<int> slotRow(ring, -1);
      std::vector<Acc> out(size_t(m.dst.width()));
      auto filterRow = [&](int y) -> const Acc* {
        const size_t slot = size_t(y) % ring;
        Acc* h = rows.data() + slot * size_t(m.dst.width());
        if (slotRow[slot] == y) return h;
        slotRow[slot] = y;
        const uint8_t* srow = s->row(y);
        for (int i = 0; i < m.dst.width(); ++i) {
          const Taps& t = xt[size_t(i)];
          const uint8_t* p = srow + size_t(t.first) * (SB / 8);
          Acc acc{0, 0, 0, 0};
          for (size_t k = 0; k < t.w.size(); ++k, p += SB / 8) acc += Share<SB>(p, t.w[k]);
          h[i] = acc;
        }
        return h;
      };
      for (int j = j0; j < j1; ++j) {
        if (failed.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed))) {
          failed = true;
          return;
        }
        const Taps& t = yt[size_t(j)];
        std::fill(out.begin(), out.end(), Acc{0, 0, 0, 0});
        for (size_t k = 0; k < t.w.size(); ++k) {
          const Acc* h = filterRow(t.first + int(k));
          const float w = t.w[k];
          for (int i = 0; i < m.dst.width(); ++i) out[size_t(i)] += w * h[i];
        }
        StoreRow<DB>(d->pixel(m.dst.left, m.dst.top + j), out.data(), m.dst.width());
      }
    };
    par::ForBands(m.dst.height(), wide ? kBandRows : m.dst.height(), [&](int j0, int j1) {
      try {
        rowsOf(j0, j1);
      } catch (const std::bad_alloc&) {  // working rows could not be had
        failed = true;
      }
    });
  });
  return !failed;
}

}  // namespace

bool BlockStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy, int sw, int sh,
                  const CancelFlag* cancel) {
  try {
    return StretchSmooth(d, dx, dy, dw, dh, s, sx, sy, sw, sh, cancel);
  } catch (const std::bad_alloc&) {  // the tap tables could not be had: nothing written
    return false;
  }
}

Raster* BlockOrgStretch(const Raster* s, int w, int h) {
  if (!pix::ValidRaster(s)) return nullptr;
  Raster* d = NewRaster(w, h, s->bitsPerPixel);
  if (d) BlockStretch(d, 0, 0, w, h, s, 0, 0, s->width, s->height);
  return d;
}

}  // namespace imaging
