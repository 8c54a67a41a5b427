/*
 * Turns command events into actions on the window, the browser, the current tool and the desk
 * options. Each handler picks its commands by the id in the event and returns true when it has
 * dealt with one, or false to leave it to others. RegisterShellCommands puts the handlers into the
 * router by group, and they find their state through Shell() when called.
 */
#include "shell/shell_commands.h"

#include "base/paths.h"
#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/strings.h"
#include "canvas/adjustment_dialog.h"
#include "canvas/picture_menus.h"
#include "picture/picture.h"
#include "platform/platform.h"
#include "shell/shell_context.h"
#include "ui/control.h"
#include "ui/message_box.h"
#include "ui/screen_mode.h"

namespace shell {

namespace {

constexpr int kStringWarning = 2;
constexpr int kStringNeedPhoto = 1030;

bool WindowCommand(uint32_t event, int32_t) {
  ShellContext& s = Shell();
  switch (ui::EventId(event)) {
    case ui::kCommandExit:
    case ui::kCommandExitToo:
      // While the wallpaper mode is active the exit is declined here, so the window stays and the
      // command remains open to another handler.
      if (ui::ActiveMode(ui::ModeSlot::kWallpaper)) return false;
      // When the modes do not all close, the window survives, yet the command counts as handled.
      if (!ui::CloseModes()) return true;
      DestroyMainWindow();
      return true;
    case ui::kCommandMinimise:
      platform::ShowWindow(s.mainWindow, platform::ShowMode::Minimised);
      return true;
    case ui::kCommandFullScreen:
      ToggleFullScreen();
      return true;
    default:
      return false;
  }
}

bool PageCommand(uint32_t event, int32_t) {
  switch (ui::EventId(event)) {
    case ui::kCommandHelp:
    case ui::kCommandHelpTopic:
      platform::OpenUri(FileUri(base::ResourcePath(base::LoadString(base::kStringHelpFile))));
      return true;
    case ui::kCommandMakerSite:
      platform::OpenUri(WebAddress(kMakerSiteKey, kDefaultMakerSite));
      return true;
    case ui::kCommandSupportSite:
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
  // Only events with code 0 count as commands here; other notifications carrying the same id pass
  // by.
  if (ui::EventCode(event) != 0) return false;
  if (id != ui::kCommandPhotoToWall && id != ui::kCommandBrightness &&
      id != ui::kCommandRgbBalance && id != ui::kCommandHls && id != ui::kCommandSaveImage &&
      id != ui::kCommandEmail && id != ui::kCommandPrint)
    return false;
  if (picture::HasPhoto()) return false;
  ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(kStringNeedPhoto),
                     ui::kBoxOk);
  return true;
}

bool ToolSwitch(uint32_t event, int32_t) {
  ShellContext& s = Shell();
  const int id = ui::EventId(event);
  if (ui::EventCode(event) != 0 || (id != kToolPhotoMove && id != kToolPointer)) return false;
  // Choosing the active tool a second time switches it off and brings back the normal pointer.
  if (s.tool == id) {
    s.tool = kToolNone;
    SetCursorId(ui::kNormalPointer);
  } else {
    s.tool = id;
    SetCursorId(id == kToolPhotoMove ? ui::kPhotoMovePointer : ui::kNormalPointer);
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
  // The byte must be unsigned: a negative char would be invalid for isalnum and would index before
  // the hex table. A space (0x20) becomes "%20" and the UTF-8 pair C3 A9 becomes "%C3%A9", while
  // slashes stay as separators.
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
    // The rectangle has to be read before the switch, since afterwards it would be the full-screen
    // one and there would be nothing to return to.
    s.normalRect = platform::WindowRect(s.mainWindow);
    s.winmax = true;
    platform::SetFullScreen(s.mainWindow, true);
  } else {
    s.winmax = false;
    platform::SetFullScreen(s.mainWindow, false);
    platform::MoveWindow(s.mainWindow, s.normalRect, true);
  }
  ui::RelayoutModes();
}

namespace {

struct DeskOptionsHostImpl : wall::DeskOptionsHost {
  // The qualified name reaches the free function; unqualified, the member would call itself
  // without end.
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
  // The host has no data and lives only for this call.
  DeskOptionsHostImpl host;
  return Shell().deskOptions.Command(ui::EventId(event), Shell().desk, host);
}

void RegisterShellCommands() {
  ui::CommandChain& r = Shell().router;
  r.Add(ui::CommandGroup::kSettingsShortcuts, DeskOptionsCommand);
  r.Add(ui::CommandGroup::kFileExport, PageCommand);
  // PhotoCheck is added ahead of AdjustmentCommand in the same group. It takes a command only when
  // there is no photo, and otherwise returns false so the adjustment handler can still act.
  r.Add(ui::CommandGroup::kFileExport, PhotoCheck);
  r.Add(ui::CommandGroup::kFileExport, canvas::AdjustmentCommand);
  r.Add(ui::CommandGroup::kFramingLayers, canvas::PictureCommand);
  r.Add(ui::CommandGroup::kTools, canvas::PreparePictureMenus);
  r.Add(ui::CommandGroup::kAcquisitionWindow, WindowCommand);
  r.Add(ui::CommandGroup::kToolSwitching, ToolSwitch);
}

}  // namespace shell
