/*
 * Simulates a desktop in memory, where each window is a map entry with a rectangle, a stacking
 * number and a raster of presented pixels. Injected mouse, key and close calls go on to the
 * platform layer's Deliver functions, and PresentRect copies drawn pixels back for inspection.
 * Time is a counter that moves only in FireNextTimer and AdvanceClock, so due times are simulated
 * milliseconds. Queries about an unknown window return a default value. The wake flag and the
 * clock each have a mutex; windows, timers and focus have none.
 */
#include "platform/headless/headless.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "platform/platform.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend(base::Size screen) : screen_(screen) {}

HeadlessBackend* Install(base::Size screen) {
  auto backend = std::make_unique<HeadlessBackend>(screen);
  // Taken before the move below, which hands the object over and leaves the unique_ptr null.
  HeadlessBackend* raw = backend.get();
  return platform::Install(std::move(backend)) ? raw : nullptr;
}

// ---- Windows ------------------------------------------------------------------

void HeadlessBackend::Resize(Win& w, const base::Rect& rect) {
  w.rect = rect;
  // A plain move stops here and keeps the raster with its pixels.
  if (w.shown && w.shown->width == rect.width() && w.shown->height == rect.height()) return;
  imaging::RasterPtr fresh(imaging::RasterSizeAllowed(rect.width(), rect.height())
                               ? imaging::NewRGBPic(rect.width(), rect.height())
                               : nullptr);
  if (fresh && w.shown) {
    // Only the overlap at the top left is carried over: going from 200x100 to 150x120 copies 100
    // rows of 150 pixels, 3 bytes each.
    int cw = std::min(fresh->width, w.shown->width), ch = std::min(fresh->height, w.shown->height);
    for (int y = 0; y < ch; ++y) std::memcpy(fresh->row(y), w.shown->row(y), static_cast<size_t>(cw) * 3);
  }
  // A size the raster limits refuse leaves shown null, which CreateNative treats as failure and
  // PresentRect skips.
  w.shown = std::move(fresh);
}

bool HeadlessBackend::CreateNative(WindowId id, const WindowClass& cls, const std::string& title,
                                   const base::Rect& rect) {
  // Checked before the map is touched, so a refused size leaves no entry behind.
  if (!imaging::RasterSizeAllowed(rect.width(), rect.height())) return false;
  Win& w = windows_[id];
  w.title = title;
  w.keepAbove = cls.keepAbove;
  w.order = ++stackSerial_;
  Resize(w, rect);
  if (!w.shown) {
    windows_.erase(id);
    return false;
  }
  return true;
}

void HeadlessBackend::DestroyNative(WindowId id) {
  windows_.erase(id);
  // Focus and grab must not keep the id of a window that is gone.
  if (focus_ == id) focus_ = kNoWindow;
  if (grabbed_ == id) grabbed_ = kNoWindow;
  // Timer keys start with the window id, so this drops the window's timers; erase returns the next
  // valid iterator.
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->first.first == id ? timers_.erase(it) : std::next(it);
}

void HeadlessBackend::Show(WindowId id, ShowMode mode) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  Win& w = it->second;
  if (mode == ShowMode::Maximised) Resize(w, base::Rect{0, 0, screen_.width, screen_.height});
  w.mode = mode;
  // Hiding or minimising changes neither the stacking nor the focus.
  if (mode == ShowMode::Normal || mode == ShowMode::Maximised) {
    w.order = ++stackSerial_;
    focus_ = id;
  }
}

ShowMode HeadlessBackend::State(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? ShowMode::Hidden : it->second.mode;
}

void HeadlessBackend::Move(WindowId id, const base::Rect& rect) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  base::Size m = it->second.minimum;
  base::Rect r = rect;
  // The minimum size pushes out the right and bottom edges and leaves the top left corner alone.
  // With a minimum of 200x100, the rectangle 50,50 to 150,200 becomes 50,50 to 250,200.
  r.right = std::max(r.right, r.left + m.width);
  r.bottom = std::max(r.bottom, r.top + m.height);
  Resize(it->second, r);
}

base::Rect HeadlessBackend::Bounds(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? base::Rect{} : it->second.rect;
}

// Entering and leaving full screen are the same move here, so the caller must supply the rectangle
// for both; the minimum size still applies.
void HeadlessBackend::SetFullScreen(WindowId id, bool, const base::Rect& rect) { Move(id, rect); }

