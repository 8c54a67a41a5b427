// What every conversion shares: where its progress goes, the flag that stops
// it early, and the result codes of the codec operations.
#pragma once

#include <cstdint>
#include <vector>

#include "base/observers.h"
#include "imaging/raster.h"

namespace codecs {

enum class CodecStatus {
  Ok = 0,
  CannotRead = 1,    // source missing or unreadable
  Damaged = 2,       // not a valid file of the format, or truncated
  TooLarge = 3,      // dimensions over the raster limits
  Stopped = 4,       // the stop flag was set
  CannotWrite = 5,   // destination could not be written
  Unsupported = 6,   // a valid file in a variant that is not read
  BadArgument = 7,   // null raster, unknown format, wrong raster kind
};

const char* CodecStatusText(CodecStatus s);

// Progress (percent) and stop for one conversion. Copyable; both parts may
// be null (silent, unstoppable).
struct CodecJob {
  base::ProgressObserver* progress = nullptr;
  const imaging::CancelFlag* stop = nullptr;

  bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

// Turns "done of total" steps into percent reports, sent only when the value
// changes, and answers whether to go on.
class ProgressMeter {
 public:
  ProgressMeter(const CodecJob& job, int64_t total) : job_(job), total_(total > 0 ? total : 1) {}
  // false when the job has been stopped.
  bool Step(int64_t done);
  void Finish();  // reports 100

 private:
  CodecJob job_;
  int64_t total_;
  int last_ = -1;
};

// A zero-filled raster for a decoder to fill: RGBA with alpha, else RGB.
// Large rasters are backed by huge pages where the system offers them,
// which saves most of the page faults of the first write.
imaging::Raster* NewDecodedRaster(int64_t w, int64_t h, bool alpha);

// Encoded file bytes.
using ByteBuffer = std::vector<uint8_t>;

}  // namespace codecs
