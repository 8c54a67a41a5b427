// Square-window filters on 8-bit planes whose cost per pixel does not depend
// on the radius: running extrema (van Herk / Gil-Werman) and running box
// sums, both separable. Every pass runs along one axis over row vectors
// (many lanes at once), the horizontal passes on strips of 16 rows
// interleaved into lanes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>

namespace picture {

// A w x h plane, row-major, top row first; contents undefined until written.
template <typename T>
struct Plane {
  int width = 0;
  int height = 0;
  std::unique_ptr<T[]> data;
  Plane() = default;
  Plane(int w, int h)
      : width(w), height(h), data(std::make_unique_for_overwrite<T[]>(size_t(w) * h)) {}
  Plane(int w, int h, T fill) : Plane(w, h) { std::fill_n(data.get(), size_t(w) * h, fill); }
  T* row(int y) { return data.get() + size_t(y) * width; }
  const T* row(int y) const { return data.get() + size_t(y) * width; }
};

// out(x, y) = max (or min) of in over the (2r+1)^2 window whose top-left is
// in(x, y): in is (out width + 2r) x (out height + 2r), already padded.
void SquareExtremum(const Plane<uint8_t>& in, int r, bool takeMax, Plane<uint8_t>* out);
// out(x, y) = sum of in over the (2r+1)^2 window whose top-left is in(x, y);
// r <= 128.
void SquareSum(const Plane<uint8_t>& in, int r, Plane<uint32_t>* out);

// out[i] = floor(sums[i] / (2r+1)^2) for window sums of bytes.
void WindowMeans(const uint32_t* sums, int count, int r, uint8_t* out);
// v[i] = v[i] when opacity >= 255, else opacity * v[i] / 256.
void ScaleRow(uint8_t* v, int count, int opacity);
// out[i] = min(255 - mean[i], alpha[i]).
void CapByAlpha(uint8_t* mean, const uint8_t* alpha, int count);
// The alpha bytes of count pixels bpp bytes apart.
void ExtractAlpha(const uint8_t* firstAlpha, int bpp, int count, uint8_t* out);

}  // namespace picture
