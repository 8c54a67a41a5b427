// Layered picture file: encode/decode of a picture holding a 4000 x 3000
// photo, split into file I/O and rebuild, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/fill.h"
#include "picture/layer_rebuild.h"
#include "picture/layered_file.h"

using namespace picture;

namespace {

// Builds the input for the encode and decode benchmarks and passes ownership to the caller, which
// holds it in a unique_ptr. Each layer gets a source raster and a target size.
Picture* bigPicture() {
  Picture* p = NewPicture();
  p->width = 1024;
  p->height = 768;
  ComputeThumbnailSizes(p);
  Layer* photo = NewLayerRecord(kImageLayer, "Layer 1");
  photo->source.reset(imaging::NewRGBAPic(4000, 3000));
  imaging::BlockSet(photo->source.get(), 0, 0, 4000, 3000, 0xFF808080);
  // The same 768 goes to TargetSizes in BM_RebuildPhoto, so change both together or the rebuild
  // timings stop matching.
  photo->size = 768;
  InsertLayer(p, nullptr, photo);
  Layer* frame = NewLayerRecord(kImageLayer, "Frame");
  frame->source.reset(imaging::NewRGBAPic(1024, 768));
  imaging::BlockSet(frame->source.get(), 0, 0, 1024, 768, 0xFF402010);
  frame->size = 768;
  InsertLayer(p, p->top, frame);
  return p;
}

void BM_EncodeAndWrite(benchmark::State& state) {
  std::unique_ptr<Picture> p(bigPicture());
  const std::string path = base::TempFolder() + "/bench.tvd";
  for (auto _ : state) benchmark::DoNotOptimize(WriteLayeredPicture(path, p.get()));
  // Counts raw RGBA bytes rather than the size of the file: (12,000,000 + 786,432) * 4 =
  // 51,145,728 per round.
  state.SetBytesProcessed(int64_t(state.iterations()) * (4000 * 3000 + 1024 * 768) * 4);
}

void BM_CopySameBytes(benchmark::State& state) {
  // Exactly the byte count that BM_EncodeAndWrite reports, so the two rates can be compared
  // directly.
  std::vector<uint8_t> bytes((4000 * 3000 + 1024 * 768) * 4, 7);
  const std::string path = base::TempFolder() + "/bench.copy";
  for (auto _ : state) benchmark::DoNotOptimize(base::WriteFileAtomic(path, bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadWithRebuild(benchmark::State& state) {
  std::unique_ptr<Picture> p(bigPicture());
  const std::string path = base::TempFolder() + "/bench.tvd";
  // Written before the loop, so encoding stays out of the read time.
  WriteLayeredPicture(path, p.get());
  for (auto _ : state) {
    // A new Picture each round keeps reads independent; its destruction is timed too.
    Picture q;
    benchmark::DoNotOptimize(ReadLayeredPicture(path, &q));
  }
}

void BM_ReadBytesOnly(benchmark::State& state) {
  std::unique_ptr<Picture> p(bigPicture());
  const std::string path = base::TempFolder() + "/bench.tvd";
  WriteLayeredPicture(path, p.get());
  for (auto _ : state) {
    // Starts empty each round, so growing the buffer is part of the measured time.
    std::vector<uint8_t> bytes;
    benchmark::DoNotOptimize(base::ReadWholeFile(path, &bytes));
  }
}

void BM_RebuildPhoto(benchmark::State& state) {
  imaging::RasterPtr src(imaging::NewRGBAPic(4000, 3000));
  TargetSize t = TargetSizes(4000, 3000, 768, 0);
  // The RasterPtr frees each result before the next round, which keeps memory flat but puts the
  // release inside the timing.
  for (auto _ : state) imaging::RasterPtr r(RebuildFromSource(src.get(), t, 0, false));
}

}  // namespace

BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
