// The main screen with framing: the caption strip and toolbar of the basic
// main screen, plus the current picture on the desk and the framing panel
// over it (canvas::FramingScreen), its commands and the client size.
#pragma once

#include <memory>

#include "canvas/editing_screen.h"
#include "canvas/framing_screen.h"
#include "canvas/main_screen.h"

namespace shell {

class FramingMainScreen : public canvas::MainScreen {
 public:
  // The panel's and dialogs' commands (framing group) and open and save
  // (file group).
  bool OnCommand(uint32_t event, int32_t value) override;
  // After the caption, the toolbar and the panel: the picture windows, the
  // canvas and the shortcut keys. A file dropped on the window opens.
  bool OnMessage(const platform::Message& message) override;
  void Paint(imaging::Raster* target, const base::Rect& dirty) override;
  // Builds the caption and toolbar, the framing panel and the first picture
  // window: the start file, or a new picture with the previous frame.
  void Start(const std::string& startFile) override;
  // Closes every picture window with its save question; false keeps the
  // program running.
  bool Close() override;
  void Relayout() override;
  void Release() override;

  canvas::FramingScreen* framing() const { return framing_.get(); }
  canvas::EditingScreen* editing() const { return editing_.get(); }

 private:
  std::unique_ptr<canvas::FramingScreen> framing_;
  std::unique_ptr<canvas::EditingScreen> editing_;
  canvas::FramingPanel* panel_ = nullptr;  // owned by framing_, lent to the objects
};

// Routes open (2048), save (354, 2005), the recent files (9000-9005) and the
// picture-window commands from the file group to the main screen.
void RegisterFramingCommands();

}  // namespace shell
