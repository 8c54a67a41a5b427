/*
 * Carries the program from its arguments to its exit code. RunProgram checks the command line,
 * installs the platform, services and commands, and hands a Program to RunStartup. The Program's
 * methods are short steps that work on shared state in Shell(), so many depend on an earlier step
 * having filled it. The window procedure reaches the same object through ActiveProgram when
 * creation, deferred start and destruction messages arrive.
 */
#include "shell/program.h"

#include "shell/framing_hookup.h"

#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/recent_files.h"
#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/text_font.h"
#include "base/strings.h"
#include "canvas/colours.h"
#include "frames/frame_library.h"
#include "frames/frame_package.h"
#include "imaging/codecs/graph_file_io.h"
#include "picture/layer_effect.h"
#include "output/print_preview.h"
#include "platform/gtk/printing_gtk.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/platform.h"
#include "shell/associations.h"
#include "shell/main_window.h"
#include "shell/previous_frame.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "shell/splash.h"
#include "ui/hint.h"
#include "ui/message_box.h"
#include "ui/progress.h"
#include "ui/screen_mode.h"
#include "ui/skin.h"

namespace shell {

namespace {

// Holds the one Program the window procedure works with; null outside a Program's lifetime.
Program*& Active() {
  static Program* program = nullptr;
  return program;
}

constexpr int kStringTitle = 1;
constexpr int kStringWarning = 2;

// SIGTERM and SIGINT ask the program to close as the user would, so the
// settings are stored on the way out.
gboolean OnTerminate(gpointer) {
  platform::WindowId main = Shell().mainWindow;
  // Without a main window, or when the message cannot be posted, quitting the loop directly is the
  // fallback.
  if (main == platform::kNoWindow || !platform::PostMessage(main, platform::kClose))
    platform::PostQuitMessage(0);
  // Keeping the source alive lets a second signal work too, and leaves a valid id for RunProgram
  // to remove at the end.
  return G_SOURCE_CONTINUE;
}

}  // namespace

Program* ActiveProgram() { return Active(); }

Program::Program(std::string commandLine, std::string executable)
    : rawLine_(std::move(commandLine)), executable_(std::move(executable)) {
  Active() = this;
}

Program::~Program() {
  // Cleared only if this object is still the registered one, so a newer Program is not
  // unregistered by an older one.
  if (Active() == this) Active() = nullptr;
}

// ---- Start-up ------------------------------------------------------------------

void Program::QueryComposition() {
  composited_ = platform::IsComposited();
  Shell().composited = composited_;
}
void Program::LoadCustomColours() { canvas::LoadCustomColours(); }

void Program::SeedRandom() {
  base::SeedRandom(static_cast<uint32_t>(platform::TickCount()));
  // The starting pointer position is recorded here, so the context holds a real one before the
  // first mouse move.
  Shell().lastMouse = platform::CursorPosition();
}

void Program::RegisterFileTypes() { shell::RegisterFileTypes(executable_); }

bool Program::ParseCommandLine() { return shell::ParseCommandLine(rawLine_, &line_); }

void Program::InstallPackage() {
  // The user's frame library is set up first, because the package is installed into it.
  frames::EnsureUserFrameLibrary();
  std::string installed, error;
  if (!frames::InstallFramePackage(line_.packagePath, &installed, std::string(), &error)) {
    std::fprintf(stderr, "lumenta: %s\n", error.c_str());
    // A failed installation keeps the package file and leaves the start file as it was.
    return;
  }
  ::unlink(line_.packagePath.c_str());
  // After success the package itself has been deleted, so the installed path takes its place as
  // the file to open.
  line_.startFile = installed;
}

void Program::LoadPreviousFrame() {
  frames::EnsureUserFrameLibrary();
  // The qualifier matters: without it the method would call itself.
  shell::LoadPreviousFrame();
}

bool Program::RegisterWindowClasses() { return RegisterShellWindowClasses(); }

bool Program::CreateSplash() {
  base::Size screen = platform::ScreenSize();
  // The splash window spans the whole screen.
  platform::WindowId splash = platform::CreateWindow(kSplashWindowClass, base::LoadString(kStringTitle),
                                                     base::Rect{0, 0, screen.width, screen.height});
  if (splash == platform::kNoWindow) return false;
  platform::ShowWindow(splash, platform::ShowMode::Maximised);
  platform::InvalidateRect(splash);
  return true;
}

int Program::RunMessageLoop() {
  return platform::RunMessageLoop([](const platform::Message& m) {
    // The hook is looked up again for each message, so one registered while the loop runs takes
    // effect at once.
    ui::LoopHook* hook = ui::CurrentLoopHook();
    return hook && hook->FilterMessage(m);
  });
}

void Program::StorePreviousFrame() { SavePreviousFrame(PreviousFrame()); }
void Program::StoreCustomColours() { canvas::SaveCustomColours(); }

void Program::StoreWinMax() {
  base::StateFile().PutInt(base::keys::kDisplaySection, base::keys::kWinMax,
                           Shell().winmax ? 1 : 0);
}

// ---- Main window creation --------------------------------------------------------

void Program::SetEffectDefaults() { picture::ResetCurrentEffectSettings(); }

void Program::LoadFont() { base::LoadFont(); }

void Program::OpenAcquisition() {
  if (ui::LoopHook* hook = ui::CurrentLoopHook()) hook->Open(Shell().mainWindow);
}

void Program::InitGraphFileIO() { codecs::InitGraphFileIO(); }

void Program::BeginBusy() {
  ShellContext& s = Shell();
  // Capture goes to the main window while creation works. EndBusy must follow, as it releases the
  // capture and restores the cursor remembered here.
  platform::SetCapture(s.mainWindow);
  busyCursor_ = SetCursorId(ui::kBusyPointer);
}

void Program::LoadGeneralSettings() { base::LoadOptions(); }
void Program::LoadRecentFiles() { base::LoadRecentFiles(); }

void Program::RemoveStaleTemporaries() {
  // The configuration and data folders are swept separately; only the data folder passes the extra
  // flag.
  base::RemoveStaleTemporaries(base::ConfigFolder());
  base::RemoveStaleTemporaries(base::DataFolder(), true);
}

bool Program::SizeBackBuffer() {
  ShellContext& s = Shell();
  // Needs the main window id, which the creation message stores before this step can run.
  base::Size client = platform::ClientSize(s.mainWindow);
  return s.compositor.SetClientSize(client.width, client.height);
}

bool Program::LoadDeskBackground() { return Shell().desk.StartupLoad(); }

void Program::LoadSkins() {
  ui::Skins().Load(base::ProgramFolder());
  // The progress display takes both the screen rectangle and the skins, so the back buffer must be
  // sized and the skins loaded before this.
  ui::Progress().SetUp(Shell().compositor.ScreenRect(), ui::Skins());
}

void Program::LoadTexts() { base::HasString(kStringTitle); }

void Program::OpenSound() {
  // Sound starts only when the options switch it on, so the options have to be loaded earlier.
  // CloseSound does not look at that switch.
  if (base::CurrentOptions().soundOn && Shell().sound) Shell().sound->Init();
}

void Program::PrepareModes() { ui::PrepareModes(); }

void Program::EndBusy() {
  platform::ReleaseCapture();
  SetCursorId(busyCursor_);
}

void Program::PostDeferredStart(bool failed) {
  // Posted rather than called, so the rest of the start runs from the message loop; lParam carries
  // 1 for a failed creation and 0 otherwise.
  platform::PostMessage(Shell().mainWindow, platform::kDeferredStart, 0, failed ? 1 : 0);
}

// ---- Deferred start --------------------------------------------------------------

void Program::RefreshWholeScreen() {
  ScreenCompositor& c = Shell().compositor;
  c.RefreshRect();
  c.Present();
}

void Program::ShowDamagedWarning() {
  ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(base::kStringFilesDamaged),
                     ui::kBoxOk);
}

