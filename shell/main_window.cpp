#include "shell/main_window.h"

#include "picture/compose.h"
#include "picture/rebuild_worker.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "ui/hint.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "ui/progress.h"

namespace shell {

namespace {

using platform::Message;

constexpr uint32_t kIgnoredMessage = 953;

struct PlatformReply : ui::MessageReply {
  void Reply() override { platform::ReplyMessage(0); }
};

bool Hook(const MessageHook& hook, const Message& m) { return hook && hook(m); }

// Mouse messages of the main screen: its controls (topmost first), then the
// canvas input chain.
void MainScreenMouse(const Message& m, ui::PointerKind kind) {
  ShellContext& s = Shell();
  const ui::PointerEvent e =
      ui::DecodePointer(kind, s.compositor.MainWindow(), static_cast<uint32_t>(m.wParam),
                        static_cast<uint32_t>(m.lParam));
  auto& controls = s.compositor.controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    ui::Control* c = *it;
    if (c && c->enabled && c->visible && c->OnPointer(e)) return;
  }
  Hook(CurrentExtensions().canvasInput, m);
}

void OnTimer(const Message& m) {
  ShellContext& s = Shell();
  const int id = static_cast<int>(m.wParam);
  if (id == kSoundTimer && s.sound) s.sound->OnTimer(platform::TickCount(), s.lastMouseMove);
  if (id == ui::kHintTimer) ui::HintTimerTick();
  ui::WindowHandle window = s.compositor.MainWindow();
  for (ui::Control* c : s.compositor.controls())
    if (c) c->OnTimer(window, id, static_cast<uint32_t>(m.lParam));
}

void OnSize(const Message& m) {
  ShellContext& s = Shell();
  const int w = static_cast<int>(m.wParam & 0xFFFF), h = static_cast<int>((m.wParam >> 16) & 0xFFFF);
  if (w <= 0 || h <= 0) return;
  s.compositor.SetClientSize(w, h);
  s.windowRect = platform::WindowRect(m.window);
  if (s.caption) s.caption->SetCaptionRect(CaptionRect(w));
  if (CurrentExtensions().relayout) CurrentExtensions().relayout();
  s.compositor.RefreshRect();
}

void OnPaint(const Message& m) {
  base::Rect r{static_cast<int>(m.wParam & 0xFFFF), static_cast<int>((m.wParam >> 16) & 0xFFFF),
             static_cast<int>(m.lParam & 0xFFFF), static_cast<int>((m.lParam >> 16) & 0xFFFF)};
  Shell().compositor.Present(r.empty() ? nullptr : &r);
}

}  // namespace

ui::HostMessage ToHostMessage(const Message& m) {
  ui::HostMessage h;
  h.wParam = static_cast<uint32_t>(m.wParam);
  h.lParam = static_cast<uint32_t>(m.lParam);
  switch (m.kind) {
    case platform::kChar: h.kind = ui::HostInput::kChar; break;
    case platform::kMouseMove: h.kind = ui::HostInput::kMouseMove; break;
    case platform::kLButtonDown: h.kind = ui::HostInput::kLButtonDown; break;
    case platform::kLButtonUp: h.kind = ui::HostInput::kLButtonUp; break;
    case platform::kLButtonDblClk: h.kind = ui::HostInput::kLButtonDblClk; break;
    case platform::kRButtonDown: h.kind = ui::HostInput::kRButtonDown; break;
    case platform::kRButtonUp: h.kind = ui::HostInput::kRButtonUp; break;
    case platform::kKeyDown: h.kind = ui::HostInput::kKeyDown; break;
    case platform::kKeyUp: h.kind = ui::HostInput::kKeyUp; break;
    case platform::kTimer: h.kind = ui::HostInput::kTimer; break;
    case platform::kCommand: h.kind = ui::HostInput::kCommand; break;
    case platform::kClose: h.kind = ui::HostInput::kClose; break;
    default: h.kind = ui::HostInput::kOther; break;
  }
  return h;
}

