/*
 * Owns the single shell context and connects the toolkit to it. Small adapter objects implement
 * the toolkit's interfaces by forwarding to the platform, the options file or the context, which
 * they look up through Shell() at each call. InstallShellServices hands out these adapters
 * together with addresses inside the context, so ResetShell has to withdraw them before it drops
 * the context, and a new context needs another installation. The cursor and window functions at
 * the end keep the context's record in step with the platform.
 */
#include "shell/shell_context.h"

#include <gdk/gdk.h>

#include <algorithm>

#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "output/print_preview.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/rebuild_worker.h"
#include "platform/platform.h"
#include "shell/previous_frame.h"
#include "shell/trace.h"
#include "shell/wall_hookup.h"
#include "ui/dialog_host.h"
#include "ui/hint.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "ui/progress.h"
#include "ui/screen_mode.h"
#include "ui/services.h"
#include "ui/skin.h"

namespace shell {

namespace {

// Holding the pointer here lets ResetShell test for a context without creating one, which a call
// to Shell() would do.
std::unique_ptr<ShellContext>& Slot() {
  static std::unique_ptr<ShellContext> context;
  return context;
}

struct CaptureImpl : ui::MouseCapture {
  void Capture() override { platform::SetCapture(Shell().mainWindow); }
  void Release() override { platform::ReleaseCapture(); }
};
struct PointerImpl : ui::PointerService {
  void SetPointer(int id) override { SetCursorId(id); }
};
struct TimersImpl : ui::TimerService {
  void SetTimer(int id, int ms) override {
    // Zero and negative intervals are raised to 1; without that, a negative value would turn into
    // a huge unsigned one in the cast.
    platform::SetTimer(Shell().mainWindow, static_cast<uint32_t>(id),
                       static_cast<uint32_t>(std::max(1, ms)));
  }
  void KillTimer(int id) override {
    platform::KillTimer(Shell().mainWindow, static_cast<uint32_t>(id));
  }
};
struct SoundImpl : ui::SoundService {
  void Play(int id, int x) override {
    if (Shell().sound) Shell().sound->Play(id, x);
  }
  void StartLoop(int id, int x) override {
    SoundEffects* effects = Shell().sound.get();
    if (!effects) return;
    // GetSound gives null for an unknown id or while sound is off. With sound on, that null
    // becomes the current sound, and the pan and start calls below then do nothing.
    effects->SetCurrent(effects->GetSound(id));
    effects->SetCurrentPan(x);
    // Starting comes last so that the loop begins with its pan already set. StartCurrent is what
    // marks the sound as looping.
    effects->StartCurrent();
  }
  void StopLoop() override {
    if (Shell().sound) Shell().sound->StopCurrent();
  }
  void Beep() override {
    // Without a default display there is no beep.
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
  }
};
// The caption strip moves the window through the window manager.
struct CaptionWindowImpl : ui::CaptionWindow {
  bool FullScreen() override { return Shell().winmax; }
  void BeginMove(base::Point p) override {
    ShellContext& s = Shell();
    if (s.mainWindow == platform::kNoWindow) return;
    // The point arrives in window coordinates, while the drag is given screen coordinates.
    platform::BeginMoveDrag(s.mainWindow, platform::ClientToScreen(s.mainWindow, p));
  }
};

// Frames applied to a picture become the previous frame.
struct FramingViewImpl : picture::FramingView {
  // PreviousFrame() returns a reference, so this assignment replaces the remembered path itself.
  void FrameApplied(const std::string& path) override { PreviousFrame() = path; }
};

// Finished background rebuilds are announced to the main window (2025).
struct RebuildPosterImpl : picture::RebuildPoster {
  void PostRebuildFinished(uint32_t wParam, uint32_t lParam) override {
    platform::PostMessage(Shell().mainWindow, platform::kRebuildFinished, wParam,
                          static_cast<intptr_t>(lParam));
  }
};
// The four effect switches are kept in BRIVEL.INI as "1" / "0".
struct EffectSwitchHostImpl : picture::EffectSwitchHost {
  bool LoadSwitch(const char* key, bool fallback) override {
    return base::OptionsFile().GetInt(base::keys::kOptionsSection, key, fallback ? 1 : 0) != 0;
  }
  void StoreSwitch(const char* key, bool on) override {
    base::OptionsFile().PutFlag(base::keys::kOptionsSection, key, on);
  }
};
// A group without a photo shows the skin's invitation to insert one.
struct HintImageImpl : picture::HintImageSource {
  const imaging::Raster* HintImage() override { return ui::Skins().ClickMe(); }
};

struct SettingsImpl : ui::UiSettings {
  bool SoundOn() override { return base::CurrentOptions().soundOn != 0; }
  bool HintOn() override { return base::CurrentOptions().hintOn != 0; }
  bool FontSmoothing() override { return base::CurrentOptions().niceTextOn != 0; }
};

struct PreviewHostImpl : output::PreviewHost {
  void ShowMainScreen(bool shown) override { Shell().mainScreen.SetShown(shown); }
};

}  // namespace

// The effects object exists from the start but stays silent until its Init succeeds.
ShellContext::ShellContext() : sound(std::make_unique<SoundEffects>(CreateMixerLibrary())) {}
ShellContext::~ShellContext() = default;

ShellContext& Shell() {
  auto& slot = Slot();
  // The slot is filled only after the constructor has finished, so nothing run by that constructor
  // may call Shell(): it would find the slot empty and start building another context.
  if (!slot) slot = std::make_unique<ShellContext>();
  return *slot;
}

void ResetShell() {
  ui::CloseMenu();
  ui::SetCaptionWindow(nullptr);
  // The services go before the context because the SoundEffects destructor may call
  // ui::Timers().KillTimer. With TimersImpl still installed, that would call Shell() while the
  // slot is already empty and create a new context in the middle of the teardown.
  ui::InstallServices(ui::Services{});
  ui::SetModalLoop(nullptr);
  ui::SetMessageBoxObserver(nullptr);
  picture::SetEffectSwitchHost(nullptr);
  picture::SetHintImageSource(nullptr);
  ui::ClearModes();
  ui::SetLoopHook(nullptr);
  ui::Commands().Clear();
  // Workers still running would post to the context being dropped.
  if (Slot()) Slot()->framing.Rebuilds().StopAll();
  Slot().reset();
}

void InstallShellServices() {
  // The adapters are static because the toolkit keeps being called through their addresses after
  // this function returns. A repeated call installs the same objects again.
  static CaptureImpl capture;
  static PointerImpl pointer;
  static TimersImpl timers;
  static SoundImpl sound;
  static SettingsImpl settings;
  static FramingViewImpl framing;
  static RebuildPosterImpl rebuildPoster;
  static EffectSwitchHostImpl effectSwitches;
  static HintImageImpl hintImage;
  static PreviewHostImpl previewHost;
  static CaptionWindowImpl captionWindow;
  ui::SetCaptionWindow(&captionWindow);
  picture::SetEffectSwitchHost(&effectSwitches);
  picture::SetHintImageSource(&hintImage);
  // The router, compositor, framing session and main screen used below belong to this context, so
  // what is installed here is valid only until ResetShell.
  ShellContext& s = Shell();
  s.framing.SetView(&framing);
  s.framing.Rebuilds().SetPoster(&rebuildPoster);
  ui::Services services;
  services.router = &s.router;
  services.compositor = &s.compositor;
  services.capture = &capture;
  services.pointer = &pointer;
  services.timers = &timers;
  services.sound = &sound;
  services.settings = &settings;
  ui::InstallServices(services);
  ui::RegisterMode(ui::ModeSlot::kMessageBox, &ui::MessageBoxMode(),
                   ui::CommandGroup::kAcquisitionWindow);
  ui::RegisterMode(ui::ModeSlot::kDialogPanel, &ui::DialogHostMode());
  ui::RegisterMode(ui::ModeSlot::kPopupMenu, &ui::MenuHostMode(), ui::CommandGroup::kPanelsView);
  ui::RegisterMode(ui::ModeSlot::kPrintPreview, &output::Preview(), ui::CommandGroup::kPrinting);
  output::Preview().SetHost(&previewHost);
  RegisterWallpaperMode();
  s.mainScreen.SetFramingSession(&s.framing);
  ui::RegisterMode(ui::ModeSlot::kMainScreen, &s.mainScreen, ui::CommandGroup::kFramingLayers);
  s.router.SetObserver(TraceCommand);
  // The progress display is painted after the hint and so lies on top where they overlap.
  s.compositor.SetOverlay([](imaging::Raster* target, const base::Rect& dirty) {
    ui::PaintHint(target, dirty);
    ui::Progress().Paint(target, dirty);
  });
  ui::SetModalLoop([](const std::function<bool()>& keepRunning) {
    return platform::RunNestedLoop(keepRunning);
  });
  ui::SetMessageBoxObserver(TraceMessageBox);
}

int SetCursorId(int id) {
  ShellContext& s = Shell();
  int previous = s.cursorId;
  // An unchanged id skips the platform call and also leaves previousCursorId alone.
  if (id != s.cursorId) ForceCursorId(id);
  return previous;
}

int ForceCursorId(int id) {
  ShellContext& s = Shell();
  int previous = s.cursorId;
  // Forcing the id that is already current makes previousCursorId equal to it, and the older value
  // is lost. The ids are recorded even while there is no window to show the cursor.
  s.previousCursorId = previous;
  s.cursorId = id;
  if (s.mainWindow != platform::kNoWindow) platform::SetCursor(s.mainWindow, id);
  return previous;
}

void DestroyMainWindow() {
  ShellContext& s = Shell();
  if (s.mainWindow == platform::kNoWindow) return;
  // The rectangle must be read while the window still exists, as shutdown uses the stored copy.
  s.windowRect = platform::WindowRect(s.mainWindow);
  platform::DestroyWindow(s.mainWindow);
}

base::Rect DefaultWindowRect(base::Size screen) {
  // A 1920 x 1080 screen gives left 610 and top 220, hence {610, 220, 1310, 860}. A 600 x 480
  // screen is smaller both ways and is filled completely: {0, 0, 600, 480}.
  const int w = std::min(kDefaultWindowWidth, screen.width);
  const int h = std::min(kDefaultWindowHeight, screen.height);
  const int left = (screen.width - w) / 2, top = (screen.height - h) / 2;
  return {left, top, left + w, top + h};
}

}  // namespace shell
