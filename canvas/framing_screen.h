// The framing screen: the current picture shown on the desk, the framing
// panel under it, and the commands that reach framing from the panel, the
// effect dialogs, the toolbar's open and save buttons and dropped files.
// The shell installs it: it paints the picture layer, offers the commands,
// and passes the client size on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "canvas/framing_panel.h"
#include "imaging/raster.h"
#include "picture/framing_session.h"
#include "platform/message.h"

namespace canvas {

enum FramingCommand : int { kCommandOpenPhoto = 2048, kCommandSaveImage = 354, kCommandMail = 60012 };

class FramingScreen : public picture::PictureObserver {
 public:
  // session: the program's; next: the view that keeps hearing of applied
  // frames.
  FramingScreen(picture::FramingSession& session, picture::FramingView* next);
  ~FramingScreen() override;

  // A new framed picture with the frame (or the previous frame when it
  // fails), made current, and the panel placed for the client size.
  bool Build(const std::string& frame, const std::string& previousFrame, base::Size client);
  void Relayout(base::Size client);
  FramingPanel* panel() const { return panel_; }
  // Hands the panel to whoever shows it (the screen's objects), which then
  // own it; it must outlive this screen's use of it.
  FramingPanel* TakePanel() { return ownedPanel_.release(); }
  void SetWindow(platform::WindowId window) { window_ = window; }
  // Hands the picture Build made to its picture window, which owns it from
  // then on.
  picture::Picture* ReleasePicture() { return picture_.release(); }

  // The commands this screen handles; true when taken.
  bool Command(uint32_t event, int32_t value);
  // Paints the current picture's canvas at the client origin.
  void PaintPicture(imaging::Raster* target, const base::Rect& dirty) const;
  // A file dropped on the window opens as the photo; false when unreadable.
  bool OpenDropped(const std::string& path);

  // picture::PictureObserver
  void RefreshCanvas(picture::Picture& picture, const base::Rect& rect) override;

 private:
  bool Knob(picture::FrameTarget target, int mode, int code, int32_t value);
  bool EffectControl(int id, int code, int32_t value);

  picture::FramingSession& session_;
  std::unique_ptr<FramingPanel> ownedPanel_;
  FramingPanel* panel_;
  std::unique_ptr<picture::Picture> picture_;
  platform::WindowId window_ = platform::kNoWindow;
};

}  // namespace canvas
