// Row-band policy of the filters on the band scheduler (imaging/parallel.h):
// how finely a picture's rows are split, and progress from the calling
// thread.
#pragma once

#include <cstdint>
#include <functional>

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// True when both rasters exist, are 32-bit and have the same size.
bool SameRgbaPair(const imaging::Raster* a, const imaging::Raster* b);

// Runs body(y0, y1) over disjoint bands covering rows [0, height). Bands run
// in parallel when the picture is large enough; body must not depend on the
// order of rows. With reportProgress the calling thread sends
// base::Progress().Percent(rows done x 100 / height) whenever that figure
// changes (Start and Stop are the caller's).
void ForRows(int height, int width, const std::function<void(int y0, int y1)>& body,
             bool reportProgress);

// Runs body(i) for i in [0, count) on the idle cores of the budget (the
// caller's work must not depend on the order). With reportProgress the
// calling thread sends Percent(bands done x 100 / count) as bands finish.
void ForBands(int count, const std::function<void(int band)>& body, bool reportProgress);

// Progress of a sequential loop: Percent(done x 100 / total) when the figure
// changes.
class SequentialProgress {
 public:
  explicit SequentialProgress(int total) : total_(total) {}
  void Done(int done);

 private:
  int total_;
  int last_ = -1;
};

}  // namespace adjust
