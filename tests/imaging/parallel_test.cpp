// Row-band parallelism and the stretch's four-lane path: every row done
// once, and results byte for byte the same as on the calling thread alone
// and as the plain per-channel arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "imaging/parallel.h"
#include "imaging/rotate.h"
#include "imaging/stretch.h"
#include "raster_testing.h"

using namespace imaging;

namespace {

// Runs f with the given core budget, restoring the default afterwards.
template <typename F>
auto WithCores(int cores, F f) {
  // The budget is shared state, not a property of the call. It has to be set before f starts and
  // reset afterwards, or later tests would run under this one's limit.
  par::SetCoreBudget(cores);
  auto r = f();
  par::SetCoreBudget(0);
  return r;
}

// Padding at the row ends is compared too, so both rasters must agree in bytes no pixel uses. A
// null raster counts as different, which turns a failed operation into a test failure and not a
// crash.
bool SameBytes(const Raster* a, const Raster* b) {
  if (!a || !b || a->width != b->width || a->height != b->height || a->bitsPerPixel != b->bitsPerPixel)
    return false;
  return std::memcmp(a->bits, b->bits, size_t(a->rowBytes) * size_t(a->height)) == 0;
}

TEST(Parallel, EveryRowOnceWhateverTheSplit) {
  // The cases include fewer rows than the minimum band (31 against 32), a single core, and more
  // cores than rows (5 against 16).
  struct Case {
    int rows, minRows, cores;
  } cases[] = {{1, 32, 8}, {31, 32, 8}, {100, 7, 8}, {1000, 32, 3}, {1000, 32, 1}, {5, 1, 16}};
  for (const Case& c : cases) {
    par::SetCoreBudget(c.cores);
    // Counters are atomic because bands may run on different threads, and an overlap between bands
    // would otherwise be a data race instead of a count of 2.
    std::vector<std::atomic<int>> seen(size_t(c.rows));
    par::ForBands(c.rows, c.minRows, [&](int first, int end) {
      EXPECT_LE(0, first);
      EXPECT_LE(end, c.rows);
      for (int j = first; j < end; ++j) ++seen[size_t(j)];
    });
    for (int j = 0; j < c.rows; ++j) ASSERT_EQ(seen[size_t(j)].load(), 1) << c.rows << " row " << j;
  }
  par::SetCoreBudget(0);
}

TEST(Parallel, EachItemOnceProgressOnTheCaller) {
  struct Case {
    int count, maxThreads, cores;
  } cases[] = {{1, 0, 8}, {50, 0, 8}, {50, 3, 8}, {50, 0, 1}, {7, 2, 16}};
  for (const Case& c : cases) {
    par::SetCoreBudget(c.cores);
    std::vector<std::atomic<int>> seen(size_t(c.count));
    std::atomic<int> running{0}, most{0};
    std::vector<int> reported;
    const std::thread::id caller = std::this_thread::get_id();
    bool offCaller = false;
    par::ForEach(
        c.count, c.maxThreads,
        [&](int i) {
          const int now = ++running;
          // Raises the recorded maximum without a lock. When another thread changes it first, the
          // failed exchange reloads m, and the loop ends once m is at least now.
          for (int m = most.load(); now > m && !most.compare_exchange_weak(m, now);) {
          }
          ++seen[size_t(i)];
          // The pause keeps items running long enough to overlap; without it, too many threads at
          // once could go unnoticed.
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          --running;
        },
        [&](int finished) {
          // These plain variables rely on the progress callback running on the calling thread,
          // which is the very thing being tested.
          offCaller |= std::this_thread::get_id() != caller;
          reported.push_back(finished);
        });
    for (int i = 0; i < c.count; ++i) ASSERT_EQ(seen[size_t(i)].load(), 1) << c.count << " item " << i;
    // A maxThreads of 0 means no limit of its own, so the count stands in for it. For 50 items, 3
    // threads and 8 cores the cap is 3; for 7, 2 and 16 it is 2.
    const int cap = std::min({c.count, c.cores, c.maxThreads ? c.maxThreads : c.count});
    EXPECT_LE(most.load(), cap) << c.count;
    EXPECT_FALSE(offCaller);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), c.count);
    // Sorted order allows repeated values, so progress may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  }
  par::SetCoreBudget(0);
}

TEST(Parallel, ClaimsLeaveOnlyIdleCores) {
  par::SetCoreBudget(3);
  par::CoreClaim a, b;  // with the caller, every core is busy
  int bands = 0;
  // A minimum of one row would permit a thousand bands, so the single band can be put down to the
  // two claims plus the caller using up the budget of 3.
  par::ForBands(1000, 1, [&](int, int) { ++bands; });  // not atomic: must be one band
  EXPECT_EQ(bands, 1);
  par::SetCoreBudget(0);
}

