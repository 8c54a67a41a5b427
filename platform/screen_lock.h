// The screen lock: a timed lock built on a plain mutex and a condition
// variable, so that every sanitizer sees each lock and unlock (the timed
// waits of std::timed_mutex go through a call ThreadSanitizer does not follow).
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class ScreenMutex {
 public:
  void lock() {
    std::unique_lock<std::mutex> l(m_);
    free_.wait(l, [this] { return !held_; });
    held_ = true;
  }
  bool try_lock() {
    std::lock_guard<std::mutex> l(m_);
    if (held_) return false;
    held_ = true;
    return true;
  }
  template <class Rep, class Period>
  bool try_lock_for(const std::chrono::duration<Rep, Period>& wait) {
    std::unique_lock<std::mutex> l(m_);
    if (!free_.wait_for(l, wait, [this] { return !held_; })) return false;
    held_ = true;
    return true;
  }
  void unlock() {
    {
      std::lock_guard<std::mutex> l(m_);
      held_ = false;
    }
    free_.notify_one();
  }

 private:
  std::mutex m_;
  std::condition_variable free_;
  bool held_ = false;
};

}  // namespace platform
