// The photo wall's speed targets on a 1920 x 1080 wall of 30 photos:
// entering the wallpaper mode under 300 ms, one drag step under 8 ms,
// composing and writing "wallpaper.bmp" under 500 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "wall/layout_file.h"
#include "wall/screen/wallpaper_mode.h"

namespace {

constexpr int kPhotos = 30;

// Private folders, a shell with its main window on a 1920 x 1080 headless
// screen, and a layout folder of 30 framed photos of 360 x 280 with soft edges.
struct Wall {
  Wall() {
    // The last argument 0 keeps a value already set in the environment; the two XDG folders below
    // pass 1 and replace it.
    setenv("LUMENTA_SHARE_DIR", LUMENTA_BENCH_SHARE, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char templ[] = "/tmp/lumenta-wall-bench-XXXXXX";
    root = mkdtemp(templ) ? templ : "/tmp";
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    // The folder variables are set before the platform and the shell start, so code that reads
    // them from here on gets the private paths.
    platform::headless::Install(base::Size{1920, 1080});
    shell::ResetShell();
    shell::InstallShellServices();
    shell::RegisterShellCommands();
    shell::RegisterShellWindowClasses();
    window = platform::CreateWindow(shell::kMainWindowClass, "Lumenta", {0, 0, 700, 640});
    platform::ShowWindow(window, platform::ShowMode::Normal);
    shell::Shell().compositor.SetClientSize(700, 640);
    const std::string folder = base::LayoutFolder();
    base::MakeFolders(folder);
    imaging::RasterPtr photo(imaging::NewRGBAPic(360, 280));
    for (int y = 0; y < 280; ++y)
      for (int x = 0; x < 360; ++x) {
        uint8_t* p = photo->pixel(x, y);
        p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 200;
        // Alpha is ten times the distance to the nearest edge, capped at 25 pixels: 0 on the
        // border, 30 three pixels in, 250 from 25 pixels inwards.
        p[3] = uint8_t(std::min({x, y, 359 - x, 279 - y, 25}) * 10);
      }
    std::vector<wall::LayoutRecord> records;
    for (int i = 0; i < kPhotos; ++i) {
      const std::string name = std::to_string(i + 10);
      imaging::NU_PutBITMAPFile((folder + "/" + name + ".dcx").c_str(), photo.get());
      // Steps of 300 and 200 are smaller than the 360 x 280 photos, so neighbours overlap by 60
      // and 80 pixels. The last one, i = 29, sits at (1500, 800) and ends at (1860, 1080), just on
      // the wall's lower edge.
      records.push_back({name + ".dcx", name + ".fft", (i % 6) * 300, (i / 6) * 200});
    }
    wall::WriteLayout(folder, records);
    imaging::RasterPtr background(imaging::NewRGBPic(1920, 1080));
    imaging::NU_PutBITMAPFile((folder + "/backup.bmp").c_str(), background.get());
  }
  ~Wall() {
    wall::Wallpaper().Leave(false);
    shell::ResetShell();
    platform::Uninstall();
    std::filesystem::remove_all(root);
  }
  // Runs until the queue is empty, including messages that handlers post meanwhile.
  void Drain() {
    platform::Message m;
    while (platform::PeekMessage(&m)) platform::DispatchMessage(m);
  }
  std::string root;
  platform::WindowId window = platform::kNoWindow;
};

void BM_EnterWall30Photos(benchmark::State& state) {
  Wall w;
  for (auto _ : state) {
    if (!wall::Wallpaper().Enter(nullptr, "")) state.SkipWithError("not entered");
    // Draining inside the timed part counts the work that Enter leaves to queued messages.
    w.Drain();
    // Leaving is not timed, but the wall must be closed again before the next pass can enter it.
    state.PauseTiming();
    wall::Wallpaper().Leave(false);
    w.Drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterWall30Photos)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DragStep(benchmark::State& state) {
  Wall w;
  wall::Wallpaper().Enter(nullptr, "");
  w.Drain();
  auto mouse = [&](uint32_t kind, int x, int y, uint32_t flags) {
    platform::SendMessage(w.window, kind, flags, static_cast<intptr_t>(platform::PackPoint(x, y)));
  };
  // By the layout this point lies only in photo i = 14, which spans (600, 400) to (960, 680).
  mouse(platform::kLButtonDown, 780, 500, platform::kFlagLButton);  // a photo in the middle
  auto* top = static_cast<wall::WallItem*>(wall::Wallpaper().wall().top());
  // Without a grabbed photo the loop would time moves that drag nothing; the error keeps it from
  // running.
  if (!top || !top->dragging()) state.SkipWithError("no photo under the pointer");
  int step = 0;
  for (auto _ : state) {
    ++step;
    // The target cycles through 40 points: step 1 gives (783, 502), step 39 gives (897, 578), and
    // step 40 jumps back to the press point.
    mouse(platform::kMouseMove, 780 + (step % 40) * 3, 500 + (step % 40) * 2, platform::kFlagLButton);
    w.Drain();
  }
  // Ends the drag before the destructor of w leaves the wall.
  mouse(platform::kLButtonUp, 780, 500, 0);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

void BM_ComposeAndWriteWallpaper(benchmark::State& state) {
  Wall w;
  wall::Wallpaper().Enter(nullptr, "");
  w.Drain();
  const std::string path = base::LayoutFolder() + "/wallpaper.bmp";
  for (auto _ : state) {
    imaging::RasterPtr composed(wall::Wallpaper().ComposeWall());
    if (!composed || !imaging::NU_PutBITMAPFile(path.c_str(), composed.get())) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_ComposeAndWriteWallpaper)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
