/*
 * Carries messages from any thread to the main thread's loop. Enqueue adds an entry under the lock
 * and wakes the backend; Next takes entries out, and makes up paint messages from invalid areas
 * once the queue is empty. A sent message carries an Ack, which Next files under its token until
 * AckFetched reports the outcome through Finish.
 */
#include "platform/core.h"

namespace platform::core {

State* g = nullptr;
ScreenMutex screenLock;

void Finish(const std::shared_ptr<Ack>& ack, bool ok, intptr_t result) {
  std::lock_guard<std::mutex> l(ack->m);
  // The first outcome stands; a later call changes nothing.
  if (ack->done) return;
  ack->done = true;
  ack->ok = ok;
  ack->result = result;
  ack->cv.notify_all();
}

std::shared_ptr<WindowRecord> Find(WindowId id) {
  if (!g) return nullptr;
  auto it = g->windows.find(id);
  return it == g->windows.end() ? nullptr : it->second;
}

bool Enqueue(Message msg, std::shared_ptr<Ack> ack, bool front) {
  if (!g) return false;
  {
    std::lock_guard<std::mutex> l(g->lock);
    // The quit message belongs to no window, so it alone skips the check for a live one.
    if (msg.kind != kQuit && !g->live.count(msg.window)) return false;
    // Tokens start at 1, which leaves 0 to mean that no sender is waiting.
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

void AckFetched(uint64_t token, bool ok, intptr_t result) {
  if (!token) return;
  auto it = g->fetchedAcks.find(token);
  if (it == g->fetchedAcks.end()) return;
  Finish(it->second, ok, result);
  g->fetchedAcks.erase(it);
}

base::Rect ClientRect(const WindowRecord& r) { return base::Rect{0, 0, r.client.width, r.client.height}; }

void NoteGeometry(WindowId id, bool repaint) {
  auto rec = Find(id);
  if (!rec) return;
  base::Rect b = g->backend->Bounds(id);
  base::Size s{b.width(), b.height()};
  if (!(s == rec->client)) {
    // Recorded before kSize is sent, so its handler already sees the new size.
    rec->client = s;
    rec->invalid = base::Rect{};  // the old size's area means nothing now
    SendMessage(id, kSize, static_cast<uintptr_t>(PackPoint(s.width, s.height)), 0);
    repaint = true;
  }
  if (repaint) InvalidateRect(id, nullptr);
}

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
      // From here on the same timer may be queued again.
      if (e.msg.kind == kTimer) g->queuedTimers.erase({e.msg.window, static_cast<uint32_t>(e.msg.wParam)});
      if (e.ack) g->fetchedAcks[e.msg.sendToken] = e.ack;
      *out = e.msg;
      return e.msg.kind == kQuit ? 0 : 1;
    }
    for (auto& [id, rec] : g->windows) {
      if (rec->invalid.empty()) continue;
      base::Rect r = rec->invalid;
      // Cleared before the paint is handled, so anything invalidated meanwhile leads to another
      // paint.
      rec->invalid = base::Rect{};
      *out = Message{id, kPaint, static_cast<uintptr_t>(PackPoint(r.left, r.top)), PackPoint(r.right, r.bottom)};
      return 1;
    }
    // Asked only when no message or paint is pending, so pending work goes out first.
    if (keepRunning && !(*keepRunning)()) return 2;
    if (!wait) return 3;
    g->backend->WaitForEvents();
  }
}

}  // namespace platform::core
