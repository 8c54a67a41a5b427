#include "adjust/rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/observers.h"
#include "imaging/raster.h"

namespace adjust {

bool SameRgbaPair(const Raster* a, const Raster* b) {
  return a && b && a->bitsPerPixel == 32 && b->bitsPerPixel == 32 && a->width == b->width &&
         a->height == b->height && a->width > 0 && a->height > 0;
}

void SequentialProgress::Done(int done) {
  if (total_ <= 0) return;
  const int percent = static_cast<int>(int64_t(done) * 100 / total_);
  if (percent != last_) {
    last_ = percent;
    base::Progress().Percent(percent);
  }
}

static int WorkerCount(int height, int width) {
  const int64_t pixels = int64_t(height) * width;
  if (pixels < 64 * 1024 || height < 16) return 1;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(static_cast<int>(pixels / (32 * 1024)), 1, std::min(cores, 32));
}

void ForRows(int height, int width, const std::function<void(int, int)>& body,
             bool reportProgress) {
  if (height <= 0) return;
  const int workers = WorkerCount(height, width);
  SequentialProgress progress(height);
  if (workers == 1) {
    const int band = reportProgress ? std::max(1, height / 100) : height;
    for (int y = 0; y < height; y += band) {
      const int y1 = std::min(height, y + band);
      body(y, y1);
      if (reportProgress) progress.Done(y1);
    }
    return;
  }
  const int band = std::clamp(height / (workers * 8), 1, 64);
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex lock;
  std::condition_variable changed;
  auto work = [&] {
    for (;;) {
      const int y0 = next.fetch_add(band);
      if (y0 >= height) return;
      const int y1 = std::min(height, y0 + band);
      body(y0, y1);
      done.fetch_add(y1 - y0);
      if (reportProgress) {
        std::lock_guard<std::mutex> hold(lock);
        changed.notify_one();
      }
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) threads.emplace_back(work);
  if (reportProgress) {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      const int d = done.load();
      progress.Done(d);
      if (d >= height) break;
      changed.wait(hold, [&] { return done.load() != d; });
    }
  }
  for (auto& t : threads) t.join();
}

}  // namespace adjust
