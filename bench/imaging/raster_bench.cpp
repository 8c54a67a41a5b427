// Raster library throughput in megapixels per second, with pixman's
// source-over (a8r8g8b8, one thread) on the same buffers for comparison.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "imaging/blend_modes.h"
#include "imaging/blend_rows.h"
#include "imaging/blit.h"
#include "imaging/effect_mask.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "imaging/rotate.h"
#include "imaging/stretch.h"

using namespace imaging;

namespace {

// At 32 bits per pixel, one such buffer holds 1024 * 768 * 4 = 3,145,728 bytes.
constexpr int kW = 1024, kH = 768;

// A frame-like RGBA picture: opaque border, transparent opening, soft edges
// and some noise so no loop can skip work.
RasterPtr FrameLike(int w, int h, int bpp, uint32_t seed) {
  // The generator is seeded by the caller, so two calls with the same arguments give identical
  // pixels. BM_SourceOverVsPixman depends on this for its two sources.
  RasterPtr r(NewRaster(w, h, bpp));
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      // Distance in pixels to the nearest side, 0 on the outermost ring.
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      // For w = 1024 the ramp ends at edge 128. Edge 96 gives 256, clamped to 255; edge 112 gives
      // 128; edge 127 gives 8; from 128 inwards it is 0. The soft edge is thus about 32 pixels
      // wide.
      const int a = std::clamp((w / 8 - edge) * 8, 0, 255);
      p[0] = uint8_t(rng());
      p[1] = uint8_t(x);
      p[2] = uint8_t(y);
      // The noise flips only the low three bits, so border alpha varies from 248 to 255 and the
      // opening from 0 to 7. Long runs of exactly 0 or 255 would let a loop take a shortcut.
      if (bpp >= 32) p[3] = uint8_t(a ^ (rng() & 7));
      // The fifth byte of a 40-bit pixel starts as a copy of the alpha, noise included.
      if (bpp == 40) p[4] = p[3];
    }
  return r;
}

// Unlike FrameLike, this draws one random number per pixel at every depth, so the same seed gives
// the same colours in 24 and 32 bits. RGB and RGBA destinations can then be compared.
RasterPtr Photo(int w, int h, int bpp, uint32_t seed) {
  RasterPtr r(NewRaster(w, h, bpp));
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      // Adds 0 to 15 of noise; the sum wraps at 256, so the gradient repeats across the width.
      p[0] = uint8_t(x + (rng() & 15));
      p[1] = uint8_t(y + x / 3);
      p[2] = uint8_t(y);
      if (bpp >= 32) p[3] = 255;
      if (bpp == 40) p[4] = 255;
    }
  return r;
}

// Takes the pixels handled in one iteration and must be called after the loop, when the iteration
// count is final. kIsRate divides by the measured time: 786,432 pixels in 1 ms come out as about
// 786 MP/s.
void Rate(benchmark::State& state, double pixels) {
  state.counters["MP/s"] =
      benchmark::Counter(pixels * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_BlockCopy_RGBA_to_RGBA(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 1), d = Photo(kW, kH, 32, 2);
  // 0: opaque destination; 1: its top half translucent; 2: all translucent.
  // The destination is restored before each draw (untimed), so every draw
  // meets the same alpha.
  if (state.range(0)) BlockSet(d.get(), 0, 0, kW, int(kH * state.range(0) / 2), 0x80404040);
  // Copied after the fill above, so it holds the translucent rows too: 384 of them for argument 1,
  // all 768 for argument 2.
  RasterPtr fresh(BackupDIB(d.get()));
  for (auto _ : state) {
    state.PauseTiming();
    // Source-over raises the alpha of a translucent destination, so without this copy later rounds
    // would draw onto an ever more opaque picture.
    BlockBlockCopy(d.get(), 0, 0, kW, kH, fresh.get(), 0, 0);
    state.ResumeTiming();
    BlockCopy(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 255);
    benchmark::ClobberMemory();
  }
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_BlockCopy_RGBA_to_RGBA)->DenseRange(0, 2)->ArgName("translucent_halves");

// The destination is not restored here: with 24 bits it has no alpha that could build up, and
// repeated draws change only its colours.
void BM_BlockCopy_RGBA_to_RGB(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 1), d = Photo(kW, kH, 24, 2);
  for (auto _ : state) {
    BlockCopy(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 255);
    benchmark::ClobberMemory();
  }
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_BlockCopy_RGBA_to_RGB);

