// The frame catalogue on a library of 500 frames in 10 categories (84 x 63
// previews, as the bundled frames carry): the first opening of a session
// (tree, every preview decoded, the first page painted), a later opening
// (previews from the session cache) and a page turn (repainted).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/paths.h"
#include "canvas/catalogue_panel.h"
#include "frames/frame_file.h"
#include "frames/frame_list.h"
#include "ui/services.h"

namespace {

// Supplies just the screen rectangle, in the same 1024 x 768 size as the raster that Library
// paints into.
struct Screen : ui::Compositor {
  base::Rect ScreenRect() override { return {0, 0, 1024, 768}; }
};

// Holds the generated frame files and everything a panel needs to open on them. The installed
// services point at the screen member and the panels at the session member, so a Library has to
// stay in place and outlive its panels.
struct Library {
  std::string dir;
  Screen screen;
  picture::FramingSession session;
  imaging::RasterPtr target{imaging::NewRGBPic(1024, 768)};
  Library() {
    char templ[] = "/tmp/lumenta-catalogue-XXXXXX";
    dir = mkdtemp(templ);
    imaging::RasterPtr preview(imaging::NewRGBAPic(84, 63)), image(imaging::NewRGBAPic(64, 48));
    // An opaque preview with a horizontal ramp in one channel; the largest value is 83 * 3 = 249,
    // which still fits a byte.
    for (int y = 0; y < 63; ++y)
      for (int x = 0; x < 84; ++x) preview->pixel(x, y)[3] = 255, preview->pixel(x, y)[1] = uint8_t(x * 3);
    // Ten folders of 50 files each make the 500 frames, all with the same two images.
    for (int c = 0; c < 10; ++c) {
      const std::string folder = dir + "/frame/category" + std::to_string(c);
      base::MakeFolders(folder);
      for (int i = 0; i < 50; ++i)
        frames::WriteFrameDocument(folder + "/frame" + std::to_string(i) + ".sfm", preview.get(), image.get());
    }
    ui::Services s;
    s.compositor = &screen;
    ui::InstallServices(s);
  }
  ~Library() { std::system(("rm -rf '" + dir + "'").c_str()); }
  void Paint(canvas::CataloguePanel& panel) {
    const base::Rect all{0, 0, 1024, 768};
    panel.Paint(target.get(), {panel.bounds.left, panel.bounds.top}, all);
  }
};

// Constructed on first use and shared by the three benchmarks, so the files are written once; the
// destructor removes them at program exit.
Library& library() {
  static Library l;
  return l;
}

// One complete opening. The slide is finished straight after it starts, so no animation time is
// measured, and the paint comes last because it takes its origin from the panel's bounds.
std::unique_ptr<canvas::CataloguePanel> Open(Library& l) {
  auto panel = std::make_unique<canvas::CataloguePanel>(&l.session, l.dir + "/frame");
  panel->StartSlide(true);
  panel->FinishSlide();
  l.Paint(*panel);
  return panel;
}

void BM_CatalogueFirstOpening500Frames(benchmark::State& state) {
  Library& l = library();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptying the preview cache before each round makes every round a first opening; the clearing
    // itself is not timed.
    frames::SessionPreviews().Clear();
    state.ResumeTiming();
    auto panel = Open(l);
    benchmark::DoNotOptimize(panel.get());
  }
}
BENCHMARK(BM_CatalogueFirstOpening500Frames)->Unit(benchmark::kMillisecond);

void BM_CatalogueLaterOpening500Frames(benchmark::State& state) {
  Library& l = library();
  // An untimed opening fills the preview cache, so that the first timed round already finds the
  // previews there. The returned panel is destroyed at once.
  Open(l);
  for (auto _ : state) {
    auto panel = Open(l);
    benchmark::DoNotOptimize(panel.get());
  }
}
BENCHMARK(BM_CatalogueLaterOpening500Frames)->Unit(benchmark::kMillisecond);

void BM_CataloguePageTurn500Frames(benchmark::State& state) {
  Library& l = library();
  auto panel = Open(l);
  for (auto _ : state) {
    // The last page has no next one, so a refresh stands in for the turn and the loop can run for
    // any number of rounds. Both branches are followed by a paint.
    if (panel->paging().atEnd()) panel->Refresh();
    else panel->NextPage();
    l.Paint(*panel);
  }
}
BENCHMARK(BM_CataloguePageTurn500Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
