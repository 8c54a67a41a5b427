/*
 * Counts finished photos under one lock and redraws a single terminal line from those counts, so
 * worker threads may report in any order. The summary reads the same counts without the lock, so
 * it belongs after the last worker has finished.
 */
#include "tools/batch_progress.h"

namespace tool {

BatchProgress::BatchProgress(int total, bool shown, std::FILE* out) : total_(total), shown_(shown), out_(out) {
  if (shown_) line();
}

void BatchProgress::line() {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Stays 0 until a photo is done, which also keeps the time left from dividing by zero.
  const double rate = seconds > 0 && done_ > 0 ? done_ / seconds : 0;
  std::fprintf(out_, "\r\033[Kframing %d/%d photos", done_, total_);
  if (rate > 0) std::fprintf(out_, ", %.1f photos/s, %.0f s left", rate, (total_ - done_) / rate);
  std::fflush(out_);
}

void BatchProgress::Done(const std::string& error) {
  std::lock_guard<std::mutex> g(lock_);
  ++done_;
  if (!error.empty()) {
    ++failures_;
    std::fprintf(out_, "%slumenta-tool: %s\n", shown_ ? "\r\033[K" : "", error.c_str());
  }
  if (shown_) line();
}

void BatchProgress::Summary() {
  if (!shown_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::fprintf(out_, "\r\033[Kframed %d of %d photos in %.1f s", done_ - failures_, total_, seconds);
  if (failures_) std::fprintf(out_, ", %d failed", failures_);
  std::fprintf(out_, "\n");
}

}  // namespace tool
