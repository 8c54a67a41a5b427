#include "imaging/codecs/codec_job.h"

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
