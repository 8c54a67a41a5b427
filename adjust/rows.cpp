#include "adjust/rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "base/observers.h"
#include "imaging/raster.h"

namespace adjust {

bool SameRgbaPair(const imaging::Raster* a, const imaging::Raster* b) {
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

int CoreCount() {
  static const int cores = [] {
    // LUMENTA_THREADS caps the threads (benchmarks at a fixed core count).
    const char* cap = std::getenv("LUMENTA_THREADS");
    const int wanted = cap ? std::atoi(cap) : 0;
    const int n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(wanted > 0 ? std::min(wanted, n) : n, 1, 32);
  }();
  return cores;
}

static int WorkerCount(int height, int width) {
  const int64_t pixels = int64_t(height) * width;
  if (pixels < 64 * 1024 || height < 16) return 1;
  return std::clamp(static_cast<int>(pixels / (32 * 1024)), 1, CoreCount());
}

// Runs work on `workers` threads; the calling thread waits and, with
// reportProgress, sends Percent(done() x 100 / total) whenever it changes.
static void RunWorkers(int workers, const std::function<void()>& work,
                       const std::function<int()>& done, int total, bool reportProgress,
                       std::mutex& lock, std::condition_variable& changed) {
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) threads.emplace_back(work);
  if (reportProgress) {
    SequentialProgress progress(total);
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      const int d = done();
      progress.Done(d);
      if (d >= total) break;
      changed.wait(hold, [&] { return done() != d; });
    }
  }
  for (auto& t : threads) t.join();
}

void ForBands(int count, const std::function<void(int)>& body, bool reportProgress) {
  if (count <= 0) return;
  const int workers = std::min(count, CoreCount());
  if (workers == 1) {
    SequentialProgress progress(count);
    for (int i = 0; i < count; ++i) {
      body(i);
      if (reportProgress) progress.Done(i + 1);
    }
    return;
  }
  std::atomic<int> next{0}, done{0};
  std::mutex lock;
  std::condition_variable changed;
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) {
      body(i);
      done.fetch_add(1);
      std::lock_guard<std::mutex> hold(lock);
      changed.notify_one();
    }
  };
  RunWorkers(workers, work, [&] { return done.load(); }, count, reportProgress, lock, changed);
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
      std::lock_guard<std::mutex> hold(lock);
      changed.notify_one();
    }
  };
  RunWorkers(workers, work, [&] { return done.load(); }, height, reportProgress, lock, changed);
}

}  // namespace adjust