void Program::DestroyMainWindow() { shell::DestroyMainWindow(); }

// The start file is the one named on the command line, or the installed frame when InstallPackage
// replaced it.
void Program::StartModes() { ui::StartModes(line_.startFile); }

bool Program::DailyHintOn() { return base::CurrentOptions().dailyHintOn != 0; }

int Program::ShowDailyHint() { return ui::ShowMessageBox(std::string(), std::string(), ui::kBoxTip); }

void Program::SetNormalCursor() { SetCursorId(ui::kNormalPointer); }

// ---- Shutdown ----------------------------------------------------------------------

void Program::CloseHint() { ui::HideHint(); }
void Program::StoreFont() { base::SaveFont(); }

void Program::ReleaseModes() { ui::ReleaseModes(); }

void Program::ReleaseInterface() {
  // The pop-up is dismissed while the skins still exist; they are freed right after.
  if (ui::ScreenMode* popup = ui::ModeAt(ui::ModeSlot::kPopupMenu)) popup->Dismiss();
  ui::Skins().Free();
  Shell().desk.Release();
}

void Program::StoreGeneralSettings() { base::SaveOptions(); }
void Program::CloseGraphFileIO() { codecs::ReleaseGraphFileIO(); }

void Program::CloseAcquisition() {
  if (ui::LoopHook* hook = ui::CurrentLoopHook()) hook->Close();
}

