// A knob drag step (a pointer move until the knob's rectangle is rebuilt and
// copied out for the window) and a full repaint of the open File menu, both
// from the generated skins.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/paths.h"
#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "platform/message.h"
#include "ui/menu_host.h"
#include "ui/rotation_knob.h"
#include "ui/skin.h"

namespace {

constexpr base::Rect kClient{0, 0, 1280, 1024};

// The compositor's work for a rectangle: the desk, the one control, then the
// copy into a 32-bit surface as Present makes for the window.
struct BenchScreen : ui::Compositor {
  imaging::RasterPtr desk{imaging::NewRGBPic(1280, 1024)};
  imaging::RasterPtr back{imaging::NewRGBPic(1280, 1024)};
  imaging::RasterPtr surface{imaging::NewRGBAPic(1280, 1024)};
  ui::Control* only = nullptr;
  BenchScreen() { imaging::BlockSet(desk.get(), 0, 0, 1280, 1024, 0xFF8A7A60); }
  base::Rect ScreenRect() override { return kClient; }
  void Recompose(const base::Rect& r) override {
    imaging::BlockBlockCopy(back.get(), r.left, r.top, r.width(), r.height(), desk.get(), r.left,
                            r.top);
    if (only) only->Paint(back.get(), only->bounds.origin(), r);
    ui::PaintMenus(back.get(), r);
    imaging::BlockBlockCopy(surface.get(), r.left, r.top, r.width(), r.height(), back.get(), r.left,
                            r.top);
  }
};

void BM_KnobDragStep(benchmark::State& state) {
  BenchScreen screen;
  ui::InstallServices({nullptr, &screen});
  ui::RotationKnob knob(7, {640, 512, 0, 0}, "res\\tools\\knob.img", "res\\tools\\knobs.img",
                        "res\\tools\\knobr.img", "res\\tools\\knobtit.img", "");
  screen.only = &knob;
  if (knob.bounds.empty()) {
    state.SkipWithError("knob skins missing");
    return;
  }
  const uint32_t press = static_cast<uint32_t>(platform::PackPoint(660, 512));
  knob.OnLButtonDown(nullptr, 0, press);
  int step = 0;
  for (auto _ : state) {
    const double a = (step++ % 360) * M_PI / 180.0;
    const uint32_t at = static_cast<uint32_t>(
        platform::PackPoint(640 + static_cast<int>(100 * std::cos(a)), 512 + static_cast<int>(100 * std::sin(a))));
    knob.OnMouseMove(nullptr, 0, at);
  }
  knob.OnLButtonUp(nullptr, 0, press);
  ui::InstallServices({});
}
BENCHMARK(BM_KnobDragStep)->Unit(benchmark::kMicrosecond);

void BM_OpenMenuFullRepaint(benchmark::State& state) {
  BenchScreen screen;
  ui::InstallServices({nullptr, &screen});
  ui::Skins().Load(base::ProgramFolder());
  ui::ShowMenu({36, 33}, ui::kFileMenu);
  if (!ui::MenuOpen()) {
    state.SkipWithError("the File menu did not open");
    return;
  }
  const base::Rect r = ui::OpenMenu()->bounds;
  for (auto _ : state) {
    screen.Recompose(r);
    benchmark::DoNotOptimize(screen.surface->bits);
  }
  ui::CloseMenu();
  ui::Skins().Free();
  ui::InstallServices({});
}
BENCHMARK(BM_OpenMenuFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
