// Input from the backends: capture routing, double clicks, text as
// characters, size changes, paints and timer messages.
#include "platform/platform.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core.h"

namespace platform {

using namespace core;

// ---- Input from backends ----------------------------------------------------------------------

void SetDoubleClickLimits(uint32_t timeMs, int distance) {
  if (!g) return;
  g->dblTime = timeMs;
  g->dblDistance = distance;
}

void DeliverMouse(WindowId window, uint32_t kind, base::Point client, uint32_t flags) {
  if (!IsWindow(window)) return;
  // The screen point is worked out from the window that was hit, before capture changes the
  // target. A captured press can then lie outside the target: screen 110,60 is -190,10 for a
  // client area starting at 300,50, and PackPoint keeps the sign.
  base::Point screen = ClientToScreen(window, client);
  WindowId target = g->capture && IsWindow(g->capture) ? g->capture : window;
  base::Point p = target == window ? client : ScreenToClient(target, screen);
  if (kind == kLButtonDown) {
    auto rec = Find(target);
    uint64_t now = g->backend->Now();
    // Time and distance limits are inclusive. A press after a double click never counts as another
    // double, so three quick presses give down, double, down.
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
    // A right press between two left presses breaks the double click.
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
    // The first byte gives the length, and each later byte adds six bits: C3 A9 has length 2 and
    // gives 3 << 6 | 0x29 = 0xE9. The input is expected to be valid UTF-8; a sequence cut off at
    // the end is dropped.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > utf8.size()) break;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    Enqueue(Message{window, kChar, cp, PackUtf8(utf8.substr(i, n)), 0});
    i += n;
  }
}

namespace {
std::mutex droppedLock;
std::vector<std::string> dropped;
}  // namespace

void DeliverDroppedFiles(WindowId window, const std::vector<std::string>& paths) {
  if (!IsWindow(window) || paths.empty()) return;
  {
    // Inside this block g is the lock, not the core state. The paths are stored before the message
    // is queued so its receiver finds them, and a new drop replaces a list not yet taken.
    std::lock_guard<std::mutex> g(droppedLock);
    dropped = paths;
  }
  Enqueue(Message{window, kFilesDropped, 0, 0, 0});
}

std::vector<std::string> TakeDroppedFiles() {
  std::lock_guard<std::mutex> g(droppedLock);
  // Moving out empties the shared list, so a second call returns nothing until the next drop.
  return std::move(dropped);
}

void DeliverClose(WindowId window) {
  if (IsWindow(window)) Enqueue(Message{window, kClose, 0, 0, 0});
}

void DeliverResized(WindowId window, base::Size client) {
  auto rec = Find(window);
  if (!rec || rec->destroying || client == rec->client) return;
  rec->client = client;
  // The pending paint area belongs to the old size, so it is cleared before the repaint is
  // requested.
  rec->invalid = base::Rect{};
  Enqueue(Message{window, kSize, static_cast<uintptr_t>(PackPoint(client.width, client.height)), 0, 0});
  InvalidateRect(window, nullptr);
}

void DeliverExpose(WindowId window, const base::Rect& rect) {
  if (IsWindow(window)) InvalidateRect(window, &rect);
}

void DeliverTimer(WindowId window, uint32_t timer) {
  // One tick per timer may be queued at a time: if a clock jump fires a timer twice while the
  // first tick is still marked, the second is dropped. Ticks of stopped timers are dropped too.
  if (!g || !g->timers.count({window, timer}) || g->queuedTimers.count({window, timer})) return;
  // Marked only when queuing succeeded; otherwise the mark would block later ticks with no message
  // to show for it.
  if (Enqueue(Message{window, kTimer, timer, 0, 0})) g->queuedTimers.insert({window, timer});
}

void DeliverCaptureBroken() {
  if (!g || !g->capture) return;
  WindowId old = g->capture;
  // Cleared before posting, so the old owner no longer holds the capture when it handles the
  // message.
  g->capture = kNoWindow;
  PostMessage(old, kCaptureLost);
}

}  // namespace platform
