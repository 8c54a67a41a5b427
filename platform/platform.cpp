// Common code of the platform layer: the window table, the message queue,
// sent-message acknowledgements, loops, timers' bookkeeping, capture routing,
// double clicks, paints and the screen lock. Backends plug in below.
#include "platform/platform.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "imaging/raster.h"
#include "platform/backend.h"

namespace platform {
namespace {

struct Ack {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool ok = false;
  intptr_t result = 0;
};

void Finish(const std::shared_ptr<Ack>& ack, bool ok, intptr_t result) {
  std::lock_guard<std::mutex> g(ack->m);
  if (ack->done) return;
  ack->done = true;
  ack->ok = ok;
  ack->result = result;
  ack->cv.notify_all();
}

struct Entry {
  Message msg;
  std::shared_ptr<Ack> ack;
};

struct WindowRecord {
  WindowClass cls;
  std::string title;
  Size client;
  bool fullScreen = false;
  Rect normal;
  CursorSpec cursor;
  Rect invalid;  // empty: nothing to paint
  bool destroying = false;
};

using TimerKey = std::pair<WindowId, uint32_t>;

struct State {
  std::unique_ptr<Backend> backend;
  std::thread::id mainThread;

  std::mutex lock;  // queue, live, nextToken
  std::deque<Entry> queue;
  std::unordered_set<WindowId> live;
  uint64_t nextToken = 1;

