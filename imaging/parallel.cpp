#include "imaging/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace par {

namespace {

// The cores this process may run on (its affinity mask, as a container or
// taskset leaves it, else the machine's), capped by LUMENTA_THREADS.
int DefaultCores() {
  cpu_set_t set;
  int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) cores = CPU_COUNT(&set);
  const char* cap = std::getenv("LUMENTA_THREADS");
  const int wanted = cap ? std::atoi(cap) : 0;
  return wanted > 0 ? std::min(wanted, cores) : cores;
}

std::atomic<int> budget{DefaultCores()};
// Cores in use beyond the threads that are simply running: claims and
// borrowed helpers. The calling thread of an operation is not counted.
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

void GiveBack(int n) {
  if (n > 0) inUse.fetch_sub(n);
}

using Progress = std::function<void(int)>;

// One ForEach call: its items, handed out in turn to whoever asks.
class Job {
 public:
  Job(const std::function<void(int)>& item, int count) : item_(item), count_(count) {}
  // Does items until none is left, reporting each to progress (may be null).
  void Work(const Progress* progress) {
    for (int k; (k = next_++) < count_;) {
      item_(k);
      const int finished = ++finished_;
      if (progress) (*progress)(finished);
    }
  }

 private:
  const std::function<void(int)>& item_;
  const int count_;
  std::atomic<int> next_{0}, finished_{0};
};

// Threads kept for band work, started when first needed and then waiting
// for jobs. A job's caller works on it too and returns once every helper
// has let go of it; a helper gives its borrowed core back when it does.
class HelperThreads {
 public:
  // Runs job on the caller and up to `borrowed` helpers, whose cores the
  // caller has borrowed.
  void Run(Job* job, int borrowed, const Progress* progress) {
    {
      std::lock_guard<std::mutex> g(lock_);
      while (free() < borrowed) {
        try {
          std::thread([this] { Serve(); }).detach();
        } catch (...) {  // no more threads to be had: fewer helpers
          break;
        }
        ++idle_;
      }
      const int n = std::max(0, std::min(borrowed, free()));
      for (int i = 0; i < n; ++i) queue_.push_back(job);
      pending_[job] = n;
      GiveBack(borrowed - n);
    }
    wake_.notify_all();
    job->Work(progress);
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
      job->Work(nullptr);
      g.lock();
      ++idle_;
      GiveBack(1);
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

// Runs job over count items with `borrowed` helpers already borrowed.
void RunBorrowed(Job* job, int count, int borrowed, const Progress& progress) {
  const Progress* report = progress ? &progress : nullptr;
  if (borrowed == 0) job->Work(report);
  else Helpers().Run(job, borrowed, report);
  if (report) progress(count);
}

}  // namespace

void SetCoreBudget(int cores) { budget.store(cores > 0 ? cores : DefaultCores()); }
int CoreBudget() { return budget.load(); }

CoreClaim::CoreClaim() : held_(Borrow(1) == 1) {}
CoreClaim::~CoreClaim() {
  if (held_) GiveBack(1);
}

void ForEach(int count, int maxThreads, const std::function<void(int)>& item,
             const Progress& progress) {
  if (count <= 0) return;
  const int most = std::min(count, maxThreads > 0 ? maxThreads : count);
  Job job(item, count);
  RunBorrowed(&job, count, most > 1 ? Borrow(most - 1) : 0, progress);
}

void ForBands(int rows, int minRows, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  const int most = std::max(1, rows / std::max(1, minRows));
  const int borrowed = most > 1 ? Borrow(most - 1) : 0;
  if (borrowed == 0) {
    band(0, rows);
    return;
  }
  // More bands than threads, taken in turn, so that a helper that wakes
  // late leaves its share to the others.
  const int bands = std::min(most, 4 * (borrowed + 1));
  const std::function<void(int)> item = [&](int k) {
    band(int(int64_t(rows) * k / bands), int(int64_t(rows) * (k + 1) / bands));
  };
  Job job(item, bands);
  RunBorrowed(&job, bands, borrowed, {});
}

}  // namespace par
