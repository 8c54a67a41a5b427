// Fuzz harness: a layered picture (".tvd", ".fft") read from arbitrary bytes,
// then shown as the program shows it (masks rendered, group and canvas
// composed), its photo and frame turned and resized from the framing panel,
// the full-quality rebuild completed, and the picture written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/framing_session.h"
#include "picture/layered_file.h"

using namespace picture;

namespace {

// A press, two moves and the release of one control.
void Drag(FramingSession& session, Picture* p, FrameTarget target, int mode, int a, int b) {
  session.Begin(p, target, mode);
  session.Change(p, target, a);
  session.Change(p, target, b);
  session.End(p, target);
  session.Rebuilds().Wait(target);
  session.Rebuilds().Complete(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture p;
  if (!DecodeLayeredPicture(data, size, &p)) return 0;
  ShowLoadedPicture(&p);
  {
    FramingSession session;
    // Values taken from the input's first bytes, so the fuzzer steers them.
    const int a = size > 0 ? data[0] : 1, b = size > 1 ? data[1] : 2;
    Drag(session, &p, FrameTarget::Photo, kRotationMode, a % 360, (a * 7) % 360);
    Drag(session, &p, FrameTarget::Photo, kSizeMode, 1 + a, 1 + b * 3);
    Drag(session, &p, FrameTarget::Frame, kSizeMode, 1 + b, 1 + a * 2);
    Drag(session, &p, FrameTarget::Frame, kRotationMode, b % 360, 0);
  }
  std::vector<uint8_t> again;
  EncodeLayeredPicture(&p, &again);
  SetCurrentPicture(nullptr);
  return 0;
}
