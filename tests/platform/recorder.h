// A window class that records every message it receives, for the platform tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platformtest {

struct Recorder {
  std::vector<platform::Message> seen;
  // Called for each message after recording; its result is the procedure's.
  std::function<intptr_t(const platform::Message&)> react;

  platform::WindowClass Class(const std::string& name, bool doubleClicks = false) {
    platform::WindowClass c;
    c.name = name;
    c.doubleClicks = doubleClicks;
    c.proc = [this](const platform::Message& m) -> intptr_t {
      seen.push_back(m);
      if (react) return react(m);
      return platform::DefaultWindowProc(m);
    };
    return c;
  }
  std::vector<uint32_t> Kinds() const {
    std::vector<uint32_t> k;
    for (auto& m : seen) k.push_back(m.kind);
    return k;
  }
  std::vector<platform::Message> OfKind(uint32_t kind) const {
    std::vector<platform::Message> out;
    for (auto& m : seen)
      if (m.kind == kind) out.push_back(m);
    return out;
  }
};

// Dispatches everything queued (paints included) without waiting.
inline int Drain() {
  int n = 0;
  platform::Message m;
  while (platform::PeekMessage(&m)) {
    platform::DispatchMessage(m);
    ++n;
  }
  return n;
}

}  // namespace platformtest
