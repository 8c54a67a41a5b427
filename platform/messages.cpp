// Posting, sending with acknowledgement, fetching and dispatching messages,
// and the main and nested loops.
#include "platform/platform.h"

#include "platform/core.h"

namespace platform {

using namespace core;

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

}  // namespace platform
