// Square-window filters on 8-bit planes whose cost per pixel does not depend
// on the radius: running extrema (van Herk / Gil-Werman, separable) and
// running box sums (separable). Large planes are split over threads by rows
// and by column strips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A w x h plane of bytes or sums, row-major, top row first.
template <typename T>
struct Plane {
  int width = 0;
  int height = 0;
  std::vector<T> data;
  Plane() = default;
  Plane(int w, int h, T fill = T()) : width(w), height(h), data(size_t(w) * h, fill) {}
  T* row(int y) { return data.data() + size_t(y) * width; }
  const T* row(int y) const { return data.data() + size_t(y) * width; }
};

// out(x, y) = max (or min) of in over the (2r+1)^2 window whose top-left is
// in(x, y): in is (out width + 2r) x (out height + 2r), already padded.
void SquareExtremum(const Plane<uint8_t>& in, int r, bool takeMax, Plane<uint8_t>* out);
// out(x, y) = sum of in over the (2r+1)^2 window whose top-left is in(x, y).
void SquareSum(const Plane<uint8_t>& in, int r, Plane<int32_t>* out);

// Exact floor(n / d) for 0 <= n < 2^24, 1 <= d < 2^12, without a division.
struct ExactDivider {
  explicit ExactDivider(uint32_t d) : magic(((uint64_t(1) << 40) + d - 1) / d) {}
  uint32_t operator()(uint32_t n) const { return uint32_t((n * magic) >> 40); }
  uint64_t magic;
};

// Threads used by the filters (default: up to 8 hardware threads); 1 keeps
// every call on the calling thread.
void SetMaskFilterThreads(int n);
int MaskFilterThreads();
// Runs fn(begin, end) over [0, n) split into parts for the worker threads
// when work (pixels) is large enough, else in one call.
template <typename Fn>
void ParallelRanges(int n, int64_t work, Fn fn);
void RunParallel(int n, int64_t work, void (*call)(void*, int, int), void* ctx);
template <typename Fn>
void ParallelRanges(int n, int64_t work, Fn fn) {
  RunParallel(n, work, [](void* c, int b, int e) { (*static_cast<Fn*>(c))(b, e); }, &fn);
}
