// Windows, timers, capture, cursors, present and the desktop services.
#include "platform/platform.h"

#include "base/paths.h"
#include "imaging/raster.h"
#include "platform/core.h"

namespace platform {

using namespace core;

// ---- Installation -----------------------------------------------------------

bool Install(std::unique_ptr<Backend> backend) {
  // A second installation is refused until Uninstall has run; the refused backend is destroyed
  // with the parameter.
  if (g || !backend) return false;
  g = new State;
  g->backend = std::move(backend);
  g->mainThread = std::this_thread::get_id();
  return true;
}

void Uninstall() {
  if (!g) return;
  // The ids are copied first because DestroyWindow erases from g->windows, which would break a
  // loop running over the map itself.
  std::vector<WindowId> ids;
  for (auto& [id, rec] : g->windows) ids.push_back(id);
  for (WindowId id : ids) DestroyWindow(id);
  // Matches every message, so a kQuit that DestroyWindow left in the queue goes too.
  DropQueued([](const Message&) { return true; });
  for (auto& [token, ack] : g->fetchedAcks) Finish(ack, false, 0);
  State* old = g;
  // g is cleared before the delete, so anything the destructors call back into finds the platform
  // not installed instead of a half-destroyed state.
  g = nullptr;
  delete old;
}

bool Installed() { return g != nullptr; }
Backend* CurrentBackend() { return g ? g->backend.get() : nullptr; }

// ---- Windows ------------------------------------------------------------------

bool RegisterWindowClass(const WindowClass& cls) {
  // The first registration of a name stays; a duplicate is refused, not replaced.
  if (!g || cls.name.empty() || !cls.proc || g->classes.count(cls.name)) return false;
  g->classes[cls.name] = cls;
  return true;
}

WindowId CreateWindow(const std::string& className, const std::string& title, const base::Rect& rect) {
  if (!g) return kNoWindow;
  auto cls = g->classes.find(className);
  if (cls == g->classes.end()) return kNoWindow;
  WindowId id = g->nextId++;
  auto rec = std::make_shared<WindowRecord>();
  rec->cls = cls->second;
  rec->title = title;
  rec->normal = rect;
  if (!g->backend->CreateNative(id, rec->cls, title, rect)) return kNoWindow;
  // The client size comes from the bounds the backend reports, which may differ from the rectangle
  // asked for.
  base::Rect b = g->backend->Bounds(id);
  rec->client = base::Size{b.width(), b.height()};
  // The record must be in the map before kCreate is sent: calls the window procedure makes for
  // this id, such as SetTimer, look it up there.
  g->windows[id] = rec;
  {
    std::lock_guard<std::mutex> l(g->lock);
    g->live.insert(id);
  }
  if (rec->cls.cursorId >= 0) SetCursor(id, rec->cls.cursorId);
  // A result of -1 from the procedure vetoes the window, which is then torn down like any other,
  // kDestroy included.
  if (SendMessage(id, kCreate) == -1) {
    DestroyWindow(id);
    return kNoWindow;
  }
  // The procedure may have destroyed the window while handling kCreate, so the id is checked once
  // more.
  return IsWindow(id) ? id : kNoWindow;
}

bool DestroyWindow(WindowId id) {
  auto rec = Find(id);
  if (!rec || rec->destroying) return false;
  // Set before kDestroy is sent: a nested DestroyWindow from the handler returns false, and
  // IsWindow already denies the window, so it can no longer start timers or take the capture. The
  // record stays findable until the end, so ClientSize still answers.
  rec->destroying = true;
  SendMessage(id, kDestroy);
  for (auto it = g->timers.begin(); it != g->timers.end();) {
    if (it->first == id) {
      g->backend->StopTimer(id, it->second);
      // The queued mark is removed while the iterator is still valid; the next line invalidates
      // it.
      g->queuedTimers.erase(*it);
      it = g->timers.erase(it);
    } else {
      ++it;
    }
  }
  // No kCaptureLost is posted here, unlike in ReleaseCapture, since the receiver is going away.
  if (g->capture == id) {
    g->capture = kNoWindow;
    g->backend->Ungrab();
  }
  {
    std::lock_guard<std::mutex> l(g->lock);
    g->live.erase(id);
  }
  // Dropped only after kDestroy has been handled, so messages its handler posted to the window go
  // as well. kQuit is spared because it concerns the loop, not the window.
  DropQueued([id](const Message& m) { return m.window == id && m.kind != kQuit; });
  if (g->lastDownWindow == id) g->lastDownWindow = kNoWindow;
  g->backend->DestroyNative(id);
  g->windows.erase(id);
  return true;
}

bool IsWindow(WindowId id) {
  auto rec = Find(id);
  return rec && !rec->destroying;
}

bool ShowWindow(WindowId id, ShowMode mode) {
  if (!IsWindow(id)) return false;
  g->backend->Show(id, mode);
  // The flag is the one MoveWindow fills with repaint; it is set only for the two modes that bring
  // the window's contents into view.
  NoteGeometry(id, mode == ShowMode::Normal || mode == ShowMode::Maximised);
  return true;
}

ShowMode WindowShowMode(WindowId id) {
  return IsWindow(id) ? g->backend->State(id) : ShowMode::Hidden;
}

bool MoveWindow(WindowId id, const base::Rect& rect, bool repaint) {
  if (!IsWindow(id) || rect.empty()) return false;
  g->backend->Move(id, rect);
  NoteGeometry(id, repaint);
  return true;
}

base::Rect WindowRect(WindowId id) { return IsWindow(id) ? g->backend->Bounds(id) : base::Rect{}; }

base::Size ClientSize(WindowId id) {
  auto rec = Find(id);
  return rec ? rec->client : base::Size{};
}

// The top-left corner of WindowRect serves as the client origin: with the window at (100, 50),
// client point (10, 5) becomes (110, 55).
base::Point ClientToScreen(WindowId id, base::Point p) {
  base::Rect b = WindowRect(id);
  return base::Point{p.x + b.left, p.y + b.top};
}

base::Point ScreenToClient(WindowId id, base::Point p) {
  base::Rect b = WindowRect(id);
  return base::Point{p.x - b.left, p.y - b.top};
}

bool SetFullScreen(WindowId id, bool on) {
  auto rec = Find(id);
  if (!rec || rec->destroying) return false;
  // Besides saving work, this protects rec->normal: switching on twice would store the full-screen
  // bounds as the rectangle to return to.
  if (on == rec->fullScreen) return true;
  if (on) {
    rec->normal = g->backend->Bounds(id);
    base::Size s = g->backend->Screen();
    g->backend->SetFullScreen(id, true, base::Rect{0, 0, s.width, s.height});
  } else {
    g->backend->SetFullScreen(id, false, rec->normal);
  }
  rec->fullScreen = on;
  NoteGeometry(id, true);
  return true;
}

bool IsFullScreen(WindowId id) {
  auto rec = Find(id);
  return rec && rec->fullScreen;
}

base::Size ScreenSize() { return g ? g->backend->Screen() : base::Size{}; }
bool IsComposited() { return g && g->backend->Composited(); }

// The window manager needs the pointer: a held capture ends first.
bool BeginMoveDrag(WindowId id, base::Point p) {
  if (!IsWindow(id)) return false;
  ReleaseCapture();
  return g->backend->BeginMoveDrag(id, p);
}
bool BeginResizeDrag(WindowId id, int zone, base::Point p) {
  if (!IsWindow(id) || zone < 1 || zone > 8) return false;
  ReleaseCapture();
  return g->backend->BeginResizeDrag(id, zone, p);
}
void SetCaretRect(WindowId id, const base::Rect& r) {
  if (IsWindow(id)) g->backend->SetCaretRect(id, r);
}
bool SetMinimumSize(WindowId id, base::Size s) { return IsWindow(id) && g->backend->SetMinimumSize(id, s); }

void InvalidateRect(WindowId id, const base::Rect* rect) {
  auto rec = Find(id);
  if (!rec) return;
  // Null means the whole client area; a given rectangle is clipped to it. The union is again a
  // single rectangle, so two distant areas also invalidate the space between them.
  base::Rect r = rect ? rect->Intersect(ClientRect(*rec)) : ClientRect(*rec);
  rec->invalid = rec->invalid.Union(r);
}

// ---- Timers ------------------------------------------------------------------------

bool SetTimer(WindowId id, uint32_t timer, uint32_t periodMs) {
  // A zero period is refused. Setting a running timer again hands the backend the new period.
  if (!IsWindow(id) || periodMs == 0) return false;
  g->timers.insert({id, timer});
  g->backend->StartTimer(id, timer, periodMs);
  return true;
}

bool KillTimer(WindowId id, uint32_t timer) {
  if (!g || !g->timers.erase({id, timer})) return false;
  g->backend->StopTimer(id, timer);
  // A tick may already wait in the queue; removing it keeps the window from receiving kTimer after
  // the timer was killed.
  if (g->queuedTimers.erase({id, timer}))
    DropQueued([&](const Message& m) { return m.window == id && m.kind == kTimer && m.wParam == timer; });
  return true;
}

// ---- Capture and cursors -------------------------------------------------------------

WindowId SetCapture(WindowId id) {
  if (!IsWindow(id)) return kNoWindow;
  WindowId prev = g->capture;
  // Taking the capture again changes nothing, so the holder gets no kCaptureLost for its own call.
  if (prev == id) return prev;
  g->capture = id;
  g->backend->Grab(id);
  // Posted, not sent: the previous holder hears of it from the queue, when g->capture already
  // names the new one.
  if (prev) PostMessage(prev, kCaptureLost);
  return prev;
}

void ReleaseCapture() {
  if (!g || !g->capture) return;
  WindowId old = g->capture;
  // Cleared before Ungrab, so a nested ReleaseCapture returns at once and kCaptureLost is posted
  // once.
  g->capture = kNoWindow;
  g->backend->Ungrab();
  PostMessage(old, kCaptureLost);
}

WindowId GetCapture() { return g ? g->capture : kNoWindow; }

bool SetCursor(WindowId id, int cursorId) { return SetCursorShape(id, CursorForId(cursorId)); }

bool SetCursorShape(WindowId id, const CursorSpec& spec) {
  auto rec = Find(id);
  if (!rec) return false;
  rec->cursor = spec;
  g->backend->ApplyCursor(id, spec);
  return true;
}

CursorSpec CurrentCursor(WindowId id) {
  auto rec = Find(id);
  return rec ? rec->cursor : CursorSpec{};
}

base::Point CursorPosition() { return g ? g->backend->Pointer() : base::Point{}; }

// ---- Present ------------------------------------------------------------------------------

ScreenMutex& ScreenLock() { return screenLock; }

bool Present(WindowId id, const imaging::Raster& back, const base::Rect* rect) {
  if (!OnMainThread()) return false;  // windows belong to the main thread
  auto rec = Find(id);
  if (!rec || rec->destroying || back.bitsPerPixel != 24 || !back.bits) return false;
  // Only what client area, picture and rect share is drawn: an 800x600 client, a 640x480 picture
  // and a rect from (600, 400) to (700, 500) leave (600, 400) to (640, 480).
  base::Rect area = ClientRect(*rec).Intersect(base::Rect{0, 0, back.width, back.height});
  if (rect) area = area.Intersect(*rect);
  if (area.empty()) return false;
  std::unique_lock<ScreenMutex> l(screenLock, std::defer_lock);
  // If another thread keeps the screen lock beyond the wait, this present is skipped and false
  // returned, so the main thread never blocks without limit.
  if (!l.try_lock_for(kScreenLockWait)) return false;
  g->backend->PresentRect(id, back, area);
  return true;
}

bool CaptureScreen(imaging::Raster* out) {
  if (!g || !out || out->bitsPerPixel != 24) return false;
  return g->backend->CaptureScreen(out);
}

bool PaintDesktop(imaging::Raster* out) {
  if (!g || !out || out->bitsPerPixel != 24) return false;
  return g->backend->PaintDesktop(out);
}

std::string DesktopWallpaper() { return g ? g->backend->DesktopWallpaper() : ""; }

bool SetDesktopWallpaper(const std::string& path) {
  return g && !path.empty() && g->backend->SetDesktopWallpaper(path);
}

// ---- Services ---------------------------------------------------------------------------------

uint64_t TickCount() { return g ? g->backend->Now() : 0; }
std::string SystemTempFolder() { return base::TempFolder(); }
bool OpenUri(const std::string& uri) { return g && !uri.empty() && g->backend->OpenUri(uri); }

}  // namespace platform
