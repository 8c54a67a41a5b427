// The shell's process-wide state: the main window and its compositor, the
// command router, the desk background, the sound effects, the cursor, the
// window state, and the toolkit services installed over them.
#pragma once

#include <memory>
#include <string>

#include "canvas/main_screen.h"
#include "picture/framing_session.h"
#include "platform/message.h"
#include "platform/types.h"
#include "shell/compositor.h"
#include "shell/framing_hookup.h"
#include "shell/sound.h"
#include "ui/command_chain.h"
#include "ui/command_ids.h"
#include "wall/desk_background.h"
#include "wall/desk_options.h"

namespace shell {

constexpr const char* kMainWindowClass = "20060128WClass";
constexpr const char* kSplashWindowClass = "AVIWClass";
constexpr int kDefaultWindowWidth = 700;
constexpr int kDefaultWindowHeight = 640;

enum Tool : int {
  kToolNone = 0,
  kToolPhotoMove = ui::kCommandPhotoMoveTool,
  kToolPointer = ui::kCommandPointerTool
};

struct ShellContext {
  ShellContext();
  ~ShellContext();

  picture::FramingSession framing;  // the program's: the framing panel, the window's size
  wall::DeskBackground desk;
  wall::DeskOptions deskOptions;  // the options panel's desk choices
  ScreenCompositor compositor{&desk, &framing};
  ui::CommandChain& router = ui::Commands();  // the program's one chain
  std::unique_ptr<SoundEffects> sound;

  platform::WindowId mainWindow = platform::kNoWindow;
  std::string startFile;
  bool composited = false;  // dialogs paint their own background only when false
  bool winmax = false;
  base::Rect normalRect;
  base::Rect windowRect;  // the main window's rectangle, kept for shutdown
  uint64_t lastMouseMove = 0;
  base::Point lastMouse;
  int tool = kToolNone;
  int cursorId = ui::kNormalPointer;
  int previousCursorId = ui::kNormalPointer;
  FramingMainScreen mainScreen;  // until the editing screen takes the slot
};

// The one context (created on first use, reset by ResetShell).
ShellContext& Shell();
// Drops the context and everything it holds (tests start afresh).
void ResetShell();
// Installs the toolkit services over the context (router, compositor,
// capture, pointer, timers, sound, settings), the message box, the dialog
// host and the toolbar screen in their slots, and the trace of commands and
// message boxes.
void InstallShellServices();

// Switches the window's cursor when id differs from the current one;
// returns the previous id. ForceCursorId switches unconditionally.
int SetCursorId(int id);
int ForceCursorId(int id);

// Remembers the main window's rectangle, then destroys it.
void DestroyMainWindow();

// The default rectangle: 700 x 640 (shrunk to the screen), centred.
base::Rect DefaultWindowRect(base::Size screen);

}  // namespace shell