// Runs each mode from 0 to 7 at opacity 200. Draws accumulate in the destination, since nothing
// resets it between rounds.
void BM_BlockBlt(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 3), d = Photo(kW, kH, 32, 4);
  const int mode = int(state.range(0));
  for (auto _ : state) {
    BlockBlt(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 200, mode);
    benchmark::ClobberMemory();
  }
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_BlockBlt)->DenseRange(0, 7)->ArgName("mode");

void BM_BlockalphaBlt(benchmark::State& state) {
  RasterPtr d = Photo(kW, kH, 32, 5);
  EffectMaskPtr m(NewEffectMask(kW, kH, 0x202020));
  std::mt19937 rng(6);
  // Random coverage keeps neighbouring pixels from sharing a value. The mask is filled as one run
  // of kW * kH bytes.
  for (int i = 0; i < kW * kH; ++i) m->coverage()[i] = uint8_t(rng());
  for (auto _ : state) {
    BlockalphaBlt(d.get(), 0, 0, kW, kH, m.get(), 0, 0, 128, 0);
    benchmark::ClobberMemory();
  }
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_BlockalphaBlt);

// pixman's OVER on the same sizes; the source is premultiplied so the
// values are valid for it.
void BM_Pixman_Over(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 1), d = Photo(kW, kH, 32, 2);
  for (int i = 0; i < kW * kH; ++i) {
    uint8_t* p = s->bits + 4 * i;
    // The division rounds down, so no colour can exceed its alpha: 200 at alpha 128 becomes 100.
    // The flat index works because rows of 1024 four-byte pixels follow each other without
    // padding.
    for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] * p[3] / 255);
  }
  const bool rgbDst = state.range(0) != 0;
  RasterPtr d24 = Photo(kW, kH, 24, 2);
  // pixman only borrows these pixels. The rasters must outlive the images, and the unref calls
  // below release the wrappers, not the buffers.
  pixman_image_t* src =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(s->bits), s->rowBytes);
  pixman_image_t* dst = rgbDst
                            ? pixman_image_create_bits(PIXMAN_r8g8b8, kW, kH,
                                                       reinterpret_cast<uint32_t*>(d24->bits), d24->rowBytes)
                            : pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                       reinterpret_cast<uint32_t*>(d->bits), d->rowBytes);
  // No restore is needed: source-over onto an opaque destination leaves it opaque, so every round
  // meets the same alpha.
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_Pixman_Over)->Arg(0)->Arg(1)->ArgName("rgb_dst");

// Ours and pixman's source-over timed in alternation on the same buffers, so
// that both see the same machine load; "ratio" is our time over pixman's.
// Arg: 0 opaque RGBA destination, 1 translucent RGBA destination, 2 RGB,
// 3 RGBA destination translucent in its top half.
void BM_SourceOverVsPixman(benchmark::State& state) {
  const int kind = int(state.range(0));
  // Both start out identical. Only ps is premultiplied, for pixman, while s keeps straight alpha
  // for BlockCopy.
  RasterPtr s = FrameLike(kW, kH, 32, 1), ps = FrameLike(kW, kH, 32, 1);
  for (int i = 0; i < kW * kH; ++i) {
    uint8_t* p = ps->bits + 4 * i;
    for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] * p[3] / 255);
  }
  // Each side draws into its own destination, so neither blends over the other's result.
  RasterPtr d = Photo(kW, kH, kind == 2 ? 24 : 32, 2), pd = Photo(kW, kH, kind == 2 ? 24 : 32, 2);
  RasterPtr fresh = Photo(kW, kH, kind == 2 ? 24 : 32, 2);
  // The fill goes into fresh alone; refresh then carries it to both destinations. Kind 1 covers
  // 768 rows, kind 3 the upper 384.
  if (kind == 1 || kind == 3) BlockSet(fresh.get(), 0, 0, kW, kind == 1 ? kH : kH / 2, 0x80404040);
  auto refresh = [&] {  // the destination as it was before each draw, row by row (cache-warm)
    BlockBlockCopy(d.get(), 0, 0, kW, kH, fresh.get(), 0, 0);
    BlockBlockCopy(pd.get(), 0, 0, kW, kH, fresh.get(), 0, 0);
  };
  refresh();
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                 reinterpret_cast<uint32_t*>(ps->bits), ps->rowBytes);
  pixman_image_t* dst = pixman_image_create_bits(kind == 2 ? PIXMAN_r8g8b8 : PIXMAN_a8r8g8b8, kW, kH,
                                                 reinterpret_cast<uint32_t*>(pd->bits), pd->rowBytes);
  using Clock = std::chrono::steady_clock;
  // Seconds summed separately for each side. The framework's own time covers both draws together
  // and can't tell them apart.
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    refresh();
    state.ResumeTiming();
    // Alternate which goes first, so neither always finds the caches warm.
    const bool oursFirst = state.iterations() % 2 == 0;
    // Runs f once and returns the elapsed seconds. The steady clock can't jump backwards when the
    // system time is adjusted.
    auto timed = [](auto&& f) {
      const auto t0 = Clock::now();
      f();
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto runOurs = [&] { BlockCopy(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 255); };
    auto runTheirs = [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH); };
    if (oursFirst) {
      ours += timed(runOurs);
      theirs += timed(runTheirs);
    } else {
      theirs += timed(runTheirs);
      ours += timed(runOurs);
    }
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  // Below 1 means BlockCopy was faster: 0.8 s against 1.0 s gives 0.8. These counters are plain
  // values, as the division by seconds is done here and not by the framework.
  state.counters["ratio"] = ours / theirs;
  state.counters["ours_MP/s"] = double(kW) * kH * double(state.iterations()) / ours / 1e6;
  state.counters["pixman_MP/s"] = double(kW) * kH * double(state.iterations()) / theirs / 1e6;
}
BENCHMARK(BM_SourceOverVsPixman)->DenseRange(0, 3)->ArgName("dst_opaque0_translucent1_rgb2_half3");

