// The main screen the shell starts with, in the kMainScreen slot until the
// editing screen takes it: the toolbar on the desk. Its objects take the
// main screen's pointer messages and timers.
#pragma once

#include <string>

#include "ui/container.h"
#include "ui/screen_mode.h"

namespace shell {

constexpr int kToolbarLeft = 12;
constexpr int kToolbarTop = 36;

class ToolbarScreen : public ui::ScreenMode {
 public:
  // Puts the toolbar on the screen and switches to the pointer tool.
  void Start(const std::string& startFile) override;
  // Takes the toolbar off.
  void Release() override;
  ui::Container* toolbar() const { return toolbar_; }

 private:
  ui::Container* toolbar_ = nullptr;  // owned by the objects
};

}  // namespace shell
