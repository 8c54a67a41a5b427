// Framing: one knob step while dragging (fast path) and the full-quality
// rebuild after release, for a 1024 x 768 frame over a 12-megapixel photo;
// the argument "cores" is the core budget (0: all of the machine's).
#include <benchmark/benchmark.h>

#include "imaging/fill.h"
#include "imaging/parallel.h"
#include "picture/compose.h"
#include "picture/framing_session.h"
#include "picture/layer_rebuild.h"
#include "picture/rebuild_worker.h"

using namespace picture;

namespace {

// Returns a picture the caller owns. The client size is set before the frame and the photo go in,
// and the frame goes in before the photo.
Picture* framedPicture(FramingSession& session) {
  session.SetClientSize(1280, 1024);
  Picture* p = NewEmptyPicture();
  imaging::RasterPtr frame(imaging::NewRGBAPic(1024, 768));
  imaging::BlockSet(frame.get(), 0, 0, 1024, 768, 0xFF6B4A2B);
  // Clears an opening with an 80-pixel border on each side: 1024 - 160 = 864 wide and 768 - 160 =
  // 608 high.
  imaging::BlockSet(frame.get(), 80, 80, 864, 608, 0);
  session.ApplyFrameImage(p, std::move(frame), "bench.sfm");
  imaging::RasterPtr photo(imaging::NewRGBAPic(4000, 3000));
  imaging::BlockSet(photo.get(), 0, 0, 4000, 3000, 0xFF4080C0);
  session.InsertPhotoInto(p, std::move(photo));
  return p;
}

// Begin and End stay outside the loop, so only Change is timed.
void KnobStep(benchmark::State& state, FrameTarget target) {
  par::SetCoreBudget(int(state.range(0)));
  FramingSession session;
  std::unique_ptr<Picture> p(framedPicture(session));
  session.Begin(p.get(), target, kRotationMode);
  int angle = 1;
  for (auto _ : state) {
    session.Change(p.get(), target, angle);
    // Runs through 1 to 359 and back to 1, so each step asks for a different angle from the one
    // before.
    angle = angle % 359 + 1;
  }
  session.End(p.get(), target);
  // Rebuilds are stopped and the current picture is cleared before p frees the picture on return.
  session.Rebuilds().StopAll();
  SetCurrentPicture(nullptr);
}

void BM_PhotoKnobStep(benchmark::State& s) { KnobStep(s, FrameTarget::Photo); }
void BM_FrameKnobStep(benchmark::State& s) { KnobStep(s, FrameTarget::Frame); }

void BM_PhotoRebuild(benchmark::State& state) {
  FramingSession session;
  std::unique_ptr<Picture> p(framedPicture(session));
  // Layer 1 is the photo that framedPicture inserted; its source is the full 4000 x 3000 raster,
  // the size passed to TargetSizes below.
  Layer* photo = LayerAt(p.get(), 1);
  par::SetCoreBudget(int(state.range(1)));
  const int angle = int(state.range(0));
  const TargetSize t = TargetSizes(4000, 3000, photo->size, angle);
  // Calls the rebuild directly instead of through the session, so no dragging or waiting is
  // included.
  for (auto _ : state)
    imaging::RasterPtr r(RebuildFromSource(photo->source.get(), t, angle, false));
  SetCurrentPicture(nullptr);
}

}  // namespace

BENCHMARK(BM_PhotoKnobStep)->ArgName("cores")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameKnobStep)->ArgName("cores")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// The product gives four runs: angles 0 and 30, each with one core and with all of them. The angle
// arrives as range(0) and the cores as range(1).
BENCHMARK(BM_PhotoRebuild)
    ->ArgNames({"angle", "cores"})
    ->ArgsProduct({{0, 30}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