void Program::WriteRecentFiles() { base::SaveRecentFiles(); }

void Program::StoreWindowRect() {
  ShellContext& s = Shell();
  // The rectangle comes from the context, where creation and resizing recorded it, so the window
  // is not asked again.
  base::StoreWindowRect(s.windowRect);
}

void Program::CloseSound() {
  if (Shell().sound) Shell().sound->Shutdown();
}

void Program::PostQuit() { platform::PostQuitMessage(0); }

// ---- Windows -----------------------------------------------------------------------

bool RegisterShellWindowClasses() {
  platform::WindowClass splash;
  splash.name = kSplashWindowClass;
  splash.proc = SplashWindowProc;
  splash.keepAbove = true;
  splash.cursorId = ui::kNormalPointer;
  platform::WindowClass main;
  main.name = kMainWindowClass;
  main.proc = MainWindowProc;
  main.doubleClicks = true;
  // The main class is not registered when the splash class fails, and either failure makes the
  // result false.
  return platform::RegisterWindowClass(splash) && platform::RegisterWindowClass(main);
}

platform::WindowId CreateMainWindow() {
  ShellContext& s = Shell();
  base::Rect def = DefaultWindowRect(platform::ScreenSize());
  s.winmax = base::StateFile().GetInt(base::keys::kDisplaySection, base::keys::kWinMax, 0) != 0;
  base::Rect rect = def;
  // When the window was last maximised the saved rectangle is not read, and the default becomes
  // the size to return to.
  if (s.winmax) {
    s.normalRect = def;
  } else {
    // Starting from the default means a load that changes nothing still yields a usable rectangle;
    // an empty one is refused below.
    base::Rect saved = def;
    base::LoadWindowRect(&saved);
    if (!saved.empty()) rect = saved;
    s.normalRect = rect;
  }
  platform::WindowId w = platform::CreateWindow(kMainWindowClass, base::LoadString(kStringTitle), rect);
  // The id is only returned here; the creation message is what stores it in the context.
  if (w == platform::kNoWindow) return w;
  // Full screen is set before the window is shown, so it does not first appear at its normal size.
  if (s.winmax) platform::SetFullScreen(w, true);
  platform::ShowWindow(w, platform::ShowMode::Normal);
  platform::InvalidateRect(w);
  return w;
}

int RunProgram(int argc, char** argv) {
  const int answered = AnswerInformationRequest(argc, argv, stdout);
  // A negative answer means no information was asked for; zero or more is the exit code. This
  // comes before the display is opened, so such requests work without one.
  if (answered >= 0) return answered;
  // This parse only rejects a missing file early, while the message can still go to the terminal.
  // The Program parses the line again for its own use.
  CommandLine named;
  if (!ParseCommandLine(JoinArguments(argc, argv), &named)) {
    std::fprintf(stderr, "lumenta: cannot open %s\n", named.missingFile.c_str());
    return 1;
  }
  if (!platform::gtk::Install()) {
    std::fprintf(stderr, "lumenta: no display to show the program on\n");
    return 1;
  }
  char exe[4096];
  // readlink adds no terminator and returns the byte count, so the string is built from that
  // length. If the link cannot be read, argv[0] stands in.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string executable = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string(argv[0]);
  InstallShellServices();
  // Static, because the preview receives a bare pointer that must stay valid after this function
  // returns.
  static std::unique_ptr<platform::PrintService> printing = platform::gtk::CreatePrintService();
  output::Preview().SetService(printing.get());
  RegisterShellCommands();
  RegisterFramingCommands();
  guint term = g_unix_signal_add(SIGTERM, OnTerminate, nullptr);
  guint interrupt = g_unix_signal_add(SIGINT, OnTerminate, nullptr);
  int code;
  {
    // The inner block ends the Program's life before the shell and the platform beneath it are
    // taken down.
    Program program(JoinArguments(argc, argv), executable);
    code = RunStartup(program);
  }
  // The signal handlers read the shell context, so they are removed before it is reset.
  g_source_remove(term);
  g_source_remove(interrupt);
  ResetShell();
  platform::Uninstall();
  return code;
}

}  // namespace shell
