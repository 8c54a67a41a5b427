// The shell's two speed targets: a full rebuild of a 1920 x 1080 screen
// (desk pattern tiled, toolbar, border) under 10 ms, and the main window from
// the end of the splash to its first presented frame under 400 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "canvas/main_screen.h"
#include "canvas/toolbar.h"
#include "platform/backend.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "tests/platform/xvfb.h"
#include "ui/screen_mode.h"
#include "ui/skin.h"

namespace {

// The bundled resources, and private settings and data folders so that the
// user's own are never touched.
void UseBundledResources() {
  setenv("LUMENTA_SHARE_DIR", LUMENTA_BENCH_SHARE, 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device on build machines
  static std::string root;
  if (root.empty()) {
    char templ[] = "/tmp/lumenta-bench-XXXXXX";
    if (mkdtemp(templ)) root = templ;
    std::atexit([] { std::filesystem::remove_all(root); });
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  }
}

void BM_FullRefresh1920x1080(benchmark::State& state) {
  UseBundledResources();
  wall::DeskBackground desk;
  if (!desk.Load(wall::DefaultPatternPath())) {
    state.SkipWithError("no desk pattern");
    return;
  }
  desk.SetMode(static_cast<int>(state.range(0)));
  shell::ScreenCompositor compositor(&desk);
  compositor.SetClientSize(1920, 1080);
  ui::ScreenMode screen;
  screen.objects().PushTop(canvas::CreateToolbar(canvas::kToolbarLeft, canvas::kToolbarTop));
  ui::RegisterMode(ui::ModeSlot::kMainScreen, &screen);
  for (auto _ : state) {
    base::Rect done = compositor.RefreshRect();
    benchmark::DoNotOptimize(done);
  }
  ui::RegisterMode(ui::ModeSlot::kMainScreen, nullptr);
  state.SetLabel(state.range(0) == wall::kPaperTile ? "tile" : state.range(0) == 1 ? "stretch" : "centre");
}
BENCHMARK(BM_FullRefresh1920x1080)->Arg(wall::kPaperTile)->Arg(wall::kPaperStretch)
    ->Arg(wall::kPaperCentre)->Unit(benchmark::kMillisecond);

// The shell's services, commands and window classes, from a clean start.
void StartShell() {
  shell::ResetShell();
  shell::InstallShellServices();
  shell::RegisterShellCommands();
  shell::RegisterShellWindowClasses();
}

// Creates the main window and handles messages (taken by next) until the
// deferred start has built and presented the screen.
platform::WindowId OpenMainWindowUntilStarted(bool (*next)(platform::Message*)) {
  platform::WindowId w = shell::CreateMainWindow();
  platform::Message m;
  bool started = false;
  while (!started && next(&m)) {
    platform::DispatchMessage(m);
    started = m.kind == platform::kDeferredStart;
  }
  return w;
}

// The same on the desktop backend under a private X display, until the
// window's first frame has been handed to GTK and its events handled.
void BM_MainWindowToFirstFrameGtk(benchmark::State& state) {
  UseBundledResources();
  static platformtest::Xvfb xvfb("1920x1080x24");
  if (xvfb.display().empty()) {
    state.SkipWithError("no X server");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!platform::gtk::Install()) {
      state.SkipWithError("no display");
      return;
    }
    StartShell();
    {
      shell::Program program("", "/usr/bin/lumenta");
      state.ResumeTiming();
      platform::WindowId w = OpenMainWindowUntilStarted(platform::GetMessage);
      platform::CurrentBackend()->PollEvents();
      state.PauseTiming();
      platform::DestroyWindow(w);
    }
    shell::ResetShell();
    platform::Uninstall();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowToFirstFrameGtk)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the splash's end (CreateMainWindow) until message 1034 has built the
// screen and presented it, on the headless backend.
void BM_MainWindowToFirstFrame(benchmark::State& state) {
  UseBundledResources();
  for (auto _ : state) {
    state.PauseTiming();
    auto* hb = platform::headless::Install(base::Size{1920, 1080});
    StartShell();
    {
      shell::Program program("", "/usr/bin/lumenta");
      state.ResumeTiming();
      platform::WindowId w = OpenMainWindowUntilStarted(platform::PeekMessage);
      state.PauseTiming();
      if (hb->PresentCount(w) == 0) state.SkipWithError("nothing presented");
      platform::DestroyWindow(w);
    }
    shell::ResetShell();
    platform::Uninstall();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
