// Every colour adjustment, filter and effect on a 4000 x 3000 RGBA picture
// (the full-size case) and on a 1024 x 768 one (a large preview).
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>

#include "adjust/blur_sharpen.h"
#include "adjust/cells.h"
#include "adjust/colour_adjust.h"
#include "adjust/interface_images.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "adjust/strokes.h"
#include "adjust/texture.h"
#include "adjust/tone.h"
#include "base/random.h"
#include "imaging/raster.h"

namespace {

// Smooth gradients with noise, mostly opaque: closer to a photograph than
// pure noise, so contrast and the rank filters see realistic values.
RasterPtr Picture(int w, int h) {
  RasterPtr r(NewRGBAPic(w, h));
  // The fixed seed gives the same picture on every run, so timings compare like with like.
  std::mt19937 gen(1);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = r->row(y);
    for (int x = 0; x < w; ++x, p += 4) {
      const int n = int(gen() % 32) - 16;
      // The noise n runs from -16 to 15, so the sum can leave the byte range. At x = 0 with n =
      // -16 the clamp gives 0, where the bare cast would wrap to 240.
      p[0] = uint8_t(std::clamp(x * 255 / w + n, 0, 255));
      p[1] = uint8_t(std::clamp(y * 255 / h + n, 0, 255));
      p[2] = uint8_t(std::clamp((x + y) * 127 / (w + h) + 64 + n, 0, 255));
      // Alpha is 0 in columns 0, 97, 194 and so on, 42 of the 4000 in the large picture, so the
      // operations meet transparent pixels too.
      p[3] = (x % 97 == 0) ? 0 : 255;
    }
  }
  return r;
}

using Op = std::function<void(Raster* d, const Raster* s)>;

// The lambdas bring differing signatures to one form: the Adjust functions take the source first,
// the filters the destination first. The string becomes the last part of the benchmark name. This
// table must stay above kRegistered, which walks it during static initialisation; within a file
// that runs in order of definition.
const std::pair<const char*, Op> kOps[] = {
    {"brightness", [](Raster* d, const Raster* s) { adjust::AdjustBrightness(s, d, 30); }},
    {"contrast", [](Raster* d, const Raster* s) { adjust::AdjustContrast(s, d, 20); }},
    {"brightness_contrast", [](Raster* d, const Raster* s) { adjust::AdjustBrightnessContrast(s, d, 10, 20); }},
    {"rgb", [](Raster* d, const Raster* s) { adjust::AdjustRgb(s, d, 10, -20, 30); }},
    {"hls", [](Raster* d, const Raster* s) { adjust::AdjustHls(s, d, 40, 100, -200); }},
    {"blur", [](Raster* d, const Raster* s) { adjust::BlurFilter(d, s, 256); }},
    {"sharpen", [](Raster* d, const Raster* s) { adjust::SharpenFilter(d, s, 256); }},
    {"unsharp", [](Raster* d, const Raster* s) { adjust::UnsharpMaskFilter(d, s, 70); }},
    {"emboss", [](Raster* d, const Raster* s) { adjust::EmbossFilter(d, s, 0); }},
    {"color_emboss", [](Raster* d, const Raster* s) { adjust::ColorEmbossFilter(d, s, 0); }},
    {"outline", [](Raster* d, const Raster* s) { adjust::OutlineFilter(d, s); }},
    {"laplacian", [](Raster* d, const Raster* s) { adjust::LaplacianReliefFilter(d, s); }},
    {"rank_median", [](Raster* d, const Raster* s) { adjust::RankFilter(d, s, adjust::kRankMedian); }},
    {"rank_min", [](Raster* d, const Raster* s) { adjust::RankFilter(d, s, adjust::kRankMinimum); }},
    {"denoise", [](Raster* d, const Raster* s) { adjust::DenoiseFilter(d, s, 1); }},
    {"mosaic", [](Raster* d, const Raster* s) { adjust::MosaicFilter(d, s, 5, 5); }},
    {"fragments", [](Raster* d, const Raster* s) { adjust::FragmentsFilter(d, s, 5, 0xFFFFFF); }},
    {"wind", [](Raster* d, const Raster* s) { adjust::WindFilter(d, s, 20, 1, false); }},
    {"wind_gale", [](Raster* d, const Raster* s) { adjust::WindFilter(d, s, 20, 1, true); }},
    {"sketch", [](Raster* d, const Raster* s) { adjust::SketchFilter(d, s, 3, 100); }},
    {"crosshatch", [](Raster* d, const Raster* s) { adjust::CrossHatchFilter(d, s, 3, 100); }},
    {"canvas_texture", [](Raster* d, const Raster*) {
       // Made on the first call and kept, so later iterations time the texturing alone. This entry
       // ignores s and works on d in place, so each iteration starts from the result of the one
       // before.
       static RasterPtr texture = Picture(128, 128);
       adjust::ApplyCanvasTexture(d, texture.get());
     }},
    {"grayscale", [](Raster* d, const Raster* s) { adjust::GrayscaleFilter(d, s); }},
    {"invert", [](Raster* d, const Raster* s) { adjust::InvertFilter(d, s); }},
};

// Times one operation on a w x h picture. Source and destination are made before the loop, so
// their cost is not counted, and d is reused in all iterations.
void Run(benchmark::State& state, const Op& op, int w, int h) {
  RasterPtr s = Picture(w, h), d(BackupDIB(s.get()));
  // Restarts the program-wide generator, so an operation that draws from it gets the same sequence
  // in every run.
  base::SeedRandom(1);
  for (auto _ : state) {
    op(d.get(), s.get());
    // Makes the compiler treat the pixels written to d as used, so the stores cannot be dropped.
    benchmark::ClobberMemory();
  }
  // One item is one pixel: 12,000,000 per iteration at 4000 x 3000. The cast comes first so the
  // product is formed in 64 bits.
  state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}

void InterfaceImages(benchmark::State& state) {
  RasterPtr button = Picture(120, 40);
  // The three images are freed at the end of each round, so their allocation and release are part
  // of the time.
  for (auto _ : state) {
    RasterPtr shadow(adjust::DropShadowImage(button.get(), 5, 3289650));
    RasterPtr glow(adjust::GlowImage(button.get(), 20, 16744703));
    RasterPtr plate(adjust::SoftPlateImage(300, 600, 256, 0xFFFFFF));
    benchmark::DoNotOptimize(plate.get());
  }
}

// Registers two benchmarks per table entry before main starts; the int exists just to run this
// code. Each inner lambda holds its own copy of op. UseRealTime goes by elapsed time, because the
// main thread's CPU time would miss work done on other threads.
const int kRegistered = [] {
  for (const auto& [name, op] : kOps) {
    benchmark::RegisterBenchmark((std::string("4000x3000/") + name).c_str(),
                                 [op = op](benchmark::State& s) { Run(s, op, 4000, 3000); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("preview_1024x768/") + name).c_str(),
                                 [op = op](benchmark::State& s) { Run(s, op, 1024, 768); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("interface_images", InterfaceImages)->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
