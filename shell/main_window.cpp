/*
 * Turns window messages into calls on the modes, the command router, the compositor and the
 * running Program. HandleMessage first records the pointer position, then offers the message to
 * the modes above the main screen, and only then handles it by kind. Creation, deferred start and
 * destruction are handed to the Program as whole sequences. MainWindowProc wraps this in a handler
 * that turns resource failures into a warning.
 */
#include "shell/main_window.h"

#include <new>
#include <system_error>

#include "base/strings.h"

#include "picture/compose.h"
#include "picture/rebuild_worker.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "ui/hint.h"
#include "ui/message_box.h"
#include "ui/progress.h"
#include "ui/screen_mode.h"

namespace shell {

namespace {

using platform::Message;

constexpr uint32_t kIgnoredMessage = 953;

struct PlatformReply : ui::MessageReply {
  void Reply() override { platform::ReplyMessage(0); }
};

// The main screen's share: keys, characters, the mouse, what nobody takes.
bool MainScreen(const Message& m) {
  ui::ScreenMode* main = ui::ActiveMode(ui::ModeSlot::kMainScreen);
  return main && main->OnMessage(m);
}

void OnTimer(const Message& m) {
  ShellContext& s = Shell();
  const int id = static_cast<int>(m.wParam);
  // The last mouse move goes along with the current tick count, so the sound code can tell how
  // long the pointer has rested.
  if (id == kSoundTimer && s.sound) s.sound->OnTimer(platform::TickCount(), s.lastMouseMove);
  if (id == ui::kHintTimer) ui::HintTimerTick();
  // The main screen's objects are offered the timer even when its id matched one of the tests
  // above.
  if (ui::ScreenMode* main = ui::ActiveMode(ui::ModeSlot::kMainScreen))
    main->objects().OfferTimer(s.compositor.MainWindow(), id, static_cast<uint32_t>(m.lParam));
}

void OnSize(const Message& m) {
  ShellContext& s = Shell();
  // Width is in the low 16 bits and height in the next 16: 0x03000400 means 1024 by 768.
  const int w = static_cast<int>(m.wParam & 0xFFFF), h = static_cast<int>((m.wParam >> 16) & 0xFFFF);
  // A size with a zero side keeps the previous buffer and layout.
  if (w <= 0 || h <= 0) return;
  // The buffer is resized before the modes are laid out, because their layout reads the client
  // size from the compositor. The refresh comes last, so it paints the new positions.
  s.compositor.SetClientSize(w, h);
  s.windowRect = platform::WindowRect(m.window);
  ui::RelayoutModes();
  s.compositor.RefreshRect();
}

void OnPaint(const Message& m) {
  // The left and top edges are packed in wParam, right and bottom in lParam. Painting only copies
  // the finished buffer; an empty rectangle asks for the whole client area.
  base::Rect r{static_cast<int>(m.wParam & 0xFFFF), static_cast<int>((m.wParam >> 16) & 0xFFFF),
             static_cast<int>(m.lParam & 0xFFFF), static_cast<int>((m.lParam >> 16) & 0xFFFF)};
  Shell().compositor.Present(r.empty() ? nullptr : &r);
}

}  // namespace

// A background rebuild finished: its result goes into the current picture,
// whose canvas is recomposed where it changed.
void FinishRebuild(const Message& m) {
  picture::Picture* p = picture::CurrentPicture();
  if (!p) return;
  // The area to recompose joins what the worker reports on completion with the rectangle packed in
  // the message.
  base::Rect r = Shell().framing.Rebuilds().Complete(p).Union(
      picture::UnpackRect(static_cast<uint32_t>(m.wParam), static_cast<uint32_t>(m.lParam)));
  picture::ComposeCanvas(p, &r);
  picture::PictureEvents().RefreshCanvas(*p, r);
}

bool OfferToModes(const Message& m) {
  // The numeric order of the slots is the input priority, lowest first. The loop stops short of
  // the main screen, which gets its share from HandleMessage.
  for (int slot = 0; slot < static_cast<int>(ui::ModeSlot::kMainScreen); ++slot) {
    ui::ScreenMode* mode = ui::ActiveMode(static_cast<ui::ModeSlot>(slot));
    if (mode && mode->OnMessage(m)) return true;
  }
  return false;
}

namespace {

constexpr int kStringWarning = 2;
constexpr int kStringOutOfMemory = 2900;

// An operation that ran out of memory or could not start its threads ends
// with a warning; the program keeps running.
void ReportFailedOperation() {
  ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(kStringOutOfMemory), ui::kBoxOk);
}

intptr_t HandleMessage(const Message& m) {
  ShellContext& s = Shell();
  if (m.kind == platform::kMouseMove) {
    // Moves over a minimised window are dropped before they can change the stored pointer position
    // or the idle time.
    if (platform::WindowShowMode(m.window) == platform::ShowMode::Minimised) return 0;
    s.lastMouseMove = platform::TickCount();
    s.lastMouse = platform::UnpackPoint(m.lParam);
    s.compositor.SetLastPointer(s.lastMouse);
  }
  // Creation and destruction bypass the modes, so no mode can swallow the set-up or the shutdown.
  if (m.kind != platform::kCreate && m.kind != platform::kDestroy && OfferToModes(m)) return 0;
  Program* program = ActiveProgram();
  switch (m.kind) {
    case platform::kCreate:
      // The window id is stored before the creation steps run, since several of them read it from
      // the shell context.
      s.mainWindow = m.window;
      s.compositor.SetWindow(m.window);
      s.windowRect = platform::WindowRect(m.window);
      if (program) RunCreation(*program);
      return 0;
    case platform::kDestroy:
      if (program)
        RunShutdown(*program);
      else
        platform::PostQuitMessage(0);
      // The id is cleared only after shutdown, whose steps may still need the window.
      s.mainWindow = platform::kNoWindow;
      s.compositor.SetWindow(platform::kNoWindow);
      return 0;
    case platform::kSize: OnSize(m); return 0;
    case platform::kPaint: OnPaint(m); return 0;
    // Closing is routed as the exit command; the window is not destroyed here.
    case platform::kClose: s.router.Dispatch(ui::kCommandExit, 0); return 0;
    case platform::kKeyDown:
      if (m.wParam == platform::kKeyF1) {
        s.router.Dispatch(ui::kCommandHelp, 0);
        return 0;
      }
      MainScreen(m);
      return 0;
    case platform::kKeyUp:
    case platform::kChar: MainScreen(m); return 0;
    case platform::kCommand:
      s.router.Dispatch(static_cast<uint32_t>(m.wParam), static_cast<int32_t>(m.lParam));
      return 0;
    case platform::kTimer: OnTimer(m); return 0;
    case platform::kLButtonDown:
      ui::HideHint();
      MainScreen(m);
      return 0;
    case platform::kMouseMove:
    case platform::kLButtonUp:
    case platform::kLButtonDblClk:
    case platform::kRButtonDown:
    case platform::kRButtonUp: MainScreen(m); return 0;
    case platform::kDeferredStart:
      // An lParam of 1 is the failure mark set by PostDeferredStart.
      if (program) RunDeferredStart(*program, m.lParam == 1);
      return 0;
    case platform::kAcquiredImage: MainScreen(m); return 0;
    case platform::kAcquisitionEnded: SetCursorId(ui::kNormalPointer); return 0;
    case platform::kCaptureLost:
      // Lost for good (not a release followed by a new capture): the owner
      // ends its drag.
      if (platform::GetCapture() == platform::kNoWindow) ui::CaptureService::Instance().Lose();
      return 0;
    case platform::kCodecProgress: {
      // The reply object lives on this stack frame, so it must not be kept beyond the call.
      PlatformReply reply;
      ui::Progress().OnProgressMessage(static_cast<uint32_t>(m.wParam), &reply);
      return 0;
    }
    case platform::kRebuildFinished:
      // The reply goes out before the result is merged, so it does not wait for the canvas to be
      // composed.
      platform::ReplyMessage(0);
      if (!MainScreen(m)) FinishRebuild(m);
      return 0;
    case kIgnoredMessage: return 0;
    default:
      if (MainScreen(m)) return 0;
      return platform::DefaultWindowProc(m);
  }
}

}  // namespace

// Every user operation starts from a message here.
intptr_t MainWindowProc(const Message& m) {
  // Only these two exception types are absorbed; the message then ends with 0 as if handled. Other
  // exceptions pass through to the caller.
  try {
    return HandleMessage(m);
  } catch (const std::bad_alloc&) {
    ReportFailedOperation();
  } catch (const std::system_error&) {
    ReportFailedOperation();
  }
  return 0;
}

}  // namespace shell