  // Main thread only.
  std::map<std::string, WindowClass> classes;
  std::map<WindowId, std::shared_ptr<WindowRecord>> windows;
  WindowId nextId = 1;
  std::set<TimerKey> timers;
  std::set<TimerKey> queuedTimers;
  std::unordered_map<uint64_t, std::shared_ptr<Ack>> fetchedAcks;
  std::vector<uint64_t> dispatching;  // tokens of sent messages being handled
  WindowId capture = kNoWindow;
  uint32_t dblTime = 400;
  int dblDistance = 4;
  WindowId lastDownWindow = kNoWindow;
  uint64_t lastDownTick = 0;
  Point lastDownScreen;
  bool lastDownWasDouble = false;
};

State* g = nullptr;
std::timed_mutex screenLock;

std::shared_ptr<WindowRecord> Find(WindowId id) {
  if (!g) return nullptr;
  auto it = g->windows.find(id);
  return it == g->windows.end() ? nullptr : it->second;
}

bool Enqueue(Message msg, std::shared_ptr<Ack> ack = nullptr, bool front = false) {
  if (!g) return false;
  {
    std::lock_guard<std::mutex> l(g->lock);
    if (msg.kind != kQuit && !g->live.count(msg.window)) return false;
    if (ack) msg.sendToken = g->nextToken++;
    if (front)
      g->queue.push_front(Entry{msg, std::move(ack)});
    else
      g->queue.push_back(Entry{msg, std::move(ack)});
  }
  g->backend->Wake();
  return true;
}

bool OnMainThread() { return g && std::this_thread::get_id() == g->mainThread; }

// Drops queued messages matching pred, failing their senders.
template <typename Pred>
void DropQueued(Pred pred) {
  std::vector<std::shared_ptr<Ack>> failed;
  {
    std::lock_guard<std::mutex> l(g->lock);
    for (auto it = g->queue.begin(); it != g->queue.end();) {
      if (pred(it->msg)) {
        if (it->ack) failed.push_back(it->ack);
        it = g->queue.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& a : failed) Finish(a, false, 0);
}

// Releases the sender of a fetched message, if it still waits.
void AckFetched(uint64_t token, bool ok, intptr_t result) {
  if (!token) return;
  auto it = g->fetchedAcks.find(token);
  if (it == g->fetchedAcks.end()) return;
  Finish(it->second, ok, result);
  g->fetchedAcks.erase(it);
}

Rect ClientRect(const WindowRecord& r) { return Rect{0, 0, r.client.width, r.client.height}; }

// Brings the recorded client size up to date; a change sends kSize and
// invalidates the whole client.
void NoteGeometry(WindowId id, bool repaint) {
  auto rec = Find(id);
  if (!rec) return;
  Rect b = g->backend->Bounds(id);
  Size s{b.width(), b.height()};
  if (!(s == rec->client)) {
    rec->client = s;
    rec->invalid = Rect{};  // the old size's area means nothing now
    SendMessage(id, kSize, static_cast<uintptr_t>(PackPoint(s.width, s.height)), 0);
    repaint = true;
  }
  if (repaint) InvalidateRect(id, nullptr);
}

// Next message into *out: 1 a message, 0 quit, 2 stopped because keepRunning
// turned false.
int Next(Message* out, bool wait, const std::function<bool()>* keepRunning) {
  for (;;) {
    if (!g) return 0;
    g->backend->PollEvents();
    Entry e;
    bool have = false;
    {
      std::lock_guard<std::mutex> l(g->lock);
      if (!g->queue.empty()) {
        e = std::move(g->queue.front());
        g->queue.pop_front();
        have = true;
      }
    }
    if (have) {
      if (e.msg.kind == kTimer) g->queuedTimers.erase({e.msg.window, static_cast<uint32_t>(e.msg.wParam)});
      if (e.ack) g->fetchedAcks[e.msg.sendToken] = e.ack;
      *out = e.msg;
      return e.msg.kind == kQuit ? 0 : 1;
    }
    for (auto& [id, rec] : g->windows) {
      if (rec->invalid.empty()) continue;
      Rect r = rec->invalid;
      rec->invalid = Rect{};
      *out = Message{id, kPaint, static_cast<uintptr_t>(PackPoint(r.left, r.top)), PackPoint(r.right, r.bottom)};
      return 1;
    }
    if (keepRunning && !(*keepRunning)()) return 2;
    if (!wait) return 3;
    g->backend->WaitForEvents();
  }
}

}  // namespace

// ---- Installation -----------------------------------------------------------

bool Install(std::unique_ptr<Backend> backend) {
  if (g || !backend) return false;
  g = new State;
  g->backend = std::move(backend);
  g->mainThread = std::this_thread::get_id();
  return true;
}

void Uninstall() {
  if (!g) return;
  std::vector<WindowId> ids;
  for (auto& [id, rec] : g->windows) ids.push_back(id);
  for (WindowId id : ids) DestroyWindow(id);
  DropQueued([](const Message&) { return true; });
  for (auto& [token, ack] : g->fetchedAcks) Finish(ack, false, 0);
  State* old = g;
  g = nullptr;
  delete old;
}

bool Installed() { return g != nullptr; }
Backend* CurrentBackend() { return g ? g->backend.get() : nullptr; }

// ---- Windows ------------------------------------------------------------------

bool RegisterWindowClass(const WindowClass& cls) {
  if (!g || cls.name.empty() || !cls.proc || g->classes.count(cls.name)) return false;
  g->classes[cls.name] = cls;
  return true;
}

WindowId CreateWindow(const std::string& className, const std::string& title, const Rect& rect) {
  if (!g) return kNoWindow;
  auto cls = g->classes.find(className);
  if (cls == g->classes.end()) return kNoWindow;
  WindowId id = g->nextId++;
  auto rec = std::make_shared<WindowRecord>();
  rec->cls = cls->second;
  rec->title = title;
  rec->normal = rect;
  if (!g->backend->CreateNative(id, rec->cls, title, rect)) return kNoWindow;
  Rect b = g->backend->Bounds(id);
  rec->client = Size{b.width(), b.height()};
  g->windows[id] = rec;
  {
    std::lock_guard<std::mutex> l(g->lock);
    g->live.insert(id);
  }
  if (rec->cls.cursorId >= 0) SetCursor(id, rec->cls.cursorId);
  if (SendMessage(id, kCreate) == -1) {
    DestroyWindow(id);
    return kNoWindow;
  }
  return IsWindow(id) ? id : kNoWindow;
}

bool DestroyWindow(WindowId id) {
  auto rec = Find(id);
  if (!rec || rec->destroying) return false;
  rec->destroying = true;
  SendMessage(id, kDestroy);
  for (auto it = g->timers.begin(); it != g->timers.end();) {
    if (it->first == id) {
      g->backend->StopTimer(id, it->second);
      g->queuedTimers.erase(*it);
      it = g->timers.erase(it);
    } else {
      ++it;
    }
  }
  if (g->capture == id) {
    g->capture = kNoWindow;
    g->backend->Ungrab();
  }
  {
    std::lock_guard<std::mutex> l(g->lock);
    g->live.erase(id);
  }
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
  NoteGeometry(id, mode == ShowMode::Normal || mode == ShowMode::Maximised);
  return true;
}

ShowMode WindowShowMode(WindowId id) {
  return IsWindow(id) ? g->backend->State(id) : ShowMode::Hidden;
}

bool MoveWindow(WindowId id, const Rect& rect, bool repaint) {
  if (!IsWindow(id) || rect.empty()) return false;
  g->backend->Move(id, rect);
  NoteGeometry(id, repaint);
  return true;
}

Rect WindowRect(WindowId id) { return IsWindow(id) ? g->backend->Bounds(id) : Rect{}; }

Size ClientSize(WindowId id) {
  auto rec = Find(id);
  return rec ? rec->client : Size{};
}

Point ClientToScreen(WindowId id, Point p) {
  Rect b = WindowRect(id);
  return Point{p.x + b.left, p.y + b.top};
}

Point ScreenToClient(WindowId id, Point p) {
  Rect b = WindowRect(id);
  return Point{p.x - b.left, p.y - b.top};
}

bool SetFullScreen(WindowId id, bool on) {
  auto rec = Find(id);
  if (!rec || rec->destroying) return false;
  if (on == rec->fullScreen) return true;
  if (on) {
    rec->normal = g->backend->Bounds(id);
    Size s = g->backend->Screen();
    g->backend->SetFullScreen(id, true, Rect{0, 0, s.width, s.height});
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

Size ScreenSize() { return g ? g->backend->Screen() : Size{}; }
bool IsComposited() { return g && g->backend->Composited(); }

// The window manager needs the pointer: a held capture ends first.
bool BeginMoveDrag(WindowId id, Point p) {
  if (!IsWindow(id)) return false;
  ReleaseCapture();
  return g->backend->BeginMoveDrag(id, p);
}
bool BeginResizeDrag(WindowId id, int zone, Point p) {
  if (!IsWindow(id) || zone < 1 || zone > 8) return false;
  ReleaseCapture();
  return g->backend->BeginResizeDrag(id, zone, p);
}
void SetCaretRect(WindowId id, const Rect& r) {
  if (IsWindow(id)) g->backend->SetCaretRect(id, r);
}
bool SetMinimumSize(WindowId id, Size s) { return IsWindow(id) && g->backend->SetMinimumSize(id, s); }

void InvalidateRect(WindowId id, const Rect* rect) {
  auto rec = Find(id);
  if (!rec) return;
  Rect r = rect ? Intersect(*rect, ClientRect(*rec)) : ClientRect(*rec);
  rec->invalid = Union(rec->invalid, r);
}

// ---- Messages -------------------------------------------------------------------

bool PostMessage(WindowId id, uint32_t kind, uintptr_t wParam, intptr_t lParam) {
  if (kind == kQuit) return false;
  return Enqueue(Message{id, kind, wParam, lParam, 0});
}

bool SendMessageAndWait(WindowId id, uint32_t kind, uintptr_t wParam, intptr_t lParam,
                        int timeoutMs, intptr_t* result) {
  if (!g || kind == kQuit) return false;
  if (OnMainThread()) {
    if (!IsWindow(id)) return false;
    intptr_t r = SendMessage(id, kind, wParam, lParam);
    if (result) *result = r;
    return true;
  }
  auto ack = std::make_shared<Ack>();
  if (!Enqueue(Message{id, kind, wParam, lParam, 0}, ack)) return false;
  std::unique_lock<std::mutex> l(ack->m);
  if (timeoutMs < 0) {
    ack->cv.wait(l, [&] { return ack->done; });
  } else if (!ack->cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return ack->done; })) {
    return false;
  }
  if (result) *result = ack->result;
  return ack->ok;
}

void ReleaseWaitingSenders(WindowId id) {
  if (!g) return;
  std::vector<std::shared_ptr<Ack>> released;
  {
    std::lock_guard<std::mutex> l(g->lock);
    for (Entry& e : g->queue) {
      if (!e.ack || (id != kNoWindow && e.msg.window != id)) continue;
      released.push_back(std::move(e.ack));
      e.msg.sendToken = 0;
    }
  }
  for (auto& a : released) Finish(a, false, 0);
}

void ReplyMessage(intptr_t result) {
  if (!g || g->dispatching.empty()) return;
  AckFetched(g->dispatching.back(), true, result);
}

intptr_t SendMessage(WindowId id, uint32_t kind, uintptr_t wParam, intptr_t lParam) {
  return DispatchMessage(Message{id, kind, wParam, lParam, 0});
}

bool GetMessage(Message* out) { return Next(out, true, nullptr) == 1; }

bool PeekMessage(Message* out) {
  Message m;
  int r = Next(&m, false, nullptr);
  if (r == 0) {  // leave the quit for GetMessage
    Enqueue(m, nullptr, true);
    return false;
  }
  if (r != 1) return false;
  *out = m;
  return true;
}

intptr_t DispatchMessage(const Message& m) {
  auto rec = Find(m.window);
  if (!g) return 0;
  intptr_t result = 0;
  g->dispatching.push_back(m.sendToken);
  if (rec && rec->cls.proc && m.kind != kQuit) result = rec->cls.proc(m);
  if (!g) return result;
  g->dispatching.pop_back();
  AckFetched(m.sendToken, rec != nullptr, result);
  return result;
}

intptr_t DefaultWindowProc(const Message& m) {
  if (m.kind == kClose) DestroyWindow(m.window);
  return 0;
}

int RunMessageLoop(const std::function<bool(const Message&)>& hook) {
  Message m;
  while (GetMessage(&m)) {
    if (hook && hook(m)) {
      AckFetched(m.sendToken, true, 0);
      continue;
    }
    DispatchMessage(m);
  }
  return m.kind == kQuit ? static_cast<int>(m.wParam) : 0;
}

bool RunNestedLoop(const std::function<bool()>& keepRunning) {
  Message m;
  for (;;) {
    if (!keepRunning()) return true;
    int r = Next(&m, true, &keepRunning);
    if (r == 2) return true;
    if (r == 0) {
      Enqueue(m, nullptr, true);  // the outer loop sees the quit too
      return false;
    }
    DispatchMessage(m);
  }
}

bool RunNestedLoop(const std::atomic<bool>& running) {
  return RunNestedLoop([&running] { return running.load(); });
}

void PostQuitMessage(int exitValue) {
  Enqueue(Message{kNoWindow, kQuit, static_cast<uintptr_t>(static_cast<uint32_t>(exitValue)), 0, 0});
}

void Wake() {
  if (g) g->backend->Wake();
}

// ---- Timers ------------------------------------------------------------------------

bool SetTimer(WindowId id, uint32_t timer, uint32_t periodMs) {
  if (!IsWindow(id) || periodMs == 0) return false;
  g->timers.insert({id, timer});
  g->backend->StartTimer(id, timer, periodMs);
  return true;
}

bool KillTimer(WindowId id, uint32_t timer) {
  if (!g || !g->timers.erase({id, timer})) return false;
  g->backend->StopTimer(id, timer);
  if (g->queuedTimers.erase({id, timer}))
    DropQueued([&](const Message& m) { return m.window == id && m.kind == kTimer && m.wParam == timer; });
  return true;
}

// ---- Capture and cursors -------------------------------------------------------------

WindowId SetCapture(WindowId id) {
  if (!IsWindow(id)) return kNoWindow;
  WindowId prev = g->capture;
  if (prev == id) return prev;
  g->capture = id;
  g->backend->Grab(id);
  if (prev) PostMessage(prev, kCaptureLost);
  return prev;
}

void ReleaseCapture() {
  if (!g || !g->capture) return;
  WindowId old = g->capture;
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

Point CursorPosition() { return g ? g->backend->Pointer() : Point{}; }

// ---- Present ------------------------------------------------------------------------------

std::timed_mutex& ScreenLock() { return screenLock; }

bool Present(WindowId id, const Raster& back, const Rect* rect) {
  auto rec = Find(id);
  if (!rec || rec->destroying || back.bitsPerPixel != 24 || !back.bits) return false;
  Rect area = Intersect(ClientRect(*rec), Rect{0, 0, back.width, back.height});
  if (rect) area = Intersect(area, *rect);
  if (area.empty()) return false;
  std::unique_lock<std::timed_mutex> l(screenLock, std::defer_lock);
  if (!l.try_lock_for(kScreenLockWait)) return false;
  g->backend->PresentRect(id, back, area);
  return true;
}

bool CaptureScreen(Raster* out) {
  if (!g || !out || out->bitsPerPixel != 24) return false;
  return g->backend->CaptureScreen(out);
}

// ---- Services ---------------------------------------------------------------------------------

uint64_t TickCount() { return g ? g->backend->Now() : 0; }
std::string SystemTempFolder() { return base::TempFolder(); }
bool OpenUri(const std::string& uri) { return g && !uri.empty() && g->backend->OpenUri(uri); }

// ---- Input from backends ----------------------------------------------------------------------

void SetDoubleClickLimits(uint32_t timeMs, int distance) {
  if (!g) return;
  g->dblTime = timeMs;
  g->dblDistance = distance;
}

void DeliverMouse(WindowId window, uint32_t kind, Point client, uint32_t flags) {
  if (!IsWindow(window)) return;
  Point screen = ClientToScreen(window, client);
  WindowId target = g->capture && IsWindow(g->capture) ? g->capture : window;
  Point p = target == window ? client : ScreenToClient(target, screen);
  if (kind == kLButtonDown) {
    auto rec = Find(target);
    uint64_t now = g->backend->Now();
    bool dbl = rec->cls.doubleClicks && !g->lastDownWasDouble && g->lastDownWindow == target &&
               now - g->lastDownTick <= g->dblTime &&
               std::abs(screen.x - g->lastDownScreen.x) <= g->dblDistance &&
               std::abs(screen.y - g->lastDownScreen.y) <= g->dblDistance;
    g->lastDownWindow = target;
    g->lastDownTick = now;
    g->lastDownScreen = screen;
    g->lastDownWasDouble = dbl;
    if (dbl) kind = kLButtonDblClk;
  } else if (kind == kRButtonDown) {
    g->lastDownWindow = kNoWindow;
  }
  Enqueue(Message{target, kind, flags, PackPoint(p.x, p.y), 0});
}

void DeliverKey(WindowId window, uint32_t kind, uint32_t key, uint32_t flags) {
  if (IsWindow(window)) Enqueue(Message{window, kind, key, static_cast<intptr_t>(flags), 0});
}

void DeliverText(WindowId window, const std::string& utf8) {
  if (!IsWindow(window)) return;
  size_t i = 0;
  while (i < utf8.size()) {
    uint8_t c = static_cast<uint8_t>(utf8[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > utf8.size()) break;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    Enqueue(Message{window, kChar, cp, PackUtf8(utf8.substr(i, n)), 0});
    i += n;
  }
}

void DeliverClose(WindowId window) {
  if (IsWindow(window)) Enqueue(Message{window, kClose, 0, 0, 0});
}

void DeliverResized(WindowId window, Size client) {
  auto rec = Find(window);
  if (!rec || rec->destroying || client == rec->client) return;
  rec->client = client;
  rec->invalid = Rect{};
  Enqueue(Message{window, kSize, static_cast<uintptr_t>(PackPoint(client.width, client.height)), 0, 0});
  InvalidateRect(window, nullptr);
}

void DeliverExpose(WindowId window, const Rect& rect) {
  if (IsWindow(window)) InvalidateRect(window, &rect);
}

void DeliverTimer(WindowId window, uint32_t timer) {
  if (!g || !g->timers.count({window, timer}) || g->queuedTimers.count({window, timer})) return;
  if (Enqueue(Message{window, kTimer, timer, 0, 0})) g->queuedTimers.insert({window, timer});
}

void DeliverCaptureBroken() {
  if (!g || !g->capture) return;
  WindowId old = g->capture;
  g->capture = kNoWindow;
  PostMessage(old, kCaptureLost);
}

}  // namespace platform
