// The long operations report Start, then non-decreasing percentages, then
// Stop; invert reports nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "adjust/blur_sharpen.h"
#include "adjust/cells.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "adjust/strokes.h"
#include "adjust/tone.h"
#include "base/observers.h"
#include "tests/adjust/fixtures.h"

namespace {

// Keeps the calls in one list in the order they arrive. The markers lie outside 0..100, so neither
// can be mistaken for a valid percentage.
struct Recorder : base::ProgressObserver {
  std::vector<int> events;  // -1 start, -2 stop, else percent
  void Start() override { events.push_back(-1); }
  void Percent(int p) override { events.push_back(p); }
  void Stop() override { events.push_back(-2); }
};

TEST(AdjustProgress, StartPercentsStop) {
  using Op = std::function<bool(imaging::Raster*, const imaging::Raster*)>;
  // The lambdas fix the extra arguments, so that filters with different signatures fit one table.
  const std::pair<const char*, Op> ops[] = {
      {"blur",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::BlurFilter(d, s, 100); }},
      {"sharpen", [](imaging::Raster* d,
                     const imaging::Raster* s) { return adjust::SharpenFilter(d, s, 100); }},
      {"unsharp", [](imaging::Raster* d,
                     const imaging::Raster* s) { return adjust::UnsharpMaskFilter(d, s, 50); }},
      {"emboss",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::EmbossFilter(d, s, 2); }},
      {"rank",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::RankFilter(d, s, 2); }},
      {"denoise",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::DenoiseFilter(d, s, 0); }},
      {"mosaic", [](imaging::Raster* d,
                    const imaging::Raster* s) { return adjust::MosaicFilter(d, s, 3, 3); }},
      {"fragments", [](imaging::Raster* d,
                       const imaging::Raster* s) { return adjust::FragmentsFilter(d, s, 4, 0); }},
      {"wind", [](imaging::Raster* d,
                  const imaging::Raster* s) { return adjust::WindFilter(d, s, 10, 0, false); }},
      {"sketch", [](imaging::Raster* d,
                    const imaging::Raster* s) { return adjust::SketchFilter(d, s, 3, 100); }},
      {"grayscale",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::GrayscaleFilter(d, s); }},
  };
  // The order of events has to hold for a small and a larger picture, since the number of rows to
  // report on differs.
  for (const auto& size : {base::Size{40, 30}, base::Size{300, 260}}) {
    imaging::RasterPtr s = fx::RandomImage(size.width, size.height, 3);
    for (const auto& [name, op] : ops) {
      Recorder r;
      base::SetProgressObserver(&r);
      imaging::RasterPtr d = fx::Copy(s.get());
      ASSERT_TRUE(op(d.get(), s.get())) << name;
      // r lives for one iteration only and was registered by address, so it is taken out before
      // its events are read.
      base::SetProgressObserver(nullptr);
      // Three events are the least that fit the pattern: Start, one percentage and Stop.
      ASSERT_GE(r.events.size(), 3u) << name;
      EXPECT_EQ(r.events.front(), -1) << name;
      EXPECT_EQ(r.events.back(), -2) << name;
      // The first and last event are left out. A second Start or Stop in between would fail the
      // lower bound, since -1 and -2 are below 0, so a filter built on another reporting filter
      // must not let the inner markers through.
      for (size_t i = 1; i + 1 < r.events.size(); ++i) {
        EXPECT_GE(r.events[i], 0) << name;
        EXPECT_LE(r.events[i], 100) << name;
        // events[0] is the Start marker, so the comparison begins with the second percentage.
        if (i > 1) {
          EXPECT_GE(r.events[i], r.events[i - 1]) << name;
        }
      }
    }
  }
  Recorder r;
  base::SetProgressObserver(&r);
  imaging::RasterPtr s = fx::RandomImage(20, 20, 4), d = fx::Copy(s.get());
  ASSERT_TRUE(adjust::InvertFilter(d.get(), s.get()));
  base::SetProgressObserver(nullptr);
  EXPECT_TRUE(r.events.empty());
}

}  // namespace
