// The progress of a batch on a terminal: one line on stderr rewritten as
// photos finish (done/total, photos per second, time left), failures each
// on a line of their own, and a summary at the end. Without a terminal, or
// when silenced, only the failures are printed.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace tool {

class BatchProgress {
 public:
  BatchProgress(int total, bool shown, std::FILE* out = stderr);
  // One photo finished; error is "" on success. Safe from any thread.
  void Done(const std::string& error);
  void Summary();
  int failures() const { return failures_; }

 private:
  void line();

  const int total_;
  const bool shown_;
  std::FILE* out_;
  std::mutex lock_;
  int done_ = 0;
  int failures_ = 0;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tool
