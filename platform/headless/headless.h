// The headless backend: windows in memory for tests and batch runs. Input is
// injected, presented pixels can be inspected, and a manual clock fires timers
// deterministically (AdvanceClock), so every run gives the same messages.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "imaging/raster.h"
#include "platform/backend.h"

namespace platform::headless {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(base::Size screen);

  // ---- Controls for tests -------------------------------------------------
  void SetComposited(bool on) { composited_ = on; }
  // Moves the clock forward, firing every timer that falls due on the way, in
  // order of due time (earlier-set first on ties).
  void AdvanceClock(uint64_t ms);
  // With auto-advance, a loop that waits with nothing queued jumps the clock
  // to the next timer instead of blocking.
  void SetAutoAdvance(bool on) { autoAdvance_ = on; }
  // A wait with nothing to do for this long (real time) posts quit with exit
  // value -1 and counts as stuck, so a faulty test ends instead of hanging.
  void SetStuckLimit(int ms) { stuckLimitMs_ = ms; }
  int StuckWaits() const { return stuckWaits_; }

  // Mouse at a screen point: goes to the top window there, or to the capture
  // owner when the point is outside every window. False when nobody gets it.
  bool Mouse(uint32_t kind, base::Point screen, uint32_t flags = 0);
  // Mouse at a client point of a window (converted to the screen first).
  bool MouseAt(WindowId window, uint32_t kind, base::Point client, uint32_t flags = 0);
  // Keys and typed text go to the focus window (the last one shown, or SetFocus).
  // As on the desktop, pressing Enter, Backspace, Esc or Tab also types its
  // control character; the text of other keys comes through Text.
  void Key(uint32_t kind, uint32_t key, uint32_t flags = 0);
  void Text(const std::string& utf8);
  void RequestClose(WindowId window);
  void DropFiles(WindowId window, const std::vector<std::string>& paths) {
    DeliverDroppedFiles(window, paths);
  }
  void SetFocus(WindowId window) { focus_ = window; }
  WindowId Focus() const { return focus_; }

  // What the window shows: a 24-bit raster of its client size (black until presented).
  const imaging::Raster* Presented(WindowId window) const;
  uint32_t PresentedColour(WindowId window, int x, int y) const;  // colour word, 0 outside
  int PresentCount(WindowId window) const;
  base::Rect LastPresent(WindowId window) const;

  WindowId Grabbed() const { return grabbed_; }
  std::string Title(WindowId window) const;
  bool KeepsAbove(WindowId window) const;
  base::Size MinimumSize(WindowId window) const;
  // The last window-manager drag started: zone 0 for a move, 1..8 a resize.
  int LastDragZone() const { return lastDragZone_; }
  const std::vector<std::string>& OpenedUris() const { return uris_; }
  void SetScreenContent(uint32_t colour) { screenColour_ = colour; }  // what CaptureScreen sees
  void SetPointer(base::Point p) { pointer_ = p; }

  // ---- Backend -----------------------------------------------------------
  bool CreateNative(WindowId id, const WindowClass& cls, const std::string& title,
                    const base::Rect& rect) override;
  void DestroyNative(WindowId id) override;
  void Show(WindowId id, ShowMode mode) override;
  ShowMode State(WindowId id) override;
  void Move(WindowId id, const base::Rect& rect) override;
  base::Rect Bounds(WindowId id) override;
  void SetFullScreen(WindowId id, bool on, const base::Rect& rect) override;
  base::Size Screen() override { return screen_; }
  bool Composited() override { return composited_; }
  bool BeginMoveDrag(WindowId id, base::Point p) override;
  bool BeginResizeDrag(WindowId id, int zone, base::Point p) override;
  bool SetMinimumSize(WindowId id, base::Size s) override;
  void WaitForEvents() override;
  void PollEvents() override {}
  void Wake() override;
  void StartTimer(WindowId id, uint32_t timer, uint32_t periodMs) override;
  void StopTimer(WindowId id, uint32_t timer) override;
  uint64_t Now() override;
  void Grab(WindowId id) override { grabbed_ = id; }
  void Ungrab() override { grabbed_ = kNoWindow; }
  void ApplyCursor(WindowId, const CursorSpec&) override {}
  base::Point Pointer() override { return pointer_; }
  void PresentRect(WindowId id, const imaging::Raster& back, const base::Rect& rect) override;
  bool CaptureScreen(imaging::Raster* out) override;
  bool OpenUri(const std::string& uri) override;
  std::string DesktopWallpaper() override { return wallpaper_; }
  bool SetDesktopWallpaper(const std::string& path) override {
    wallpaper_ = path;
    return true;
  }

 private:
  struct Win {
    base::Rect rect;
    ShowMode mode = ShowMode::Hidden;
    std::string title;
    bool keepAbove = false;
    base::Size minimum;
    imaging::RasterPtr shown;
    int presents = 0;
    base::Rect lastPresent;
    uint64_t order = 0;  // stacking: higher is above
  };
  struct Timer {
    uint32_t period;
    uint64_t due;
    uint64_t serial;
  };
  void Resize(Win& w, const base::Rect& rect);
  WindowId WindowAt(base::Point screen) const;
  bool FireNextTimer(uint64_t limit);

  base::Size screen_;
  bool composited_ = false;
  bool autoAdvance_ = false;
  int stuckLimitMs_ = 10000;
  int stuckWaits_ = 0;
  std::map<WindowId, Win> windows_;
  std::map<std::pair<WindowId, uint32_t>, Timer> timers_;
  uint64_t timerSerial_ = 0;
  uint64_t stackSerial_ = 0;
  WindowId focus_ = kNoWindow;
  WindowId grabbed_ = kNoWindow;
  int lastDragZone_ = -1;
  std::vector<std::string> uris_;
  uint32_t screenColour_ = 0x808080;
  base::Point pointer_;

  std::mutex clockLock_;
  uint64_t now_ = 0;
  std::mutex wakeLock_;
  std::condition_variable wakeCv_;
  bool woken_ = false;
  std::string wallpaper_;
};

// Installs a fresh headless backend; the platform layer owns it, the pointer
// stays valid until Uninstall. Null when a backend is already installed.
HeadlessBackend* Install(base::Size screen = base::Size{1280, 1024});

}  // namespace platform::headless
