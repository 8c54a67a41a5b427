/*
 * Holds the parts conversions share: status texts, progress and the allocation of output rasters.
 * Step is both the progress report and the stop poll, so a loop calls it for each unit of work and
 * quits on false. Finish sends the closing 100 unless it has already gone out.
 */
#include "imaging/codecs/codec_job.h"

#include <sys/mman.h>

namespace codecs {

const char* CodecStatusText(CodecStatus s) {
  switch (s) {
    case CodecStatus::Ok: return "ok";
    case CodecStatus::CannotRead: return "cannot read the file";
    case CodecStatus::Damaged: return "damaged or not a file of this type";
    case CodecStatus::TooLarge: return "picture too large";
    case CodecStatus::Stopped: return "stopped";
    case CodecStatus::CannotWrite: return "cannot write the file";
    case CodecStatus::Unsupported: return "unsupported variant of the file type";
    case CodecStatus::BadArgument: return "bad argument";
  }
  return "unknown";
}

bool ProgressMeter::Step(int64_t done) {
  if (job_.stopped()) return false;
  if (job_.progress) {
    // The constructor keeps total_ at 1 or more, so the division is defined; 1 of 3 gives 33.
    int p = static_cast<int>(done * 100 / total_);
    if (p > 100) p = 100;
    if (p != last_) {
      last_ = p;
      job_.progress->Percent(p);
    }
  }
  return true;
}

void ProgressMeter::Finish() {
  if (job_.progress && last_ != 100) {
    last_ = 100;
    job_.progress->Percent(100);
  }
}

imaging::Raster* NewDecodedRaster(int64_t w, int64_t h, bool alpha) {
  if (!imaging::RasterSizeAllowed(w, h)) return nullptr;
  imaging::Raster* r = alpha ? imaging::NewRGBAPic(static_cast<int>(w), static_cast<int>(h))
                             : imaging::NewRGBPic(static_cast<int>(w), static_cast<int>(h));
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  if (r) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(r->bits);
    const uintptr_t end = begin + static_cast<uintptr_t>(r->rowBytes) * r->height;
    // Rounds inward to whole 2 MiB pages: a raster from 3 to 9 MiB is advised from 4 to 8. A small
    // one can give to below from, hence the test before subtracting.
    const uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1), to = end & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
#endif
  return r;
}

}  // namespace codecs
