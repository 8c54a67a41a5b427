// The desk background's part of the options panel: three placement radios,
// a changed pattern choice, apply and restore-default.
#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "ui/control.h"

namespace shell {

namespace {

enum DeskOption : int {
  kOptionApply = 370, kOptionDefault = 372, kOptionTile = 381, kOptionCentre = 382,
  kOptionStretch = 383, kOptionPattern = 384
};

// Choices wait here between the click and Apply; a chosenMode of -1 means no placement was picked.
struct DeskOptions {
  bool open = false;
  int chosenMode = -1;
  bool patternChanged = false;
};
DeskOptions& Options() {
  static DeskOptions options;
  return options;
}

void RepaintAll() {
  ScreenCompositor& c = Shell().compositor;
  c.RefreshRect();
  c.Present();
}

}  // namespace

void SetDeskOptionsOpen(bool open) {
  // Opening and closing both start from fresh values, so a choice that was not applied is dropped.
  Options() = DeskOptions{};
  Options().open = open;
}

bool DeskOptionsCommand(uint32_t event, int32_t) {
  DeskOptions& o = Options();
  // With the panel closed the command is left for other handlers.
  if (!o.open) return false;
  DeskBackground& desk = Shell().desk;
  switch (ui::EventId(event)) {
    case kOptionTile: o.chosenMode = kPaperTile; return true;
    case kOptionCentre: o.chosenMode = kPaperCentre; return true;
    case kOptionStretch: o.chosenMode = kPaperStretch; return true;
    case kOptionPattern: o.patternChanged = true; return true;
    case kOptionApply: {
      // Compared before SetMode runs, so the test is against the placement in force until now.
      const bool modeChanged = o.chosenMode >= 0 && o.chosenMode != desk.mode();
      if (o.chosenMode >= 0) {
        base::CurrentOptions().paperMethod = o.chosenMode;
        desk.SetMode(o.chosenMode);
      }
      // Picking the placement already in use, with no new pattern, skips the reload and the
      // repaint.
      if (modeChanged || o.patternChanged) {
        int previous = SetCursorId(101);
        desk.Load(base::OptionsFile().GetString(base::keys::kOptionsSection, base::keys::kWallpaper,
                                                DefaultPatternPath()));
        SetCursorId(previous);
        RepaintAll();
      }
      // Clearing the pending choices makes a second Apply do nothing until something is picked
      // again.
      o.chosenMode = -1;
      o.patternChanged = false;
      return true;
    }
    case kOptionDefault:
      // The default path is stored only after it has loaded; a failed load keeps the old setting,
      // and the command still counts as handled.
      if (desk.Load(DefaultPatternPath())) {
        base::OptionsFile().PutString(base::keys::kOptionsSection, base::keys::kWallpaper,
                                      DefaultPatternPath());
        RepaintAll();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace shell
