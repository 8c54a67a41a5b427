// The framing screen on a 24-megapixel photo: one photo-knob drag step from
// the pointer move to the recomposed screen rectangle (one core), the
// full-quality result after the release (all cores), and opening a JPEG of
// that size to its first composed screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/paths.h"
#include "canvas/framing_screen.h"
#include "canvas/photo_files.h"
#include "imaging/blit.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/parallel.h"
#include "picture/compose.h"
#include "ui/pointer_event.h"
#include "ui/rotation_knob.h"
#include "ui/services.h"
#include "ui/skin.h"

namespace {

constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;

// The screen as the shell rebuilds it: a 24-bit back buffer, the picture
// painted over the desk colour inside each recomposed rectangle.
struct BackBuffer : ui::Compositor {
  // Null until Fixture has built the framing screen, which happens after this compositor is
  // installed. Until then Recompose only fills the background.
  canvas::FramingScreen* screen = nullptr;
  imaging::RasterPtr back{imaging::NewRGBPic(1280, 1024)};
  base::Rect ScreenRect() override { return {0, 0, 1280, 1024}; }
  void Recompose(const base::Rect& r) override {
    // Clips to the buffer, so a rectangle from x = 1200 to 1400 is drawn only up to 1280, and one
    // wholly outside draws nothing.
    const base::Rect c = r.Intersect(ScreenRect());
    if (c.empty()) return;
    // The fill has to come first, since the picture is then painted over it.
    imaging::BlockSet(back.get(), c.left, c.top, c.width(), c.height(), 0xFF808080);
    if (screen) screen->PaintPicture(back.get(), c);
  }
};

// Passes commands on to the framing screen and turns its answer into 1 or 0. Without a screen the
// answer is 0, and the window handle is not used.
struct ToScreen : ui::CommandRouter {
  canvas::FramingScreen* screen = nullptr;
  int Route(ui::WindowHandle, uint32_t e, int32_t v) override {
    return screen && screen->Command(e, v) ? 1 : 0;
  }
};

// Forty bands of 100 rows, with the second-lowest byte rising down the image: at y = 2000 it is
// 2000 * 255 / 4000 = 127, and in the last band 248.
imaging::RasterPtr Photo() {
  imaging::RasterPtr r(imaging::NewRGBAPic(kPhotoWidth, kPhotoHeight));
  for (int y = 0; y < kPhotoHeight; y += 100)
    imaging::BlockSet(r.get(), 0, y, kPhotoWidth, 100, 0xFF000000u | (y * 255 / kPhotoHeight) << 8 | 0x40);
  return r;
}

// Sets up services, skins, the framing screen and a framed picture without a photo. The session,
// compositor and router are members declared ahead of framing because the screen and the services
// refer to them.
struct Fixture {
  picture::FramingSession session;
  BackBuffer screen;
  ToScreen router;
  std::unique_ptr<canvas::FramingScreen> framing;
  std::unique_ptr<picture::Picture> picture;

