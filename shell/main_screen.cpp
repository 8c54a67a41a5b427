/*
 * Puts the toolbar on the screen once and takes it off again; the toolbar pointer doubles as the
 * mark that Start has run.
 */
#include "shell/main_screen.h"

#include "shell/toolbar.h"
#include "ui/command_ids.h"

namespace shell {

void ToolbarScreen::Start(const std::string&) {
  if (toolbar_) return;
  toolbar_ = CreateToolbar(kToolbarLeft, kToolbarTop);
  objects().PushTop(toolbar_);
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  ui::Commands().Dispatch(ui::kCommandPointerTool, 0);
}

void ToolbarScreen::Release() {
  if (toolbar_) objects().Remove(toolbar_);
  toolbar_ = nullptr;
}

}  // namespace shell
