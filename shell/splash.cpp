/*
 * Runs the splash window from one shared static state. Creation captures the screen and composes
 * the picture once, painting presents that stored picture, and the timer, a key or a left click
 * hands over to the main window. A flag in the state, cleared on creation, lets the handover
 * happen once. Closing the window instead ends the program without creating the main window.
 */
#include "shell/splash.h"

#include "base/paths.h"
#include "base/strings.h"
#include "imaging/blit.h"
#include "imaging/bmp_file.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/shell_context.h"

namespace shell {

namespace {

constexpr int kSplashNameString = 183;

struct SplashState {
  imaging::RasterPtr composed;
  bool ending = false;
};
SplashState& State() {
  static SplashState state;
  return state;
}

void OnCreate(platform::WindowId window) {
  platform::SetCapture(window);
  platform::SetCursor(window, ui::kBusyPointer);
  imaging::RasterPtr image(imaging::NU_GetBITMAPFile(
      base::ResourcePath(base::LoadString(kSplashNameString) + ".sys").c_str()));
  base::Size screen = platform::ScreenSize();
  imaging::RasterPtr captured(imaging::NewRGBPic(screen.width, screen.height));
  if (captured) platform::CaptureScreen(captured.get());
  // Stays empty when the capture raster could not be made; the paint case then presents nothing,
  // but the timer still runs and the main window still comes.
  if (captured) State().composed.reset(ComposeSplash(captured.get(), image.get()));
  // Started after the capture and the composing, so their time does not shorten the display.
  platform::SetTimer(window, kSplashTimer, kSplashMs);
  platform::ReleaseCapture();
  platform::SetCursor(window, ui::kNormalPointer);
}

// Timer, key or click: the main window replaces the splash.
void End(platform::WindowId window) {
  SplashState& s = State();
  if (s.ending) return;
  // Set before CreateMainWindow, so that a timer or key message delivered while it runs returns
  // above and no second main window is made.
  s.ending = true;
  platform::KillTimer(window, kSplashTimer);
  CreateMainWindow();
  platform::DestroyWindow(window);
}

}  // namespace

imaging::Raster* ComposeSplash(const imaging::Raster* screen, const imaging::Raster* image) {
  imaging::Raster* out = imaging::NewRGBPic(screen->width, screen->height);
  if (!out) return nullptr;
  imaging::BlockBlockCopy(out, 0, 0, screen->width, screen->height, screen, 0, 0);
  if (image) {
    // A screen 1920 wide and an image 600 wide give x = 660; an image wider than the screen gives
    // a negative x.
    const int x = (screen->width - image->width) / 2, y = (screen->height - image->height) / 2;
    imaging::BlockCopy(out, x, y, image->width, image->height, image, 0, 0, 255);
  }
  return out;
}

intptr_t SplashWindowProc(const platform::Message& m) {
  SplashState& s = State();
  switch (m.kind) {
    case platform::kCreate:
      s.ending = false;
      OnCreate(m.window);
      return 0;
    case platform::kPaint:
      if (s.composed) {
        // The damaged area comes as 16-bit halves: left and top in wParam, right and bottom in
        // lParam. An empty one means the whole picture.
        base::Rect r{static_cast<int>(m.wParam & 0xFFFF), static_cast<int>((m.wParam >> 16) & 0xFFFF),
                         static_cast<int>(m.lParam & 0xFFFF), static_cast<int>((m.lParam >> 16) & 0xFFFF)};
        platform::Present(m.window, *s.composed, r.empty() ? nullptr : &r);
      }
      return 0;
    case platform::kTimer:
      if (m.wParam == kSplashTimer) End(m.window);
      return 0;
    case platform::kKeyDown:
    case platform::kLButtonDown:
      End(m.window);
      return 0;
    case platform::kClose:
      platform::KillTimer(m.window, kSplashTimer);
      s.ending = true;
      platform::DestroyWindow(m.window);
      platform::PostQuitMessage(0);
      return 0;
    case platform::kDestroy:
      s.composed.reset();
      return 0;
    default:
      return platform::DefaultWindowProc(m);
  }
}

}  // namespace shell
