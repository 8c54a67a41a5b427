// The editing screen's pictures: every open picture in its picture window
// on the desk, the front one current for the framing panel and the canvas
// input; opening the start file and recent files, saving (command 2005),
// the save question when a window closes and at exit, zooming, and the
// keyboard shortcuts.
#pragma once

#include <string>

#include "canvas/canvas_input.h"
#include "canvas/framing_screen.h"
#include "canvas/picture_save.h"
#include "platform/message.h"
#include "ui/picture_window.h"

namespace canvas {

enum EditingCommand : int {
  kCommandPreviousWindow = 50143,  // Shift+F6
  kCommandNextWindow = 50144,      // F6
  kCommandCloseWindow = 50190,     // Ctrl+W
  kCommandZoomIn = 50191,          // Ctrl+plus
  kCommandZoomOut = 50192,         // Ctrl+minus
  kCommandZoomActual = 50193,      // Ctrl+0
  kCommandRecentFirst = 9000,
  kCommandRecentLast = 9005,
};

class EditingScreen : public CanvasView, public picture::PictureObserver {
 public:
  EditingScreen(picture::FramingSession& session, FramingScreen& framing);
  ~EditingScreen() override;

  // The start file: a layered picture opens as saved, an image is framed
  // with the previous frame, anything else is tried as the frame. False
  // when no picture could be made at all.
  bool Start(const std::string& startFile, const std::string& previousFrame, base::Size client);
  // Open and the recent files: a layered picture in a window of its own, an
  // image as the photo of the current picture. False when unreadable.
  bool OpenFile(const std::string& path);
  // Takes the picture over into a new front window.
  ui::PictureWindow* Show(picture::Picture* picture);
  void Relayout(base::Size client);

  // The screen's commands; true when taken.
  bool Command(uint32_t event, int32_t value);
  // Mouse on the picture windows and the canvas, and the shortcut keys.
  bool Message(const platform::Message& m);
  // Every window with its save question, front to back; false at the first
  // refusal (the rest stay open).
  bool CloseAll();
  bool CloseFront();
  void Paint(imaging::Raster* target, const base::Rect& dirty) const;

  ui::PictureWindowList& windows() { return windows_; }
  CanvasInput& input() { return input_; }
  void SetAsker(SaveAsker* asker) { asker_ = asker; }
  void SetWindow(platform::WindowId window) { window_ = window; }

  // CanvasView
  ViewMapping Mapping() const override;
  base::Size CanvasSize() const override;
  bool Frameless() const override { return windows_.frameless(); }
  void ScrollTo(int x, int y) override;
  void MoveWindowBy(int dx, int dy) override;
  // picture::PictureObserver
  void RefreshCanvas(picture::Picture& picture, const base::Rect& rect) override;

 private:
  base::Rect Placement() const;
  SaveAsker& asker() const;
  bool Key(const platform::Message& m);
  bool Mouse(const platform::Message& m);
  void Zoom(int direction);
  void Redraw(const base::Rect& before);

  picture::FramingSession& session_;
  FramingScreen& framing_;
  ui::PictureWindowList windows_;
  CanvasInput input_;
  SaveAsker* asker_ = nullptr;
  platform::WindowId window_ = platform::kNoWindow;
  base::Size client_{1024, 768};
  bool movingWindow_ = false;
  base::Point anchor_;
};

}  // namespace canvas
