// Group effects (all four on) and canvas compositing.
#include <benchmark/benchmark.h>

#include <random>

#include "imaging/effect_mask.h"
#include "imaging/fill.h"
#include "imaging/parallel.h"
#include "picture/compose.h"
#include "picture/effect_render.h"
#include "picture/effects.h"
#include "picture/picture.h"

using namespace picture;

namespace {

// A frame-like group: an opaque border with a soft-edged transparent
// opening and a photo below it.
struct BenchPicture {
  Picture pic;
  // Leaves the picture ready for rendering: layers first, then rasters and effect parameters, and
  // last the composed group and its masks.
  BenchPicture(int w, int h, int radius) {
    // With the group placed at 100, 100, the extra 200 leaves a margin of 100 pixels on every
    // side.
    pic.width = w + 200;
    pic.height = h + 200;
    // Must come before the loop that sets size and blur, so that the requested radius is what
    // remains.
    ApplyCurrentEffectSettings(&pic.groupEffects);
    Layer* frame = NewLayerRecord(kImageLayer, "Frame");
    frame->displayed.reset(imaging::NewRGBAPic(w, h));
    imaging::Raster* f = frame->displayed.get();
    imaging::BlockSet(f, 0, 0, w, h, 0xFF8040C0);
    // For 1024 x 768 this gives b = 96 and an opening of 832 x 576.
    const int b = std::min(w, h) / 8;
    imaging::BlockSet(f, b, b, w - 2 * b, h - 2 * b, 0);
    // The fixed seed gives the same alpha values on every run, so timings stay comparable.
    std::mt19937 rng(5);
    // Varies only the alpha of the opening's top six rows, y = 96 to 101 in the 1024 x 768 case.
    for (int y = b; y < b + 6; ++y)
      for (int x = b; x < w - b; ++x) f->pixel(x, y)[3] = uint8_t(rng());
    frame->x = frame->y = 100;
    InsertLayer(&pic, nullptr, frame);
    Layer* photo = NewLayerRecord(kImageLayer, "Photo");
    photo->displayed.reset(imaging::NewRGBAPic(w, h));
    imaging::BlockSet(photo->displayed.get(), 0, 0, w, h, 0xFF305070);
    photo->x = photo->y = 100;
    InsertLayer(&pic, nullptr, photo);
    SetCurrentLayer(&pic, frame);
    pic.composite.reset(imaging::NewRGBAPic(pic.width, pic.height));
    pic.groupRaster.reset(imaging::NewRGBAPic(w, h));
    pic.groupX = pic.groupY = 100;
    for (int i = 0; i < kLiveEffectKinds; ++i) {
      LayerEffect& e = pic.groupEffects.slots[i].params;
      // Shadow and glow kinds keep their size and blur in different members of the parameters, so
      // the kind decides which one is written.
      if (IsShadow(EffectKind(i))) {
        e.shadow.size = uint16_t(radius);
        e.shadow.blur = uint16_t(radius);
      } else {
        e.glow.size = uint16_t(radius);
        e.glow.blur = uint16_t(radius);
      }
    }
    pic.groupEffects.flags = InnerShadowOn | OuterShadowOn | InnerGlowOn | OuterGlowOn;
    // Runs once the layers, rasters, radii and flags are set; BM_OuterMask takes a mask and the
    // group raster straight after construction.
    ComposeGroup(&pic, nullptr);
    PrepareMasks(GroupOwner(&pic));
  }
};

// Args: width, height, radius, threads.
void BM_GroupEffects(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), r = int(state.range(2));
  // The core budget outlives this function, so the old value is put back at the end; otherwise
  // later benchmarks would run with this thread count.
  const int saved = par::CoreBudget();
  par::SetCoreBudget(int(state.range(3)));
  BenchPicture p(w, h, r);
  for (auto _ : state) {
    RenderGroupEffects(&p.pic, nullptr);
    // Makes the compiler treat the written pixels as observed, so the rendering can't be dropped.
    benchmark::ClobberMemory();
  }
  par::SetCoreBudget(saved);
  state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}
// Real time is used because the main thread's CPU time would miss work done on other threads.
BENCHMARK(BM_GroupEffects)
    ->ArgNames({"w", "h", "radius", "threads"})
    ->Args({1024, 768, 4, 1})
    ->Args({1024, 768, 20, 1})
    ->Args({4000, 3000, 4, 1})
    ->Args({4000, 3000, 20, 1})
    ->Args({1024, 768, 4, 8})
    ->Args({1024, 768, 20, 8})
    ->Args({4000, 3000, 4, 8})
    ->Args({4000, 3000, 20, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One outer mask (spread of size r, then box blur of radius r) on a whole
// 1024 x 768 group: a (1024 + 4r) x (768 + 4r) mask, the work that
// bench/compare.d/picture_masks measures in the peer tools.
void BM_OuterMask(benchmark::State& state) {
  const int r = int(state.range(0));
  const int saved = par::CoreBudget();
  par::SetCoreBudget(int(state.range(1)));
  BenchPicture p(1024, 768, r);
  // Borrowed from the effect slot, so it is valid only while p lives.
  imaging::EffectMask* m = p.pic.groupEffects.slot(EffectKind::OuterGlow).mask.get();
  MaskParams mp;
  // With r = 4 the mask is 1040 x 784, and with r = 20 it is 1104 x 848.
  mp.size = r, mp.blur = r, mp.opacity = 255;
  for (auto _ : state) {
    RenderOuterMask(m, p.pic.groupRaster.get(), mp, nullptr);
    benchmark::ClobberMemory();
  }
  par::SetCoreBudget(saved);
}
BENCHMARK(BM_OuterMask)
    ->ArgNames({"radius", "threads"})
    ->Args({4, 1})
    ->Args({20, 1})
    ->Args({4, 8})
    ->Args({20, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ComposeCanvas of a 1024 x 768 picture with two layers and its effects.
void BM_ComposeCanvas(benchmark::State& state) {
  BenchPicture p(1024, 768, 4);
  p.pic.width = 1024;
  p.pic.height = 768;
  // Moves the group and both layers to the origin, since the canvas now has exactly the group's
  // size and no margin.
  p.pic.groupX = p.pic.groupY = 0;
  p.pic.top->x = p.pic.top->y = p.pic.bottom->x = p.pic.bottom->y = 0;
  p.pic.composite.reset(imaging::NewRGBAPic(1024, 768));
  // Composed again because the layers moved, then the effects are rendered from that result. Both
  // stay outside the loop, so only the canvas step is timed.
  ComposeGroup(&p.pic, nullptr);
  RenderGroupEffects(&p.pic, nullptr);
  for (auto _ : state) {
    ComposeCanvas(&p.pic, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeCanvas)->Unit(benchmark::kMillisecond);

// Keeps the constructor's layout, a 1224 x 968 canvas with the layers at 100, 100, unlike
// BM_ComposeCanvas.
void BM_ComposeGroup(benchmark::State& state) {
  BenchPicture p(1024, 768, 4);
  for (auto _ : state) {
    ComposeGroup(&p.pic, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeGroup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