// No drag is simulated: this and BeginResizeDrag only record the zone for LastDragZone.
bool HeadlessBackend::BeginMoveDrag(WindowId id, base::Point) {
  if (!windows_.count(id)) return false;
  lastDragZone_ = 0;
  return true;
}

bool HeadlessBackend::BeginResizeDrag(WindowId id, int zone, base::Point) {
  if (!windows_.count(id)) return false;
  lastDragZone_ = zone;
  return true;
}

// Takes effect at the next Move; the present rectangle stays as it is.
bool HeadlessBackend::SetMinimumSize(WindowId id, base::Size s) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return false;
  it->second.minimum = s;
  return true;
}

// ---- Waiting and the clock ------------------------------------------------------

void HeadlessBackend::Wake() {
  std::lock_guard<std::mutex> l(wakeLock_);
  // Stays set until a wait consumes it, so a wake that comes before the wait is not lost; several
  // wakes merge into one.
  woken_ = true;
  wakeCv_.notify_all();
}

void HeadlessBackend::WaitForEvents() {
  std::unique_lock<std::mutex> l(wakeLock_);
  if (woken_) {
    woken_ = false;
    return;
  }
  if (autoAdvance_ && !timers_.empty()) {
    // Released before firing because Wake takes this same non-recursive mutex. The unlimited bound
    // lets the earliest timer qualify however far ahead it is, and one call fires one timer.
    l.unlock();
    FireNextTimer(UINT64_MAX);
    return;
  }
  // The predicate keeps a spurious wakeup from ending the wait early.
  if (wakeCv_.wait_for(l, std::chrono::milliseconds(stuckLimitMs_), [this] { return woken_; })) {
    woken_ = false;
    return;
  }
  l.unlock();
  ++stuckWaits_;
  PostQuitMessage(-1);
}

uint64_t HeadlessBackend::Now() {
  std::lock_guard<std::mutex> l(clockLock_);
  return now_;
}

void HeadlessBackend::StartTimer(WindowId id, uint32_t timer, uint32_t periodMs) {
  // Starting a timer that exists replaces it: the period begins again from now, and the new serial
  // puts it behind others due at the same time. The map has no lock, so timers must be started,
  // stopped and fired on one thread.
  timers_[{id, timer}] = Timer{periodMs, Now() + periodMs, ++timerSerial_};
}

void HeadlessBackend::StopTimer(WindowId id, uint32_t timer) { timers_.erase({id, timer}); }

// Fires the earliest timer due at or before limit; false when there is none.
bool HeadlessBackend::FireNextTimer(uint64_t limit) {
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due > limit) continue;
    if (best == timers_.end() || it->second.due < best->second.due ||
        (it->second.due == best->second.due && it->second.serial < best->second.serial))
      best = it;
  }
  if (best == timers_.end()) return false;
  {
    // Held only for the update, since Now() locks the same mutex and would deadlock if called
    // during the delivery below.
    std::lock_guard<std::mutex> l(clockLock_);
    now_ = std::max(now_, best->second.due);
  }
  // The next due time counts from the last one, not from the clock, so periods do not drift. A 100
  // ms timer started at 0 and advanced by 250 fires at 100 and 200, and is next due at 300.
  best->second.due += best->second.period;
  auto key = best->first;
  DeliverTimer(key.first, key.second);
  return true;
}

void HeadlessBackend::AdvanceClock(uint64_t ms) {
  uint64_t target = Now() + ms;
  while (FireNextTimer(target)) {
  }
  std::lock_guard<std::mutex> l(clockLock_);
  // The last timer left the clock at its own due time; this covers the remainder.
  now_ = target;
}

// ---- Input ----------------------------------------------------------------------

WindowId HeadlessBackend::WindowAt(base::Point p) const {
  WindowId best = kNoWindow;
  uint64_t bestOrder = 0;
  bool bestAbove = false;
  for (auto& [id, w] : windows_) {
    if (w.mode == ShowMode::Hidden || w.mode == ShowMode::Minimised || !w.rect.Contains(p)) continue;
    // Keep-above windows beat normal ones whatever their order, so one with order 2 wins over a
    // normal window with order 9. Order decides only between windows of the same sort.
    if (best == kNoWindow || (w.keepAbove && !bestAbove) ||
        (w.keepAbove == bestAbove && w.order > bestOrder)) {
      best = id;
      bestOrder = w.order;
      bestAbove = w.keepAbove;
    }
  }
  return best;
}

