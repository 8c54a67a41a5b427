// The main screen with framing: the caption strip and toolbar of the basic
// main screen, plus the current picture on the desk and the framing panel
// over it (canvas::FramingScreen), its commands and the client size.
#pragma once

#include <memory>

#include "canvas/framing_screen.h"
#include "canvas/main_screen.h"

namespace shell {

class FramingMainScreen : public canvas::MainScreen {
 public:
  // The panel's and dialogs' commands (framing group) and open and save
  // (file group).
  bool OnCommand(uint32_t event, int32_t value) override;
  // An image file dropped on the window opens as the photo.
  bool OnMessage(const platform::Message& message) override;
  void Paint(imaging::Raster* target, const base::Rect& dirty) override;
  // Builds the caption and toolbar, then a new picture with the previous
  // frame and the framing panel.
  void Start(const std::string& startFile) override;
  void Relayout() override;
  void Release() override;

  canvas::FramingScreen* framing() const { return framing_.get(); }

 private:
  std::unique_ptr<canvas::FramingScreen> framing_;
  canvas::FramingPanel* panel_ = nullptr;  // owned by framing_, lent to the objects
};

// Routes open (2048) and save (354) from the file group to the main screen.
void RegisterFramingCommands();

}  // namespace shell
