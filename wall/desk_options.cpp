/*
 * Collects placement and pattern choices while the panel is open and puts them into effect only on
 * apply. The radio and pattern commands merely record a choice; apply hands it to the options, the
 * desk and the host, then clears it.
 */
#include "wall/desk_options.h"

#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"

namespace wall {

namespace {

enum DeskOption : int {
  kOptionApply = 370, kOptionDefault = 372, kOptionTile = 381, kOptionCentre = 382,
  kOptionStretch = 383, kOptionPattern = 384
};

}  // namespace

void DeskOptions::SetOpen(bool open) {
  *this = DeskOptions{};
  open_ = open;
}

bool DeskOptions::Command(int id, DeskBackground& desk, DeskOptionsHost& host) {
  if (!open_) return false;
  switch (id) {
    case kOptionTile: chosenMode_ = kPaperTile; return true;
    case kOptionCentre: chosenMode_ = kPaperCentre; return true;
    case kOptionStretch: chosenMode_ = kPaperStretch; return true;
    case kOptionPattern: patternChanged_ = true; return true;
    case kOptionApply: {
      // Compared before SetMode below, after which the two modes would be equal.
      const bool modeChanged = chosenMode_ >= 0 && chosenMode_ != desk.mode();
      if (chosenMode_ >= 0) {
        base::CurrentOptions().paperMethod = chosenMode_;
        desk.SetMode(chosenMode_);
      }
      if (modeChanged || patternChanged_) {
        int previous = host.SetCursorId(101);
        // The pattern command carries no path, so the new one must already be in the settings file
        // by now.
        desk.Load(base::OptionsFile().GetString(base::keys::kOptionsSection, base::keys::kWallpaper,
                                                DefaultPatternPath()));
        host.SetCursorId(previous);
        host.RepaintAll();
      }
      chosenMode_ = -1;
      patternChanged_ = false;
      return true;
    }
    case kOptionDefault:
      // The setting is rewritten only once the default has loaded. Choices not yet applied stay
      // pending.
      if (desk.Load(DefaultPatternPath())) {
        base::OptionsFile().PutString(base::keys::kOptionsSection, base::keys::kWallpaper,
                                      DefaultPatternPath());
        host.RepaintAll();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace wall
