// The adjustment dialogs on a 24-megapixel layer: a slider step until the
// preview is recomputed (colour adjustments live while dragging, the
// neighbourhood filters on release), and opening a dialog (the downscaled
// preview copy of the whole layer).
#include <benchmark/benchmark.h>

#include "canvas/adjustment_dialog.h"
#include "imaging/fill.h"
#include "picture/picture.h"
#include "ui/control.h"
#include "ui/dialog_host.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

struct BigPicture {
  picture::Picture* pic = picture::NewEmptyPicture();
  BigPicture() {
    pic->width = kWidth;
    pic->height = kHeight;
    imaging::Raster* r = imaging::NewRGBAPic(kWidth, kHeight);
    for (int y = 0; y < kHeight; y += 50)
      imaging::BlockSet(r, 0, y, kWidth, 50, 0xFF000000u | uint32_t(y * 2654435761u) >> 8);
    pic->current->displayed.reset(r);
  }
  ~BigPicture() {
    ui::CloseDialogPanel();
    picture::SetCurrentPicture(nullptr);
    delete pic;
  }
};

// range(0): command, range(1): slider id, range(2): event code of the step.
void BM_PreviewSliderStep(benchmark::State& state) {
  BigPicture big;
  if (!canvas::OpenAdjustmentDialog(int(state.range(0)))) {
    state.SkipWithError("dialog did not open");
    return;
  }
  int v = 0;
  for (auto _ : state) {
    v = (v + 7) % 90 + 1;
    ui::OpenDialogPanel()->Notify(ui::MakeEvent(int(state.range(2)), int(state.range(1))), v);
    benchmark::DoNotOptimize(canvas::AdjustmentPreview());
  }
}
BENCHMARK(BM_PreviewSliderStep)
    ->Args({60002, 305, 102})    // HLS, hue while dragging
    ->Args({60000, 303, 102})    // brightness while dragging
    ->Args({2024, 60003, 104})   // blur, on release
    ->Args({60009, 60003, 104})  // unsharp mask, on release
    ->Unit(benchmark::kMillisecond);

void BM_OpenDialog(benchmark::State& state) {
  BigPicture big;
  for (auto _ : state) {
    canvas::OpenAdjustmentDialog(60002);
    ui::CloseDialogPanel();
  }
}
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