bool HeadlessBackend::Mouse(uint32_t kind, base::Point screen, uint32_t flags) {
  // The pointer moves even when no window receives the event.
  pointer_ = screen;
  WindowId w = WindowAt(screen);
  if (!w) w = GetCapture();
  if (!w) return false;
  base::Rect r = Bounds(w);
  // Made relative to the window's corner: screen 130,70 over a window at 100,50 arrives as 30,20.
  // DeliverMouse may still redirect it to the capture owner.
  DeliverMouse(w, kind, base::Point{screen.x - r.left, screen.y - r.top}, flags);
  return true;
}

bool HeadlessBackend::MouseAt(WindowId window, uint32_t kind, base::Point client, uint32_t flags) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return false;
  // The point goes through the normal hit test, so a window lying above the named one there
  // receives the event instead.
  return Mouse(kind, base::Point{client.x + it->second.rect.left, client.y + it->second.rect.top}, flags);
}

void HeadlessBackend::Key(uint32_t kind, uint32_t key, uint32_t flags) {
  DeliverKey(focus_, kind, key, flags);
  // These four key codes equal their control characters, so the cast is enough: Enter is 13 and
  // types character 13.
  if (kind == kKeyDown && (key == kKeyEnter || key == kKeyBackspace || key == kKeyEscape || key == kKeyTab))
    DeliverText(focus_, std::string(1, static_cast<char>(key)));
}
void HeadlessBackend::Text(const std::string& utf8) { DeliverText(focus_, utf8); }
void HeadlessBackend::RequestClose(WindowId window) { DeliverClose(window); }

// ---- Present and inspection ----------------------------------------------------------

void HeadlessBackend::PresentRect(WindowId id, const imaging::Raster& back,
                                  const base::Rect& rect) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !it->second.shown) return;
  Win& w = it->second;
  // Clipped to the shown raster. Both rasters use the same client coordinates, so back must cover
  // the clipped area with 3 bytes per pixel.
  base::Rect r = rect.Intersect(base::Rect{0, 0, w.shown->width, w.shown->height});
  for (int y = r.top; y < r.bottom; ++y)
    std::memcpy(w.shown->pixel(r.left, y), back.pixel(r.left, y), static_cast<size_t>(r.width()) * 3);
  ++w.presents;
  w.lastPresent = r;
}

const imaging::Raster* HeadlessBackend::Presented(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.shown.get();
}

uint32_t HeadlessBackend::PresentedColour(WindowId id, int x, int y) const {
  const imaging::Raster* r = Presented(id);
  if (!r || x < 0 || y < 0 || x >= r->width || y >= r->height) return 0;
  const uint8_t* p = r->pixel(x, y);
  // Pixels are stored blue, green, red, while the colour word has red in its low byte: bytes 0x10,
  // 0x20, 0x30 give 0x102030.
  return p[2] | (p[1] << 8) | (p[0] << 16);
}

int HeadlessBackend::PresentCount(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? 0 : it->second.presents;
}

base::Rect HeadlessBackend::LastPresent(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? base::Rect{} : it->second.lastPresent;
}

std::string HeadlessBackend::Title(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? std::string() : it->second.title;
}

bool HeadlessBackend::KeepsAbove(WindowId id) const {
  auto it = windows_.find(id);
  return it != windows_.end() && it->second.keepAbove;
}

base::Size HeadlessBackend::MinimumSize(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? base::Size{} : it->second.minimum;
}

bool HeadlessBackend::CaptureScreen(imaging::Raster* out) {
  // The reverse of PresentedColour's packing; the whole raster is filled with this one colour,
  // whatever the windows show.
  uint8_t b = (screenColour_ >> 16) & 0xFF, gr = (screenColour_ >> 8) & 0xFF, r = screenColour_ & 0xFF;
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x) {
      uint8_t* p = out->pixel(x, y);
      p[0] = b;
      p[1] = gr;
      p[2] = r;
    }
  return true;
}

bool HeadlessBackend::OpenUri(const std::string& uri) {
  uris_.push_back(uri);
  return true;
}

}  // namespace platform::headless
