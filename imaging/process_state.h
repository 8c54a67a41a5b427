// The raster library's process-wide records. Rasters and masks belong to
// their callers; the operations keep no state between calls.
//
// - the core budget (SetCoreBudget, par, parallel.h): the cores the band
//   scheduler may keep busy, from LUMENTA_THREADS or the cores the process
//   may run on; set at start-up and by tests and benchmarks.
// - the instruction-set limit of the compositing rows (LimitInstructionSet,
//   over_rows.h and blend_rows.h): the best the processor offers unless
//   tests or benchmarks limit it.
#pragma once

#include "imaging/blend_rows.h"
#include "imaging/over_rows.h"
#include "imaging/parallel.h"
