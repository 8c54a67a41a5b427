// Text rendering of a long Chinese label and a full repaint of a screen
// holding 30 controls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/colour_swatch.h"
#include "ui/text_label.h"
#include "ui/text_render.h"

namespace {

const std::string kLabel =
    "将当前加框照片放置到墙纸上并设置为桌面背景请选择相框类别后点击确定按钮完成谢谢您";  // 40 characters

// The caller owns the raster. Both sides must be at least 4, because the loop clears the alpha
// byte of the pixels (0, 0) to (3, 3).
imaging::Raster* Plate(int w, int h, uint32_t word) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  imaging::BlockSet(r, 0, 0, w, h, word);
  for (int i = 0; i < 4; ++i) r->pixel(i, i)[3] = 0;  // a few transparent pixels
  return r;
}

void BM_ChineseLabel40(benchmark::State& state) {
  text::FontDescription font = ui::ToolkitFont(12);
  for (auto _ : state) {
    // The raster is freed at the end of the pass, so the time covers its allocation and release as
    // well as the drawing.
    imaging::RasterPtr r(text::TextToALPHAAntiA(kLabel, 520, 20, font, 0xFFFFFF, 36));
    benchmark::DoNotOptimize(r.get());
  }
}
BENCHMARK(BM_ChineseLabel40)->Unit(benchmark::kMillisecond);

void BM_FullRepaint30Controls(benchmark::State& state) {
  imaging::RasterPtr screen(imaging::NewRGBPic(1280, 1024));
  imaging::RasterPtr desk(imaging::NewRGBPic(1280, 1024));
  imaging::BlockSet(desk.get(), 0, 0, 1280, 1024, 0xFF506070);
  // Declared before the controls, which get raw pointers to these rasters: locals go in reverse
  // order, so the controls are destroyed first.
  imaging::RasterPtr normal(Plate(96, 32, 0xFF3060A0)), pressed(Plate(96, 32, 0xFF204080)),
      hover(Plate(96, 32, 0xFF4080C0)), off(Plate(16, 16, 0xFFE0E0E0)),
      on(Plate(16, 16, 0xFF40A040));
  std::vector<std::unique_ptr<ui::Control>> controls;
  for (int i = 0; i < 30; ++i) {
    // Six columns 200 apart and five rows 180 apart: i = 29 lands at (1040, 780), and even a
    // control 160 wide would end at 1200 there, inside the screen.
    int x = 40 + (i % 6) * 200, y = 60 + (i / 6) * 180;
    switch (i % 5) {
      case 0:
      case 1:
        controls.emplace_back(new ui::ImageButton(100 + i, {x, y, x + 96, y + 32}, normal.get(),
                                                  pressed.get(), hover.get(), "", false));
        break;
      case 2:
        controls.emplace_back(new ui::TextLabel(-1, {x, y, x + 160, y + 20}, "标签 Label " + std::to_string(i),
                                                12, 0xFFFFFF, 36));
        break;
      case 3:
        controls.emplace_back(new ui::CheckBox(100 + i, i & 1, {x, y, x + 16, y + 16}, off.get(), on.get(), ""));
        break;
      default:
        controls.emplace_back(new ui::ColourSwatch(100 + i, {x, y, x + 40, y + 24}, 0x3080FF));
    }
  }
  // 5 % 5 is 0, so this is an image button, and the repaint includes one disabled control.
  controls[5]->enabled = 0;
  const base::Rect all{0, 0, 1280, 1024};
  for (auto _ : state) {
    // The desk goes first, so a pass does not draw over the controls left by the previous one.
    imaging::BlockBlockCopy(screen.get(), 0, 0, 1280, 1024, desk.get(), 0, 0);
    for (auto& c : controls) c->Paint(screen.get(), {c->bounds.left, c->bounds.top}, all);
    benchmark::DoNotOptimize(screen->bits);
  }
}
BENCHMARK(BM_FullRepaint30Controls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
