// Internal state of the platform layer shared by its common units: the window
// table, the message queue with its sent-message acknowledgements, timers'
// bookkeeping and capture. Not for use outside platform/.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace platform::core {

struct Ack {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool ok = false;
  intptr_t result = 0;
};

struct Entry {
  Message msg;
  std::shared_ptr<Ack> ack;
};

struct WindowRecord {
  WindowClass cls;
  std::string title;
  base::Size client;
  bool fullScreen = false;
  base::Rect normal;
  CursorSpec cursor;
  base::Rect invalid;  // empty: nothing to paint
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
  base::Point lastDownScreen;
  bool lastDownWasDouble = false;
};

extern State* g;  // null while no backend is installed
extern ScreenMutex screenLock;

// Marks a sender's wait as over.
void Finish(const std::shared_ptr<Ack>& ack, bool ok, intptr_t result);
std::shared_ptr<WindowRecord> Find(WindowId id);
// Queues a message (any thread); false when its window does not exist.
bool Enqueue(Message msg, std::shared_ptr<Ack> ack = nullptr, bool front = false);
bool OnMainThread();
// Releases the sender of a fetched message, if it still waits.
void AckFetched(uint64_t token, bool ok, intptr_t result);
base::Rect ClientRect(const WindowRecord& r);
// Brings the recorded client size up to date; a change sends kSize and
// invalidates the whole client.
void NoteGeometry(WindowId id, bool repaint);
// Next message into *out: 1 a message, 0 quit, 2 stopped because keepRunning
// turned false, 3 nothing ready (wait false).
int Next(Message* out, bool wait, const std::function<bool()>* keepRunning);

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

}  // namespace platform::core
