// The main screen's toolbar: seven skinned buttons in a row, each with a
// tip and a command.
#pragma once

#include "ui/container.h"

namespace canvas {

struct ToolbarButton {
  const char* normal;   // skin below "res/tools"
  const char* pressed;
  int tipString;
  int command;
};
constexpr int kToolbarButtons = 7;
extern const ToolbarButton kToolbar[kToolbarButtons];

constexpr int kToolbarButtonSize = 44;
constexpr int kToolbarGap = 4;

// The buttons' group with its top-left corner at (left, top); its events go
// to the command router.
ui::Container* CreateToolbar(int left, int top);

}  // namespace canvas
