/*
 * Splits a picture's rows into bands, runs them on one or several threads and reports progress as
 * whole percentages. ForRows chooses the split from the picture's size; ForBands takes bands the
 * caller has already laid out.
 */
#include "adjust/rows.h"

#include <algorithm>

#include "base/observers.h"
#include "imaging/parallel.h"
#include "imaging/raster.h"

namespace adjust {

bool SameRgbaPair(const imaging::Raster* a, const imaging::Raster* b) {
  return a && b && a->bitsPerPixel == 32 && b->bitsPerPixel == 32 && a->width == b->width &&
         a->height == b->height && a->width > 0 && a->height > 0;
}

void SequentialProgress::Done(int done) {
  if (total_ <= 0) return;
  // The 64-bit product keeps done * 100 from overflowing an int on large counts.
  const int percent = static_cast<int>(int64_t(done) * 100 / total_);
  if (percent != last_) {
    last_ = percent;
    base::Progress().Percent(percent);
  }
}

// Threads worth starting for a picture: one per 32K pixels, none below 64K.
static int WorkerCount(int height, int width) {
  const int64_t pixels = int64_t(height) * width;
  if (pixels < 64 * 1024 || height < 16) return 1;
  // A 300 x 300 picture has 90000 pixels and gets 2 threads, if the core budget allows.
  return std::clamp(static_cast<int>(pixels / (32 * 1024)), 1, par::CoreBudget());
}

void ForBands(int count, const std::function<void(int)>& body, bool reportProgress) {
  if (count <= 0) return;
  SequentialProgress progress(count);
  par::ForEach(count, 0, body,
               reportProgress ? [&](int done) { progress.Done(done); } : std::function<void(int)>());
}

void ForRows(int height, int width, const std::function<void(int, int)>& body,
             bool reportProgress) {
  if (height <= 0) return;
  const int workers = WorkerCount(height, width);
  SequentialProgress progress(height);
  if (workers == 1) {
    // Bands of about a hundredth of the height let the percentage advance steadily; without
    // progress, one call covers all rows.
    const int band = reportProgress ? std::max(1, height / 100) : height;
    for (int y = 0; y < height; y += band) {
      const int y1 = std::min(height, y + band);
      body(y, y1);
      if (reportProgress) progress.Done(y1);
    }
    return;
  }
  // Aims at eight bands per worker: 1000 rows and 4 workers give 31-row bands, 33 in all. The last
  // is cut to 8 rows, and the progress count 33 * 31 = 1023 is capped at 1000.
  const int band = std::clamp(height / (workers * 8), 1, 64);
  const int bands = (height + band - 1) / band;
  par::ForEach(
      bands, workers, [&](int k) { body(k * band, std::min(height, (k + 1) * band)); },
      reportProgress ? [&](int done) { progress.Done(std::min(height, done * band)); }
                     : std::function<void(int)>());
}

}  // namespace adjust
