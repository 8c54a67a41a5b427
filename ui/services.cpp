/*
 * Holds the set of services the toolkit calls and hands out a working object for each. An accessor
 * returns the installed service, or a static default where the pointer is null, so callers need no
 * null checks. The nested modal loop is stored separately as a function.
 */
#include "ui/services.h"

#include <chrono>

namespace ui {
namespace {

CommandRouter silentRouter;
Compositor silentCompositor;
MouseCapture silentCapture;
PointerService silentPointer;
TimerService silentTimers;
SoundService silentSound;
UiSettings defaultSettings;
Clock steadyClock;

Services installed;
ModalLoop modalLoop;

template <typename T>
T& Or(T* given, T& fallback) {
  return given ? *given : fallback;
}

}  // namespace

// Only the pointers are copied, so the services must live until others are installed.
void InstallServices(const Services& services) { installed = services; }
CommandRouter& Router() { return Or(installed.router, silentRouter); }
Compositor& Screen() { return Or(installed.compositor, silentCompositor); }
void RecomposeVisible(const base::Rect& r) {
  const base::Rect shown = r.Intersect(Screen().ScreenRect());
  if (!shown.empty()) Screen().Recompose(shown);
}
MouseCapture& SystemCapture() { return Or(installed.capture, silentCapture); }
PointerService& Pointer() { return Or(installed.pointer, silentPointer); }
TimerService& Timers() { return Or(installed.timers, silentTimers); }
SoundService& Sound() { return Or(installed.sound, silentSound); }
UiSettings& Settings() { return Or(installed.settings, defaultSettings); }
uint64_t NowMs() { return Or(installed.clock, steadyClock).NowMs(); }

void SetModalLoop(ModalLoop loop) { modalLoop = std::move(loop); }
bool HasModalLoop() { return static_cast<bool>(modalLoop); }
bool RunModalLoop(const std::function<bool()>& keepRunning) {
  // Without a loop the result is false, the same answer as when the program is quitting.
  return modalLoop ? modalLoop(keepRunning) : false;
}

uint64_t Clock::NowMs() {
  using namespace std::chrono;
  // The steady clock's starting point is arbitrary, so only differences between readings mean
  // anything.
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace ui
