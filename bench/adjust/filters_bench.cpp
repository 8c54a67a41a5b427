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
imaging::RasterPtr Picture(int w, int h) {
  // The generator is created with the same seed on each call, so a given size always yields the
  // same picture and runs can be compared.
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  std::mt19937 gen(1);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = r->row(y);
    for (int x = 0; x < w; ++x, p += 4) {
      // One noise value from -16 to 15 is shared by the three colour channels, which shifts a
      // pixel's brightness more than its hue.
      const int n = int(gen() % 32) - 16;
      // Rises from left to right. At x = 2000 of 4000 the base is 127, and noise of 15 makes it
      // 142. Without the clamp, -16 at the left edge would wrap to 240 in the byte.
      p[0] = uint8_t(std::clamp(x * 255 / w + n, 0, 255));
      p[1] = uint8_t(std::clamp(y * 255 / h + n, 0, 255));
      // The base runs from 64 to 190 along the diagonal at 4000 x 3000, so even with noise this
      // channel stays clear of 0 and 255.
      p[2] = uint8_t(std::clamp((x + y) * 127 / (w + h) + 64 + n, 0, 255));
      // Columns 0, 97, 194 and so on are fully transparent, so the operations also meet pixels
      // with alpha 0.
      p[3] = (x % 97 == 0) ? 0 : 255;
    }
  }
  return r;
}

using Op = std::function<void(imaging::Raster* d, const imaging::Raster* s)>;

// Each entry is a name, which becomes part of the benchmark's name, and a call with fixed
// arguments. The lambdas all take destination then source, which hides that the Adjust functions
// want the source first and the filters the destination. A new entry is registered at both sizes
// without further changes.
const std::pair<const char*, Op> kOps[] = {
    {"brightness", [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustBrightness(s, d, 30); }},
    {"contrast", [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustContrast(s, d, 20); }},
    {"brightness_contrast", [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustBrightnessContrast(s, d, 10, 20); }},
    {"rgb", [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustRgb(s, d, 10, -20, 30); }},
    {"hls", [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustHls(s, d, 40, 100, -200); }},
    {"blur", [](imaging::Raster* d, const imaging::Raster* s) { adjust::BlurFilter(d, s, 256); }},
    {"sharpen", [](imaging::Raster* d, const imaging::Raster* s) { adjust::SharpenFilter(d, s, 256); }},
    {"unsharp", [](imaging::Raster* d, const imaging::Raster* s) { adjust::UnsharpMaskFilter(d, s, 70); }},
    {"emboss", [](imaging::Raster* d, const imaging::Raster* s) { adjust::EmbossFilter(d, s, 0); }},
    {"color_emboss", [](imaging::Raster* d, const imaging::Raster* s) { adjust::ColorEmbossFilter(d, s, 0); }},
    {"outline", [](imaging::Raster* d, const imaging::Raster* s) { adjust::OutlineFilter(d, s); }},
    {"laplacian", [](imaging::Raster* d, const imaging::Raster* s) { adjust::LaplacianReliefFilter(d, s); }},
    {"rank_median", [](imaging::Raster* d, const imaging::Raster* s) { adjust::RankFilter(d, s, adjust::kRankMedian); }},
    {"rank_min", [](imaging::Raster* d, const imaging::Raster* s) { adjust::RankFilter(d, s, adjust::kRankMinimum); }},
    {"denoise", [](imaging::Raster* d, const imaging::Raster* s) { adjust::DenoiseFilter(d, s, 1); }},
    {"mosaic", [](imaging::Raster* d, const imaging::Raster* s) { adjust::MosaicFilter(d, s, 5, 5); }},
    {"fragments", [](imaging::Raster* d, const imaging::Raster* s) { adjust::FragmentsFilter(d, s, 5, 0xFFFFFF); }},
    {"wind", [](imaging::Raster* d, const imaging::Raster* s) { adjust::WindFilter(d, s, 20, 1, false); }},
    {"wind_gale", [](imaging::Raster* d, const imaging::Raster* s) { adjust::WindFilter(d, s, 20, 1, true); }},
    {"sketch", [](imaging::Raster* d, const imaging::Raster* s) { adjust::SketchFilter(d, s, 3, 100); }},
    {"crosshatch", [](imaging::Raster* d, const imaging::Raster* s) { adjust::CrossHatchFilter(d, s, 3, 100); }},
    {"canvas_texture", [](imaging::Raster* d, const imaging::Raster*) {
       // Static, so the texture is built at the first call only and later iterations do not pay
       // for it.
       static imaging::RasterPtr texture = Picture(128, 128);
       adjust::ApplyCanvasTexture(d, texture.get());
     }},
    {"grayscale", [](imaging::Raster* d, const imaging::Raster* s) { adjust::GrayscaleFilter(d, s); }},
    {"invert", [](imaging::Raster* d, const imaging::Raster* s) { adjust::InvertFilter(d, s); }},
};

// Pictures are made before the loop and so stay outside the timing. Seeding the shared generator
// gives operations that draw from it the same start in each run, whichever benchmarks ran before.
void Run(benchmark::State& state, const Op& op, int w, int h) {
  imaging::RasterPtr s = Picture(w, h), d(imaging::BackupDIB(s.get()));
  base::SeedRandom(1);
  for (auto _ : state) {
    op(d.get(), s.get());
    // Makes the compiler treat the written pixels as used, so it cannot drop the stores as dead.
    benchmark::ClobberMemory();
  }
  // Counts pixels as items, 12,000,000 per iteration at the full size, so the reported rate can be
  // compared between the two sizes.
  state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}

// Times the three images together as one figure. They are released at the end of each iteration,
// so allocating and freeing them is part of the time.
void InterfaceImages(benchmark::State& state) {
  imaging::RasterPtr button = Picture(120, 40);
  for (auto _ : state) {
    imaging::RasterPtr shadow(adjust::DropShadowImage(button.get(), 5, 3289650));
    imaging::RasterPtr glow(adjust::GlowImage(button.get(), 20, 16744703));
    imaging::RasterPtr plate(adjust::SoftPlateImage(300, 600, 256, 0xFFFFFF));
    benchmark::DoNotOptimize(plate.get());
  }
}

// Registers the benchmarks as a side effect of initialising a constant, before main runs. It has
// to stay below kOps: objects in one source file are initialised in the order of their
// definitions, and the loop needs the finished table.
const int kRegistered = [] {
  for (const auto& [name, op] : kOps) {
    // Each benchmark captures its own copy of op. UseRealTime makes wall-clock time the measure,
    // so work that an operation hands to other threads would count too. The prefix lets
    // --benchmark_filter select one picture size.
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

// Supplies main, which reads the benchmark options and runs what kRegistered has added.
BENCHMARK_MAIN();
