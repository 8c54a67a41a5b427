// The file dialogs' preview workers: a newer selection stops the older
// worker without waiting for it, only the newest result is handed on, and
// closing stops and joins every worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "imaging/raster.h"
#include "platform/preview_jobs.h"

namespace {

using namespace std::chrono_literals;

// A maker that holds each file until it is released or stopped, and notes
// whether it saw the stop.
struct HeldMaker {
  std::mutex lock;
  std::map<std::string, bool> released, stopped;
  imaging::RasterPtr operator()(const std::string& path, base::Size area,
                                const std::atomic<bool>& stop, std::atomic<int>& progress) {
    progress = 50;
    for (;;) {
      {
        std::lock_guard<std::mutex> g(lock);
        if (stop) {
          stopped[path] = true;
          return nullptr;
        }
        if (released[path]) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    return imaging::RasterPtr(imaging::NewRGBPic(area.width, area.height));
  }
  void Release(const std::string& path) {
    std::lock_guard<std::mutex> g(lock);
    released[path] = true;
  }
  bool Stopped(const std::string& path) {
    std::lock_guard<std::mutex> g(lock);
    return stopped[path];
  }
};

bool WaitFor(const std::function<bool()>& condition) {
  for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(PreviewJobs, ANewSelectionStopsTheOldWorkerAndOnlyTheNewestResultShows) {
  HeldMaker maker;
  std::atomic<int> announced{0};
  platform::PreviewJobs jobs([&](auto&&... a) { return maker(a...); }, {20, 10},
                             [&] { ++announced; });
  jobs.Select("first.jpg");
  EXPECT_TRUE(WaitFor([&] { return jobs.Progress() == 50; }));
  jobs.Select("second.jpg");  // returns at once: the first worker still runs
  EXPECT_TRUE(WaitFor([&] { return maker.Stopped("first.jpg"); }));
  bool ready = true;
  EXPECT_EQ(jobs.TakeResult(&ready), nullptr);
  EXPECT_FALSE(ready);
  maker.Release("second.jpg");
  ASSERT_TRUE(WaitFor([&] { return announced.load() == 1; }));
  imaging::RasterPtr shown = jobs.TakeResult(&ready);
  EXPECT_TRUE(ready);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 20);
  EXPECT_EQ(jobs.TakeResult(&ready), nullptr);  // handed on once
  EXPECT_FALSE(ready);
  EXPECT_EQ(jobs.Started(), 2u);
}

TEST(PreviewJobs, ClosingStopsAndJoinsEveryWorker) {
  HeldMaker maker;
  platform::PreviewJobs jobs([&](auto&&... a) { return maker(a...); }, {20, 10}, nullptr);
  jobs.Select("a.png");
  jobs.Select("b.png");
  jobs.Select("c.png");
  EXPECT_GE(jobs.Running(), 1u);
  jobs.StopAll();
  EXPECT_EQ(jobs.Running(), 0u);
  EXPECT_TRUE(maker.Stopped("c.png"));  // the newest too
  bool ready = true;
  EXPECT_EQ(jobs.TakeResult(&ready), nullptr);
  EXPECT_FALSE(ready);
}

}  // namespace