// A background rebuild finished: its result goes into the current picture,
// whose canvas is recomposed where it changed.
void FinishRebuild(const Message& m) {
  picture::Picture* p = picture::CurrentPicture();
  if (!p) return;
  base::Rect r = Shell().framing.Rebuilds().Complete(p).Union(
      picture::UnpackRect(static_cast<uint32_t>(m.wParam), static_cast<uint32_t>(m.lParam)));
  picture::ComposeCanvas(p, &r);
  picture::PictureEvents().RefreshCanvas(*p, r);
}

bool OfferToModes(const Message& m) {
  ui::HostMessage host = ToHostMessage(m);
  if (ui::MessageBoxOpen() && ui::MessageBoxInput(host)) return true;
  if (ui::DialogHostInput(host)) return true;
  if (ui::MenuHostInput(host)) return true;
  const Extensions& x = CurrentExtensions();
  return Hook(x.popupMenuInput, m) || Hook(x.printPreviewInput, m) || Hook(x.wallpaperInput, m);
}

intptr_t MainWindowProc(const Message& m) {
  ShellContext& s = Shell();
  if (m.kind == platform::kMouseMove) {
    if (platform::WindowShowMode(m.window) == platform::ShowMode::Minimised) return 0;
    s.lastMouseMove = platform::TickCount();
    s.lastMouse = platform::UnpackPoint(m.lParam);
    s.compositor.SetLastPointer(s.lastMouse);
  }
  if (m.kind != platform::kCreate && m.kind != platform::kDestroy && OfferToModes(m)) return 0;
  Program* program = ActiveProgram();
  const Extensions& x = CurrentExtensions();
  switch (m.kind) {
    case platform::kCreate:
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
      s.mainWindow = platform::kNoWindow;
      s.compositor.SetWindow(platform::kNoWindow);
      return 0;
    case platform::kSize: OnSize(m); return 0;
    case platform::kPaint: OnPaint(m); return 0;
    case platform::kClose: s.router.Dispatch(kCommandExit, 0); return 0;
    case platform::kKeyDown:
      if (m.wParam == platform::kKeyF1) {
        s.router.Dispatch(kCommandHelp, 0);
        return 0;
      }
      if (m.wParam == platform::kKeyF10 && s.caption) {
        s.caption->OpenFirstMenu();
        return 0;
      }
      Hook(x.keyboardInput, m);
      return 0;
    case platform::kKeyUp:
    case platform::kChar: Hook(x.keyboardInput, m); return 0;
    case platform::kCommand:
      s.router.Dispatch(static_cast<uint32_t>(m.wParam), static_cast<int32_t>(m.lParam));
      return 0;
    case platform::kTimer: OnTimer(m); return 0;
    case platform::kLButtonDown:
      ui::HideHint();
      MainScreenMouse(m, ui::PointerKind::kLButtonDown);
      return 0;
    case platform::kMouseMove: MainScreenMouse(m, ui::PointerKind::kMove); return 0;
    case platform::kLButtonUp: MainScreenMouse(m, ui::PointerKind::kLButtonUp); return 0;
    case platform::kLButtonDblClk: MainScreenMouse(m, ui::PointerKind::kLButtonDblClk); return 0;
    case platform::kRButtonDown: MainScreenMouse(m, ui::PointerKind::kRButtonDown); return 0;
    case platform::kRButtonUp: MainScreenMouse(m, ui::PointerKind::kRButtonUp); return 0;
    case platform::kDeferredStart:
      if (program) RunDeferredStart(*program, m.lParam == 1);
      return 0;
    case platform::kAcquiredImage: Hook(x.acquiredImage, m); return 0;
    case platform::kAcquisitionEnded: SetCursorId(100); return 0;
    case platform::kCaptureLost:
      // Lost for good (not a release followed by a new capture): the owner
      // ends its drag.
      if (platform::GetCapture() == platform::kNoWindow) ui::CaptureService::Instance().Lose();
      return 0;
    case platform::kCodecProgress: {
      PlatformReply reply;
      ui::Progress().OnProgressMessage(static_cast<uint32_t>(m.wParam), &reply);
      return 0;
    }
    case platform::kRebuildFinished:
      platform::ReplyMessage(0);
      if (!Hook(x.rebuildFinished, m)) FinishRebuild(m);
      return 0;
    case kIgnoredMessage: return 0;
    default:
      if (Hook(x.deskObjectsInput, m)) return 0;
      return platform::DefaultWindowProc(m);
  }
}

}  // namespace shell
