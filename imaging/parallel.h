// The one scheduler for work split over cores. The process has a budget of
// cores; an operation borrows the idle ones and works on its calling thread
// too, so nested or concurrent callers never oversubscribe. The helper
// threads are kept and reused; nothing else starts threads for bands.
// Each row of a result is computed the same way whatever the band split, so
// results do not depend on the number of cores used.
#pragma once

#include <functional>

namespace par {

// Cores the process may keep busy at once: those it may run on (its CPU
// affinity), or fewer when the environment variable LUMENTA_THREADS asks
// for fewer. SetCoreBudget(0) restores that default; 1 makes every
// operation run on its calling thread alone.
void SetCoreBudget(int cores);
int CoreBudget();

// Holds one core of the budget for the lifetime of the object: a thread
// that does work of its own takes one, so that operations only borrow
// cores that are really idle.
class CoreClaim {
 public:
  CoreClaim();
  ~CoreClaim();
  CoreClaim(const CoreClaim&) = delete;
  CoreClaim& operator=(const CoreClaim&) = delete;

 private:
  bool held_;
};

// Calls item(i) once for every i in [0, count), on the caller and on up to
// maxThreads - 1 borrowed idle cores (maxThreads 0: as many as are idle),
// items taken in turn; returns when every item is done. A helper gives its
// core back as soon as no item is left for it. With progress, the caller
// calls progress(finished) after each item it does and once at the end
// (finished: items done by all threads, count at the end). item must be
// safe to run concurrently and must not throw.
void ForEach(int count, int maxThreads, const std::function<void(int item)>& item,
             const std::function<void(int finished)>& progress = {});

// Calls band(first, end) over [0, rows) split into consecutive bands of at
// least minRows rows, on the caller and on borrowed idle cores; returns when
// every band is done. band must be safe to run concurrently on disjoint rows
// and must not throw.
void ForBands(int rows, int minRows, const std::function<void(int first, int end)>& band);

}  // namespace par