// Seconds each of the calls took in total over the benchmark's iterations,
// run in alternation (the first one moving round), so that all see the same
// machine load and none always finds the caches warm.
std::vector<double> Alternated(benchmark::State& state, const std::vector<std::function<void()>>& calls) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> seconds(calls.size(), 0.0);
  size_t first = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < calls.size(); ++k) {
      const size_t i = (first + k) % calls.size();
      const auto t0 = Clock::now();
      calls[i]();
      seconds[i] += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    first = (first + 1) % calls.size();
    benchmark::ClobberMemory();
  }
  return seconds;
}

// Hue, saturation and luminosity (arg: mode 1, 2, 3): the vector kernels,
// the pixel loop they replaced (the same arithmetic, one pixel at a time)
// and pixman's PDF modes of the same names on premultiplied copies.
// "x_pixel_loop" is the loop's time over the kernels', "ratio" ours over
// pixman's (below 1: faster).
void BM_NonSeparableVsPixelLoopAndPixman(benchmark::State& state) {
  const int mode = int(state.range(0));
  RasterPtr s = FrameLike(kW, kH, 32, 3), d = Photo(kW, kH, 32, 4), ps = FrameLike(kW, kH, 32, 3);
  RasterPtr pd = Photo(kW, kH, 32, 4);
  for (int i = 0; i < kW * kH; ++i) {
    uint8_t* p = ps->bits + 4 * i;
    for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] * p[3] / 255);
  }
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                 reinterpret_cast<uint32_t*>(ps->bits), ps->rowBytes);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                 reinterpret_cast<uint32_t*>(pd->bits), pd->rowBytes);
  const pixman_op_t op = mode == kBlendHue          ? PIXMAN_OP_HSL_HUE
                         : mode == kBlendSaturation ? PIXMAN_OP_HSL_SATURATION
                                                    : PIXMAN_OP_HSL_LUMINOSITY;
  auto blend = [&] { BlockBlt(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 200, mode); };
  const std::vector<double> t = Alternated(
      state, {blend,
              [&] {
                blendrows::LimitInstructionSet(-1);
                blend();
                for (int level = 1; level >= 0 && !blendrows::LimitInstructionSet(level); --level) {
                }
              },
              [&] { pixman_image_composite32(op, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH); }});
  pixman_image_unref(src);
  pixman_image_unref(dst);
  const double mp = double(kW) * kH * double(state.iterations()) / 1e6;
  state.counters["MP/s"] = mp / t[0];
  state.counters["pixel_loop_MP/s"] = mp / t[1];
  state.counters["x_pixel_loop"] = t[1] / t[0];
  state.counters["ratio"] = t[0] / t[2];
  state.SetLabel(blendrows::InstructionSet());
}
BENCHMARK(BM_NonSeparableVsPixelLoopAndPixman)->DenseRange(1, 3)->ArgName("mode")->Unit(benchmark::kMillisecond);

// pixman's OVER with a constant opacity mask, as BlockCopy at opacity 200.
void BM_Pixman_OverOpacity(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 1), d = Photo(kW, kH, 32, 2);
  pixman_image_t* src =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(s->bits), s->rowBytes);
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(d->bits), d->rowBytes);
  // Colour channels are 16 bits wide, and multiplying by 257 stretches 8 bits to that range: 255
  // becomes 65535 and 200 becomes 51400. Only the alpha counts in this mask.
  pixman_color_t c{0, 0, 0, 200 * 257};
  pixman_image_t* mask = pixman_image_create_solid_fill(&c);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_Pixman_OverOpacity);

