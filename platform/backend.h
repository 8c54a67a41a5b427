// What a backend provides under the platform layer. The common code
// (platform.cpp) keeps the queue, the loops, the window table, timers'
// bookkeeping, capture routing and the screen lock; a backend supplies native
// windows, waiting and waking, timer scheduling, the pointer grab, cursors and
// the copy of pixels to the screen, and feeds input back through Deliver*.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cursors.h"
#include "platform/message.h"
#include "platform/types.h"

namespace imaging {
struct Raster;
}  // namespace imaging

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool CreateNative(WindowId id, const WindowClass& cls, const std::string& title,
                            const base::Rect& rect) = 0;
  virtual void DestroyNative(WindowId id) = 0;
  virtual void Show(WindowId id, ShowMode mode) = 0;
  virtual ShowMode State(WindowId id) = 0;
  virtual void Move(WindowId id, const base::Rect& rect) = 0;
  virtual base::Rect Bounds(WindowId id) = 0;  // screen coordinates of the client
  virtual void SetFullScreen(WindowId id, bool on, const base::Rect& screen) = 0;
  virtual base::Size Screen() = 0;
  virtual bool Composited() = 0;
  virtual bool BeginMoveDrag(WindowId, base::Point) { return false; }
  virtual bool BeginResizeDrag(WindowId, int, base::Point) { return false; }
  virtual bool SetMinimumSize(WindowId, base::Size) { return false; }
  virtual void SetCaretRect(WindowId, const base::Rect&) {}

  // Main thread: block until input, a timer or a Wake may have arrived.
  virtual void WaitForEvents() = 0;
  // Main thread: handle whatever native events are ready, without blocking.
  virtual void PollEvents() = 0;
  virtual void Wake() = 0;  // any thread

  // Scheduling of timer (id, timer) every period; the backend calls
  // DeliverTimer when it is due. Starting a started key replaces it.
  virtual void StartTimer(WindowId id, uint32_t timer, uint32_t periodMs) = 0;
  virtual void StopTimer(WindowId id, uint32_t timer) = 0;
  virtual uint64_t Now() = 0;  // milliseconds, monotonic

  virtual void Grab(WindowId id) = 0;
  virtual void Ungrab() = 0;
  virtual void ApplyCursor(WindowId id, const CursorSpec& spec) = 0;
  virtual base::Point Pointer() = 0;

  // rect is already clipped to the client and the raster; the screen lock is held.
  virtual void PresentRect(WindowId id, const imaging::Raster& backBuffer,
                           const base::Rect& rect) = 0;
  virtual bool CaptureScreen(imaging::Raster* out) = 0;
  virtual bool OpenUri(const std::string& uri) = 0;
  // The desktop's wallpaper file ("" when none is known), pointing the
  // desktop at a file, and the desktop as it shows without windows.
  virtual std::string DesktopWallpaper() { return ""; }
  virtual bool SetDesktopWallpaper(const std::string& /*path*/) { return false; }
  virtual bool PaintDesktop(imaging::Raster* out) { return CaptureScreen(out); }
};

// Input from a backend, on the main thread. Positions are client coordinates
// of the window the event arrived at; the common code routes them to the
// capture owner and turns presses into double clicks where the class asks.
void DeliverMouse(WindowId window, uint32_t kind, base::Point client, uint32_t flags);
void DeliverKey(WindowId window, uint32_t kind, uint32_t key, uint32_t flags);
void DeliverText(WindowId window, const std::string& utf8);  // one kChar per code point
void DeliverClose(WindowId window);
void DeliverResized(WindowId window, base::Size client);  // kSize and a full repaint
void DeliverExpose(WindowId window, const base::Rect& rect);
void DeliverTimer(WindowId window, uint32_t timer);   // coalesced: one pending per key
void DeliverCaptureBroken();                            // the system took the grab away
// Files dropped on the window (local paths): kept for TakeDroppedFiles, and
// one kFilesDropped posted.
void DeliverDroppedFiles(WindowId window, const std::vector<std::string>& paths);
// Double-click limits used by DeliverMouse (defaults 400 ms, 4 pixels).
void SetDoubleClickLimits(uint32_t timeMs, int distance);

}  // namespace platform
