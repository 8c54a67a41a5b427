// A canvas pan step in a picture window: the scroll position moves, then the
// view is drawn again (the desk under the window, the window and the visible
// part of a 24-megapixel composite at 100 % and 50 %) and copied out as the
// window's surface.
#include <benchmark/benchmark.h>

#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "ui/picture_window.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

picture::Picture* BigPicture() {
  picture::Picture* p = picture::NewPicture();
  p->width = 6000;
  p->height = 4000;
  p->composite.reset(imaging::NewRGBAPic(p->width, p->height));
  for (int y = 0; y < p->height; y += 200)
    imaging::BlockSet(p->composite.get(), 0, y, p->width, 100, 0xFF2060A0);
  return p;
}

void BM_CanvasPanStep(benchmark::State& state) {
  imaging::RasterPtr back(imaging::NewRGBPic(kScreenW, kScreenH));
  imaging::RasterPtr surface(imaging::NewRGBAPic(kScreenW, kScreenH));
  ui::PictureWindow window(BigPicture(), base::Rect{12, 86, kScreenW - 64, kScreenH - 176});
  while (window.zoomPercent() > state.range(0)) window.ZoomOut();
  window.ScrollTo(1000, 1000);
  int step = 7;
  for (auto _ : state) {
    window.ScrollBy(step, step / 2);
    step = -step;
    const base::Rect r = window.viewRect();
    imaging::BlockSet(back.get(), r.left, r.top, r.width(), r.height(), 0xFF8A7A60);
    window.Paint(back.get(), r, true);
    imaging::BlockBlockCopy(surface.get(), r.left, r.top, r.width(), r.height(), back.get(), r.left,
                            r.top);
    benchmark::DoNotOptimize(surface.get());
    benchmark::ClobberMemory();
  }
  state.counters["view_pixels"] = double(window.viewRect().width()) * window.viewRect().height();
}
BENCHMARK(BM_CanvasPanStep)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