// Uses the same sizes, seeds and opacity as BM_Pixman_OverOpacity, so the two rates can be set
// side by side.
void BM_BlockCopy_Opacity200(benchmark::State& state) {
  RasterPtr s = FrameLike(kW, kH, 32, 1), d = Photo(kW, kH, 32, 2);
  for (auto _ : state) {
    BlockCopy(d.get(), 0, 0, kW, kH, s.get(), 0, 0, 200);
    benchmark::ClobberMemory();
  }
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_BlockCopy_Opacity200);

// Stretch 4000 x 3000 -> 1024 x 768 (arg 0) and back (arg 1).
void Stretch(benchmark::State& state, bool smooth) {
  const bool up = state.range(0) != 0;
  const int sw = up ? kW : 4000, sh = up ? kH : 3000, dw = up ? 4000 : kW, dh = up ? 3000 : kH;
  RasterPtr s = Photo(sw, sh, 32, 7), d(NewRGBAPic(dw, dh));
  for (auto _ : state) {
    if (smooth)
      BlockStretch(d.get(), 0, 0, dw, dh, s.get(), 0, 0, sw, sh);
    else
      BlockRapidStretch(d.get(), 0, 0, dw, dh, s.get(), 0, 0, sw, sh);
    benchmark::ClobberMemory();
  }
  // Counts destination pixels, so a round is about 0.79 megapixels when reducing and 12 when
  // enlarging. Rates of the two directions don't measure equal source work.
  Rate(state, double(dw) * dh);
}
void BM_BlockStretch(benchmark::State& state) { Stretch(state, true); }
void BM_BlockRapidStretch(benchmark::State& state) { Stretch(state, false); }
BENCHMARK(BM_BlockStretch)->Arg(0)->Arg(1)->ArgName("enlarge")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockRapidStretch)->Arg(0)->Arg(1)->ArgName("enlarge")->Unit(benchmark::kMillisecond);

void Rotate(benchmark::State& state, bool smooth) {
  RasterPtr s = Photo(kW, kH, 32, 8);
  const double a = 17 * M_PI / 180;
  double pixels = 0;
  for (auto _ : state) {
    // The result is allocated and freed inside the loop, so both are part of the measured time.
    RasterPtr r(smooth ? DIBRotate(s.get(), std::sin(a), std::cos(a))
                       : DIBRapidRotate(s.get(), std::sin(a), std::cos(a)));
    // The result has its own dimensions, which are read back from it so that the rate counts the
    // pixels produced and not those of the source.
    pixels = double(r->width) * r->height;
    benchmark::DoNotOptimize(r->bits);
  }
  Rate(state, pixels);
}
void BM_DIBRotate(benchmark::State& state) { Rotate(state, true); }
void BM_DIBRapidRotate(benchmark::State& state) { Rotate(state, false); }
BENCHMARK(BM_DIBRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DIBRapidRotate)->Unit(benchmark::kMillisecond);

// One step of dragging the photo knob: fast rotation of the 1024 x 768
// photo, then the group composite (clear, photo, RGBAA frame) and the
// group drawn onto the 24-bit screen buffer.
void BM_KnobStep_RotateAndCompose(benchmark::State& state) {
  RasterPtr photo = Photo(kW, kH, 32, 9), frame = FrameLike(kW, kH, 40, 10);
  // The screen is 1224 x 868, so a group drawn at (100, 50) has margins of 100 pixels at the sides
  // and 50 above and below.
  RasterPtr group(NewRGBAPic(kW, kH)), screen = Photo(kW + 200, kH + 100, 24, 11);
  const double a = 17 * M_PI / 180;
  for (auto _ : state) {
    RasterPtr r(DIBRapidRotate(photo.get(), std::sin(a), std::cos(a)));
    // Without clearing, the previous round's pixels would show through wherever the new ones are
    // translucent.
    BlockSet(group.get(), 0, 0, kW, kH, 0);
    // Takes the middle of the rotated photo: a result 1204 pixels wide would be read from column
    // 90. The frame must follow, so that its border covers the photo.
    BlockBlt(group.get(), 0, 0, kW, kH, r.get(), (r->width - kW) / 2, (r->height - kH) / 2, 255, 0);
    BlockBlt(group.get(), 0, 0, kW, kH, frame.get(), 0, 0, 255, 0);
    BlockCopy(screen.get(), 100, 50, kW, kH, group.get(), 0, 0, 255);
    benchmark::ClobberMemory();
  }
  // Counts the group's area once, although each round makes several passes over it.
  Rate(state, double(kW) * kH);
}
BENCHMARK(BM_KnobStep_RotateAndCompose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