  Fixture() {
    // The final 0 keeps a value already set in the environment. This has to run before the skins
    // are loaded from the program folder.
    setenv("LUMENTA_SHARE_DIR", LUMENTA_BENCH_SHARE, 0);
    ui::Services s;
    s.compositor = &screen;
    s.router = &router;
    ui::InstallServices(s);
    ui::Skins().Load(base::ProgramFolder());
    framing = std::make_unique<canvas::FramingScreen>(session, nullptr);
    // Only now can the compositor and the router reach the screen, because the services had to be
    // installed before it was built.
    screen.screen = router.screen = framing.get();
    session.SetClientSize(1280, 1024);
    picture.reset(picture::NewEmptyPicture());
    imaging::RasterPtr frame(imaging::NewRGBAPic(1024, 768));
    imaging::BlockSet(frame.get(), 0, 0, 1024, 768, 0xFF6B4A2B);
    imaging::BlockSet(frame.get(), 80, 80, 864, 608, 0);
    session.ApplyFrameImage(picture.get(), std::move(frame), "bench.sfm");
  }
  // The order matters: rebuilds stop while the picture still exists, the screen goes while the
  // session it refers to is alive, and the current picture is cleared before it is freed.
  // Replacing the services last drops the pointers to the compositor and router members.
  ~Fixture() {
    session.Rebuilds().StopAll();
    framing.reset();
    picture::SetCurrentPicture(nullptr);
    picture.reset();
    ui::Skins().Free();
    ui::InstallServices({});
  }
  // A pointer move on the photo knob, at angle degrees round its centre.
  ui::PointerEvent KnobMove(int angle) const {
    ui::RotationKnob* knob = framing->panel()->knob(picture::FrameTarget::Photo);
    const base::Rect b = knob->bounds;
    const double r = angle * 3.14159265358979 / 180;
    ui::PointerEvent e;
    e.kind = ui::PointerKind::kMove;
    e.buttons = ui::kButtonLeft;
    // The pointer sits 20 pixels from the centre, with offsets cut to whole pixels: 45 degrees
    // gives 14 right and 14 down. As y grows downwards, larger angles go clockwise.
    e.at = {(b.left + b.right) / 2 + static_cast<int>(20 * std::cos(r)),
            (b.top + b.bottom) / 2 + static_cast<int>(20 * std::sin(r))};
    return e;
  }
};

void BM_PhotoKnobDragStepToScreen(benchmark::State& state) {
  par::SetCoreBudget(1);
  Fixture f;
  f.session.InsertPhotoInto(f.picture.get(), Photo());
  ui::RotationKnob* knob = f.framing->panel()->knob(picture::FrameTarget::Photo);
  // The drag has to begin with a button press on the knob; this one is at angle 0 and happens
  // before timing starts.
  ui::PointerEvent press = f.KnobMove(0);
  press.kind = ui::PointerKind::kLButtonDown;
  knob->OnPointer(press);
  int angle = 1;
  for (auto _ : state) {
    knob->OnPointer(f.KnobMove(angle));
    // Goes on in steps of 5 degrees: 1, 6, 11 up to 351, then 351 % 350 + 5 = 6 again.
    angle = angle % 350 + 5;
  }
  // The release comes after the loop, so the work it sets off is not timed.
  ui::PointerEvent release = f.KnobMove(angle);
  release.kind = ui::PointerKind::kLButtonUp;
  knob->OnPointer(release);
  par::SetCoreBudget(0);
}

void BM_PhotoResultAfterRelease(benchmark::State& state) {
  par::SetCoreBudget(0);
  Fixture f;
  f.session.InsertPhotoInto(f.picture.get(), Photo());
  int angle = 10;
  for (auto _ : state) {
    f.session.Begin(f.picture.get(), picture::FrameTarget::Photo, picture::kRotationMode);
    f.session.Change(f.picture.get(), picture::FrameTarget::Photo, angle);
    f.session.End(f.picture.get(), picture::FrameTarget::Photo);
    // The rebuild runs in the background, so the loop waits for it before Complete puts the result
    // into the picture. The rectangle Complete returns is then composed and redrawn on the screen,
    // in that order.
    f.session.Rebuilds().Wait(picture::FrameTarget::Photo);
    base::Rect r = f.session.Rebuilds().Complete(f.picture.get());
    picture::ComposeCanvas(f.picture.get(), &r);
    f.screen.Recompose(r);
    // Cycles through 10, 20 and so on up to 80, then 80 % 80 + 10 = 10, so each round asks for a
    // new angle.
    angle = angle % 80 + 10;
  }
}

void BM_OpenJpegToFirstScreen(benchmark::State& state) {
  par::SetCoreBudget(0);
  Fixture f;
  const std::string path =
      (std::filesystem::temp_directory_path() / "lumenta-bench-24mp.jpg").string();
  {
    // The inner block frees the 24-megapixel raster before the timed loop, so only the file is
    // left for it.
    imaging::RasterPtr photo = Photo();
    codecs::WriteImageFile(codecs::ImageFormat::Jpg, photo.get(), path, {}, {});
  }
  for (auto _ : state) {
    canvas::OpenPhotoFile(f.session, path);
    f.screen.Recompose(f.screen.ScreenRect());
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_PhotoKnobDragStepToScreen)->Unit(benchmark::kMillisecond);
// Wall time, because the rebuild happens on other threads, whose work the CPU time of the
// benchmark thread leaves out.
BENCHMARK(BM_PhotoResultAfterRelease)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenJpegToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
