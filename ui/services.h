// The toolkit's small windows onto the program around it. The shell installs
// real ones; by default each does nothing; tests install recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/geometry.h"

namespace ui {

// Opaque main-window handle handed through the mouse handlers.
using WindowHandle = void*;

// Receives the events of controls that have no parent (as a command arrives
// at the main window: the event word as wParam, the value as lParam).
class CommandRouter {
 public:
  virtual ~CommandRouter() = default;
  virtual int Route(WindowHandle /*window*/, uint32_t /*event*/, int32_t /*value*/) { return 0; }
};

// The screen compositor: the main window's client area, and rebuilding a
// rectangle of the back buffer from every layer and copying it to the window.
class Compositor {
 public:
  virtual ~Compositor() = default;
  virtual base::Rect ScreenRect() { return {}; }
  virtual void Recompose(const base::Rect& /*rect*/) {}
  // The last pointer position the main window saw (client coordinates).
  virtual base::Point LastPointer() { return {}; }
  virtual WindowHandle MainWindow() { return nullptr; }
};

// System-level mouse capture for the main window.
class MouseCapture {
 public:
  virtual ~MouseCapture() = default;
  virtual void Capture() {}
  virtual void Release() {}
};

// Pointer shapes by id (100 = the normal arrow).
class PointerService {
 public:
  virtual ~PointerService() = default;
  virtual void SetPointer(int /*id*/) {}
};

// Main-window timers; setting an id again replaces it.
class TimerService {
 public:
  virtual ~TimerService() = default;
  virtual void SetTimer(int /*id*/, int /*milliseconds*/) {}
  virtual void KillTimer(int /*id*/) {}
};

// Sound effects by id, panned towards a horizontal window position; the
// system's default beep.
class SoundService {
 public:
  virtual ~SoundService() = default;
  virtual void Play(int /*id*/, int /*windowX*/) {}
  virtual void Beep() {}
  // The one looping drag sound: started panned towards windowX, then stopped.
  virtual void StartLoop(int /*id*/, int /*windowX*/) {}
  virtual void StopLoop() {}
};

// Milliseconds of a steady clock (double clicks, slide steps).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs();

// Runs the platform's nested loop while keepRunning() holds; false when the
// program is quitting. The shell installs it; without one nothing runs.
using ModalLoop = std::function<bool(const std::function<bool()>& keepRunning)>;
void SetModalLoop(ModalLoop loop);
bool HasModalLoop();
bool RunModalLoop(const std::function<bool()>& keepRunning);
};

// The settings switches the toolkit reads.
class UiSettings {
 public:
  virtual ~UiSettings() = default;
  virtual bool SoundOn() { return true; }    // "SOUND ON"
  virtual bool HintOn() { return true; }     // "HINT ON"
  // Smooth text ("NICETEXT ON"): off until the settings switch turns it on.
  virtual bool FontSmoothing() { return false; }
};

struct Services {
  CommandRouter* router = nullptr;
  Compositor* compositor = nullptr;
  MouseCapture* capture = nullptr;
  PointerService* pointer = nullptr;
  TimerService* timers = nullptr;
  SoundService* sound = nullptr;
  UiSettings* settings = nullptr;
  Clock* clock = nullptr;
};

// Installs the services; a null member restores that silent default.
void InstallServices(const Services& services);
CommandRouter& Router();
// Has the compositor rebuild and present the part of r on the screen.
void RecomposeVisible(const base::Rect& r);
Compositor& Screen();
MouseCapture& SystemCapture();
PointerService& Pointer();
TimerService& Timers();
SoundService& Sound();
UiSettings& Settings();
uint64_t NowMs();

// Runs the platform's nested loop while keepRunning() holds; false when the
// program is quitting. The shell installs it; without one nothing runs.
using ModalLoop = std::function<bool(const std::function<bool()>& keepRunning)>;
void SetModalLoop(ModalLoop loop);
bool HasModalLoop();
bool RunModalLoop(const std::function<bool()>& keepRunning);

// Pointer ids of the main window's cursor table.
constexpr int kNormalPointer = 100;
constexpr int kBusyPointer = 101;
constexpr int kMovePointer = 102;
constexpr int kUpPointer = 103;
constexpr int kDownPointer = 104;
constexpr int kLeftPointer = 105;
constexpr int kRightPointer = 106;
constexpr int kPhotoMovePointer = 129;
// Sound effects: a button's click, a click that nothing took.
constexpr int kClickSound = 100;
constexpr int kUnhandledClickSound = 105;
constexpr int kHintTimer = 12;
constexpr int kHintDelayMs = 800;

}  // namespace ui