// The size and depth describe the source. The raster returned by run belongs to the caller, and
// null means the operation failed or was stopped.
struct Op {
  const char* name;
  std::function<Raster*(const Raster*, const CancelFlag*)> run;
  int w, h, bpp;
};

Raster* Stretched(const Raster* s, int w, int h, int bpp, const CancelFlag* stop) {
  RasterPtr d(NewRaster(w, h, bpp));
  // The target rectangle overhangs the raster by 3 columns on the left, 4 on the right and 3 rows
  // at the bottom, and leaves the top 5 rows untouched, so clipping is tested along with the split
  // into bands.
  if (!BlockStretch(d.get(), -3, 5, w + 7, h - 2, s, 11, 0, s->width - 11, s->height, stop)) return nullptr;
  return d.release();
}

// The two numbers given to a turn form a unit vector. StopFlagEndsEveryBand skips entries by
// finding "rapid" in the name, so an operation that ignores the flag needs that word in its name.
const Op kOps[] = {
    {"shrink 24 to 32", [](const Raster* s, const CancelFlag* c) { return Stretched(s, 301, 157, 32, c); },
     1203, 901, 24},
    {"enlarge 32 to 40", [](const Raster* s, const CancelFlag* c) { return Stretched(s, 977, 613, 40, c); },
     401, 250, 32},
    {"smooth turn", [](const Raster* s, const CancelFlag* c) { return DIBRotate(s, 0.5, 0.8660254037844386, c); },
     700, 500, 32},
    {"smooth turn 40", [](const Raster* s, const CancelFlag* c) { return DIBRotate(s, -0.9396926, 0.3420201, c); },
     640, 420, 40},
    {"rapid turn", [](const Raster* s, const CancelFlag*) { return DIBRapidRotate(s, 0.2923717, 0.9563048); },
     900, 700, 32},
    {"rapid quarter turn", [](const Raster* s, const CancelFlag*) { return DIBRapidRotate(s, 1, 0); },
     513, 700, 24},
};

TEST(Parallel, SameBytesAsOneCore) {
  for (const Op& op : kOps) {
    RasterPtr s = rt::RandomRaster(op.w, op.h, op.bpp, 7);
    RasterPtr one(WithCores(1, [&] { return op.run(s.get(), nullptr); }));
    RasterPtr many(WithCores(8, [&] { return op.run(s.get(), nullptr); }));
    ASSERT_TRUE(one) << op.name;
    EXPECT_TRUE(SameBytes(one.get(), many.get())) << op.name;
  }
}

TEST(Stretch, FourLanePathMatchesPerChannelArithmetic) {
  // A 40-bit source with both alpha planes equal reads as the 32-bit one,
  // through the plain per-channel path.
  RasterPtr s32 = rt::RandomRaster(517, 389, 32, 11);
  RasterPtr s40(NewRGBAAPic(517, 389));
  for (int y = 0; y < 389; ++y)
    for (int x = 0; x < 517; ++x) {
      // The first four bytes are the same in both formats; the fifth repeats the alpha, so neither
      // plane lowers the other.
      std::memcpy(s40->pixel(x, y), s32->pixel(x, y), 4);
      s40->pixel(x, y)[4] = s32->pixel(x, y)[3];
    }
  // The sizes shrink both ways, enlarge both ways, and keep the width while shrinking the height.
  for (const auto& [w, h] : {std::pair{101, 77}, {1033, 800}, {517, 95}}) {
    RasterPtr a(NewRGBAPic(w, h)), b(NewRGBAPic(w, h));
    ASSERT_TRUE(BlockStretch(a.get(), 0, 0, w, h, s32.get(), 0, 0, 517, 389));
    ASSERT_TRUE(BlockStretch(b.get(), 0, 0, w, h, s40.get(), 0, 0, 517, 389));
    EXPECT_TRUE(SameBytes(a.get(), b.get())) << w << " x " << h;
  }
}

TEST(Parallel, StopFlagEndsEveryBand) {
  // The flag is set before the work starts, so the result does not depend on timing: a null return
  // is required however the rows are split.
  CancelFlag stop{true};
  for (const Op& op : kOps) {
    if (std::strstr(op.name, "rapid")) continue;  // the fast paths have no stop flag
    RasterPtr s = rt::RandomRaster(op.w, op.h, op.bpp, 3);
    RasterPtr r(WithCores(8, [&] { return op.run(s.get(), &stop); }));
    EXPECT_FALSE(r) << op.name;
  }
}

}  // namespace
