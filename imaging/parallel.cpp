#include "imaging/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace par {

namespace {

int HardwareCores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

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
  const int bands = helpers + 1;
  auto edge = [&](int k) { return int(int64_t(rows) * k / bands); };
  std::vector<std::thread> threads;
  threads.reserve(size_t(helpers));
  for (int k = 1; k < bands; ++k) {
    try {
      threads.emplace_back([&, k] { band(edge(k), edge(k + 1)); });
    } catch (...) {  // no thread to be had: the caller does the band
      band(edge(k), edge(k + 1));
    }
  }
  band(0, edge(1));
  for (auto& t : threads) t.join();
  GiveBack(helpers);
}

}  // namespace par
