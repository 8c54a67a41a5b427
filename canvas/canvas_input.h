// What the mouse and the space bar do on the picture of the active picture
// window: dragging the frame pans the view (in frameless mode it moves the
// window), dragging the photo moves it behind the frame, a click into an
// empty frame opens a photo. Points are canvas pixels unless named window
// points; the view mapping turns one into the other.
#pragma once

#include <functional>

#include "base/geometry.h"
#include "picture/framing_session.h"

namespace canvas {

// The active window's view: the visible part of the canvas (a, canvas
// pixels) and where it is shown (b, main-window coordinates).
struct ViewMapping {
  base::Rect a;
  base::Rect b;

  base::Point MapToB(base::Point p) const;  // canvas to window
  base::Point MapToA(base::Point p) const;  // window to canvas
  bool InViewArea(base::Point p) const { return a.Contains(p); }
};

// The picture window the canvas works in.
class CanvasView {
 public:
  virtual ~CanvasView() = default;
  virtual ViewMapping Mapping() const = 0;
  virtual base::Size CanvasSize() const = 0;
  virtual bool Frameless() const = 0;
  virtual void ScrollTo(int x, int y) = 0;         // canvas pixels, clamped by the view
  virtual void MoveWindowBy(int dx, int dy) = 0;   // frameless mode
};

enum CanvasMode : int { kModeMovePhoto = 242, kModeHand = 245, kModeOpenPhoto = 305 };
enum CanvasCursor : int { kCursorArrow = 100, kCursorHand = 102, kCursorMove = 129 };

class CanvasInput {
 public:
  CanvasInput(picture::FramingSession& session, CanvasView& view) : session_(session), view_(view) {}

  // A left press on the canvas: false when not taken (outside the view, no
  // picture, not on the framed picture).
  bool Press(base::Point p);
  void Move(base::Point p);
  void Release(base::Point p);
  // The space bar: the hand tool while held, when no press is in progress.
  void SpaceDown();
  void SpaceUp();

  int mode() const { return mode_; }
  int cursor() const { return cursor_; }
  bool pressed() const { return pressed_; }
  // A release over the framed picture in an empty frame (command 2048).
  std::function<void()> openPhoto;

 private:
  void Pan(base::Point window);

  picture::FramingSession& session_;
  CanvasView& view_;
  int mode_ = kModeMovePhoto;
  int cursor_ = kCursorArrow;
  bool pressed_ = false;
  base::Point pressPoint_;
  bool spaceHeld_ = false;
  int savedMode_ = kModeMovePhoto;
  int savedCursor_ = kCursorArrow;
};

}  // namespace canvas
