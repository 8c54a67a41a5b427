/*
 * Holds the table of toolbar buttons and builds the control group from it, one image button per
 * row, spaced evenly from left to right.
 */
#include "canvas/toolbar.h"

#include <string>

#include "base/strings.h"
#include "ui/buttons.h"
#include "ui/command_ids.h"

namespace canvas {

// The row order is the order on screen. Each row gives the normal skin, the pressed skin, the
// tip's string number and the command sent.
const ToolbarButton kToolbar[kToolbarButtons] = {
    {"openimg.img", "openimgd.img", 51, ui::kCommandOpenPhoto},
    {"floppy.img", "floppyo.img", 250, ui::kCommandSaveImage},
    {"email.img", "emaild.img", 426, ui::kCommandEmail},
    {"printer.img", "printerd.img", 251, ui::kCommandPrint},
    {"scanner.img", "scanners.img", 13, ui::kCommandScanner},
    {"ptwall.img", "ptwalls.img", 424, ui::kCommandPhotoToWall},
    {"gtwall.img", "gtwalls.img", 425, ui::kCommandGoToWall},
};

ui::Container* CreateToolbar(int left, int top) {
  const int step = kToolbarButtonSize + kToolbarGap;
  // The last button has no gap after it: 7 steps of 48 less 4 makes 332 pixels.
  const int width = kToolbarButtons * step - kToolbarGap;
  auto* group = new ui::Container(base::Rect{left, top, left + width, top + kToolbarButtonSize});
  ui::Control* buttons[kToolbarButtons];
  for (int i = 0; i < kToolbarButtons; ++i) {
    const ToolbarButton& b = kToolbar[i];
    // Relative to the group, not the screen, so left and top do not appear. Button 2 spans 96 to
    // 140.
    base::Rect r{i * step, 0, i * step + kToolbarButtonSize, kToolbarButtonSize};
    buttons[i] = new ui::ImageButton(b.command, r, std::string("res/tools/") + b.normal,
                                     std::string("res/tools/") + b.pressed, std::string(),
                                     base::LoadString(b.tipString), false);
  }
  group->SetChildren(buttons, kToolbarButtons);
  return group;
}

}  // namespace canvas
