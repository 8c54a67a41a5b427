#include "imaging/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace par {

namespace {

// The cores this process may run on (its affinity mask, as a container or
// taskset leaves it), else the machine's.
int HardwareCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::atomic<int> budget{HardwareCores()};
// Cores in use beyond the threads that are simply running: claims and
// borrowed band threads. The calling thread of an operation is not counted.
std::atomic<int> inUse{0};

// Takes up to want cores that are free now; returns how many were taken.
int Borrow(int want) {
  int used = inUse.load();
  for (;;) {
    const int got = std::min(want, budget.load() - 1 - used);
    if (got <= 0) return 0;
    if (inUse.compare_exchange_weak(used, used + got)) return got;
  }
}

void GiveBack(int n) { inUse.fetch_sub(n); }

// One ForBands call: its bands, handed out in turn to whoever asks.
class Job {
 public:
  Job(const std::function<void(int, int)>& band, int rows, int bands) : band_(band), rows_(rows), bands_(bands) {}
  // Does bands until none is left.
  void Work() {
    for (int k; (k = next_++) < bands_;) band_(Edge(k), Edge(k + 1));
  }

 private:
  int Edge(int k) const { return int(int64_t(rows_) * k / bands_); }
  const std::function<void(int, int)>& band_;
  const int rows_, bands_;
  std::atomic<int> next_{0};
};

// Threads kept for band work, started when first needed and then waiting
// for jobs; a job's caller works on it too and returns once every helper
// has let go of it.
class HelperThreads {
 public:
  void Run(Job* job, int helpers) {
    {
      std::lock_guard<std::mutex> g(lock_);
      while (free() < helpers) {
        try {
          std::thread([this] { Serve(); }).detach();
        } catch (...) {  // no more threads to be had: fewer helpers
          break;
        }
        ++idle_;
      }
      const int n = std::max(0, std::min(helpers, free()));
      for (int i = 0; i < n; ++i) queue_.push_back(job);
      pending_[job] = n;
    }
    wake_.notify_all();
    job->Work();
    std::unique_lock<std::mutex> g(lock_);
    done_.wait(g, [&] { return pending_[job] == 0; });
    pending_.erase(job);
  }

 private:
  // Waiting threads not yet spoken for by a queued job.
  int free() const { return idle_ - int(queue_.size()); }

  void Serve() {
    std::unique_lock<std::mutex> g(lock_);
    for (;;) {
      wake_.wait(g, [&] { return !queue_.empty(); });
      Job* job = queue_.front();
      queue_.pop_front();
      --idle_;
      g.unlock();
      job->Work();
      g.lock();
      ++idle_;
      if (--pending_[job] == 0) done_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::deque<Job*> queue_;
  std::map<Job*, int> pending_;
  int idle_ = 0;  // threads waiting for a job
};

// Never destroyed: its threads wait on it until the process ends. A child
// made by fork has none of the threads, so it starts a set of its own.
std::atomic<HelperThreads*> helpers{nullptr};

void ForgetHelpers() { helpers.store(nullptr); }

HelperThreads& Helpers() {
  static const bool once = [] {
    pthread_atfork(nullptr, nullptr, ForgetHelpers);
    return true;
  }();
  (void)once;
  HelperThreads* h = helpers.load();
  if (!h) {
    auto* made = new HelperThreads;
    if (helpers.compare_exchange_strong(h, made)) h = made;
    else delete made;
  }
  return *h;
}

}  // namespace

void SetCoreBudget(int cores) { budget.store(cores > 0 ? cores : HardwareCores()); }
int CoreBudget() { return budget.load(); }

CoreClaim::CoreClaim() : held_(Borrow(1) == 1) {}
CoreClaim::~CoreClaim() {
  if (held_) GiveBack(1);
}

void ForBands(int rows, int minRows, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  const int most = std::max(1, rows / std::max(1, minRows));
  const int helpers = most > 1 ? Borrow(most - 1) : 0;
  if (helpers == 0) {
    band(0, rows);
    return;
  }
  // More bands than threads, taken in turn, so that a helper that wakes
  // late leaves its share to the others.
  Job job(band, rows, std::min(most, 4 * (helpers + 1)));
  Helpers().Run(&job, helpers);
  GiveBack(helpers);
}

}  // namespace par
