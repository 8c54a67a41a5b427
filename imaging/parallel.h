// Row-band parallelism for the raster operations. The process has a budget
// of cores; an operation borrows the idle ones for bands of rows and runs
// the first band itself, so nested or concurrent callers never oversubscribe.
// Each row of a result is computed the same way whatever the band split, so
// results do not depend on the number of cores used.
#pragma once

#include <functional>

namespace par {

// Cores the process may keep busy at once (default: those it may run on).
// 1 makes every operation run on its calling thread alone.
void SetCoreBudget(int cores);
int CoreBudget();

// Holds one core of the budget for the lifetime of the object: a thread
// that does work of its own (a batch worker) takes one, so that operations
// only borrow cores that are really idle.
class CoreClaim {
 public:
  CoreClaim();
  ~CoreClaim();
  CoreClaim(const CoreClaim&) = delete;
  CoreClaim& operator=(const CoreClaim&) = delete;

 private:
  bool held_;
};

// Calls band(first, end) over [0, rows) split into consecutive bands of at
// least minRows rows, on the caller and on borrowed idle cores; returns when
// every band is done. band must be safe to run concurrently on disjoint rows
// and must not throw.
void ForBands(int rows, int minRows, const std::function<void(int first, int end)>& band);

}  // namespace par
