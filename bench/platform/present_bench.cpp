// Present on the gtk backend (a private Xvfb of 1920 x 1080): the copy of a
// back-buffer rectangle into the window's surface and the queued redraw,
// and, separately, the frame reaching the X server through the main loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "imaging/raster.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/present.h"
#include "platform/platform.h"
#include "tests/platform/xvfb.h"

using namespace platform;
using base::Point;
using base::Rect;
using base::Size;

namespace {

struct Screen {
  platformtest::Xvfb xvfb{"1920x1080x24"};
  WindowId window = kNoWindow;
  imaging::RasterPtr back;
  Screen() {
    if (xvfb.display().empty() || !gtk::Install()) return;
    WindowClass cls;
    cls.name = "bench";
    cls.proc = [](const Message& m) { return DefaultWindowProc(m); };
    RegisterWindowClass(cls);
    window = CreateWindow("bench", "bench", Rect{0, 0, 1920, 1080});
    ShowWindow(window, ShowMode::Normal);
    back.reset(imaging::NewRGBPic(1920, 1080));
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920 * 3; ++x) back->row(y)[x] = static_cast<uint8_t>(x * 7 + y);
    Pump();
  }
  static void Pump() {
    Message m;
    while (PeekMessage(&m)) DispatchMessage(m);
  }
};

Screen& Shared() {
  static Screen screen;
  return screen;
}

void PresentArea(benchmark::State& state, Rect area) {
  Screen& s = Shared();
  if (!s.window) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Present(s.window, *s.back, &area));
    state.PauseTiming();
    Screen::Pump();  // let the queued draws go out between rounds
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * area.width() * area.height());
}

void BM_PresentFullFrame(benchmark::State& state) { PresentArea(state, Rect{0, 0, 1920, 1080}); }
void BM_PresentRect200(benchmark::State& state) { PresentArea(state, Rect{500, 300, 700, 500}); }

// Present plus the main-loop round that draws it into the X window.
void BM_PresentFullFrameDrawn(benchmark::State& state) {
  Screen& s = Shared();
  if (!s.window) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    Present(s.window, *s.back);
    Screen::Pump();
  }
}

// The pixel conversion alone, without any window.
void BM_CopyToSurfaceFullFrame(benchmark::State& state) {
  imaging::RasterPtr back(imaging::NewRGBPic(1920, 1080));
  std::unique_ptr<uint32_t[]> surface(new uint32_t[1920 * 1080]);
  for (auto _ : state) {
    gtk::CopyToSurface(*back, Rect{0, 0, 1920, 1080}, reinterpret_cast<unsigned char*>(surface.get()), 1920 * 4);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_PresentFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentRect200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToSurfaceFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
