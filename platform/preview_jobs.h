// The preview workers of a file dialog: one worker thread per selected file,
// never waited for while the dialog runs. A newer selection stops the older
// workers; only the newest worker's result is handed on; closing the dialog
// stops and joins them all.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_dialogs.h"

namespace platform {

class PreviewJobs {
 public:
  // announce runs on the worker thread when a result is ready; the owner
  // then collects it on its own thread with TakeResult.
  PreviewJobs(PreviewMaker maker, base::Size area, std::function<void()> announce);
  ~PreviewJobs();  // StopAll
  PreviewJobs(const PreviewJobs&) = delete;
  PreviewJobs& operator=(const PreviewJobs&) = delete;

  // A new selection: the running workers are told to stop, a new one starts.
  void Select(const std::string& path);
  // Stops every worker and waits for them; results not taken are dropped.
  void StopAll();
  // The newest worker's result, once (null when none is ready, or it was
  // superseded); *ready tells whether a result (even null) was taken.
  imaging::RasterPtr TakeResult(bool* ready);
  int Progress() const;  // the newest worker's, 0..100
  size_t Started() const { return jobs_.size(); }
  size_t Running() const;

 private:
  struct Job {
    std::atomic<bool> stop{false};
    std::atomic<int> progress{0};
    std::atomic<bool> done{false};
    std::thread thread;
  };
  PreviewMaker maker_;
  base::Size area_;
  std::function<void()> announce_;
  std::vector<std::unique_ptr<Job>> jobs_;
  mutable std::mutex lock_;
  imaging::RasterPtr result_;  // under lock_
  size_t resultJob_ = 0;       // 1-based number of the job that made result_
  bool resultReady_ = false;
};

}  // namespace platform
