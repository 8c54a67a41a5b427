#include "shell/shell_commands.h"

#include "base/paths.h"
#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/strings.h"
#include "picture/picture.h"
#include "platform/platform.h"
#include "shell/shell_context.h"
#include "ui/control.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"

namespace shell {

namespace {

constexpr int kStringWarning = 2;
constexpr int kStringNeedPhoto = 1030;

bool WindowCommand(uint32_t event, int32_t value) {
  ShellContext& s = Shell();
  const int id = ui::EventId(event), code = ui::EventCode(event);
  switch (id) {
    case kCommandExit:
    case kCommandExitToo: {
      const Extensions& x = CurrentExtensions();
      if (x.wallpaperActive && x.wallpaperActive()) return false;
      if (x.closeEditingScreen && !x.closeEditingScreen()) return true;
      DestroyMainWindow();
      return true;
    }
    case kCommandMinimise:
      platform::ShowWindow(s.mainWindow, platform::ShowMode::Minimised);
      return true;
    case kCommandFullScreen:
      ToggleFullScreen();
      return true;
    case ui::kBoxCommandYes:
    case ui::kBoxCommandNo:
    case ui::kBoxCommandCancel:
    case ui::kBoxCommandNext: {
      if (!ui::MessageBoxOpen()) return false;
      const int result = id == ui::kBoxCommandYes  ? ui::kBoxYes
                         : id == ui::kBoxCommandNo ? ui::kBoxNo
                         : id == ui::kBoxCommandCancel ? ui::kBoxCancel
                                                       : ui::kBoxNext;
      ui::SetMessageBoxResult(result);
      ui::CloseMessageBox();
      return true;
    }
    case ui::kTipCheckBox:
      if (code != ui::kEventValueSet) return false;
      base::CurrentOptions().dailyHintOn = value ? 0 : 1;
      return true;
    default:
      return false;
  }
}

bool PageCommand(uint32_t event, int32_t) {
  switch (ui::EventId(event)) {
    case kCommandHelp:
    case kCommandHelpTopic:
      platform::OpenUri(FileUri(base::ResourcePath(base::LoadString(base::kStringHelpFile))));
      return true;
    case kCommandMakerSite:
      platform::OpenUri(WebAddress(kMakerSiteKey, kDefaultMakerSite));
      return true;
    case kCommandSupportSite:
      platform::OpenUri(WebAddress(kSupportSiteKey, kDefaultSupportSite));
      return true;
    default:
      return false;
  }
}

// Commands that need a photo refuse with the warning while there is none;
// with one they go on to the handlers of their screens.
bool PhotoCheck(uint32_t event, int32_t) {
  const int id = ui::EventId(event);
  if (ui::EventCode(event) != 0) return false;
  if (id != kCommandPhotoToWall && id != kCommandBrightness && id != kCommandRgbBalance &&
      id != kCommandHls)
    return false;
  const Extensions& x = CurrentExtensions();
  if (x.hasPhoto ? x.hasPhoto() : picture::HasPhoto()) return false;
  ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(kStringNeedPhoto),
                     ui::kBoxOk);
  return true;
}

bool ToolSwitch(uint32_t event, int32_t) {
  ShellContext& s = Shell();
  const int id = ui::EventId(event);
  if (ui::EventCode(event) != 0 || (id != kToolPhotoMove && id != kToolPointer)) return false;
  if (s.tool == id) {
    s.tool = kToolNone;
    SetCursorId(100);
  } else {
    s.tool = id;
    SetCursorId(id == kToolPhotoMove ? 129 : 100);
  }
  return true;
}

}  // namespace

std::string WebAddress(const char* key, const char* fallback) {
  std::string v = base::OptionsFile().GetString(base::keys::kOptionsSection, key, fallback);
  std::string lower = base::Lower(v);
  if (lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0) return v;
  return fallback;
}

std::string FileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

void ToggleFullScreen() {
  ShellContext& s = Shell();
  if (s.mainWindow == platform::kNoWindow) return;
  if (!s.winmax) {
    s.normalRect = platform::WindowRect(s.mainWindow);
    s.winmax = true;
    platform::SetFullScreen(s.mainWindow, true);
  } else {
    s.winmax = false;
    platform::SetFullScreen(s.mainWindow, false);
    platform::MoveWindow(s.mainWindow, s.normalRect, true);
  }
  if (CurrentExtensions().relayout) CurrentExtensions().relayout();
}

namespace {

struct DeskOptionsHostImpl : wall::DeskOptionsHost {
  int SetCursorId(int id) override { return shell::SetCursorId(id); }
  void RepaintAll() override {
    ScreenCompositor& c = Shell().compositor;
    c.RefreshRect();
    c.Present();
  }
};

}  // namespace

void SetDeskOptionsOpen(bool open) { Shell().deskOptions.SetOpen(open); }

bool DeskOptionsCommand(uint32_t event, int32_t) {
  DeskOptionsHostImpl host;
  return Shell().deskOptions.Command(ui::EventId(event), Shell().desk, host);
}

void RegisterShellCommands() {
  CommandDispatcher& r = Shell().router;
  r.Add(CommandGroup::kSettingsShortcuts, DeskOptionsCommand);
  r.Add(CommandGroup::kFileExport, PageCommand);
  r.Add(CommandGroup::kFileExport, PhotoCheck);
  r.Add(CommandGroup::kAcquisitionWindow, WindowCommand);
  r.Add(CommandGroup::kToolSwitching, ToolSwitch);
  r.Add(CommandGroup::kPanelsView, ui::MenuBarCommand);
}

}  // namespace shell
