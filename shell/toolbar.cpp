/*
 * Builds the toolbar as one container of image buttons, laid out from left to right in the order
 * of a constant table.
 */
#include "shell/toolbar.h"

#include <string>

#include "base/strings.h"
#include "ui/buttons.h"

namespace shell {

const ToolbarButton kToolbar[kToolbarButtons] = {
    {"openimg.img", "openimgd.img", 51, 2048},   {"floppy.img", "floppyo.img", 250, 354},
    {"email.img", "emaild.img", 426, 60012},     {"printer.img", "printerd.img", 251, 50009},
    {"scanner.img", "scanners.img", 13, 105},    {"ptwall.img", "ptwalls.img", 424, 50147},
    {"gtwall.img", "gtwalls.img", 425, 50148},
};

ui::Container* CreateToolbar(int left, int top) {
  const int step = kToolbarButtonSize + kToolbarGap;
  // The last button has no gap after it, so one gap is taken off; the container ends exactly at
  // the last button's right edge.
  const int width = kToolbarButtons * step - kToolbarGap;
  auto* group = new ui::Container(base::Rect{left, top, left + width, top + kToolbarButtonSize});
  ui::Control* buttons[kToolbarButtons];
  for (int i = 0; i < kToolbarButtons; ++i) {
    const ToolbarButton& b = kToolbar[i];
    // Counted from the container's corner: left and top are in the container's rectangle and are
    // not added here.
    base::Rect r{i * step, 0, i * step + kToolbarButtonSize, kToolbarButtonSize};
    buttons[i] = new ui::ImageButton(b.command, r, std::string("res/tools/") + b.normal,
                                     std::string("res/tools/") + b.pressed, std::string(),
                                     base::LoadString(b.tipString), false);
  }
  group->SetChildren(buttons, kToolbarButtons);
  return group;
}

}  // namespace shell
