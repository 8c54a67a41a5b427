// Picture windows on the desk: every open picture in its own framed view
// with a title strip, scroll bars when the zoomed picture does not fit, and
// nine zoom levels. The windows form one front-to-back list; the front one
// is the active picture the canvas works on and the only one painted.
// Rectangles are main-window coordinates; the canvas area is canvas pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "picture/picture.h"

namespace ui {

constexpr int kZoomTable[] = {10, 25, 50, 75, 100, 150, 200, 300, 400};
constexpr int kZoomCount = 9;
constexpr int kZoomActual = 4;  // 100 %
constexpr int kTitleArea = 22;
constexpr int kWindowBorder = 3;
constexpr int kScrollBarThickness = 20;
constexpr int kMinWindowSide = 101;  // a resize to 100 pixels or less is refused

class PictureWindow {
 public:
  // Takes the picture over: closing the window frees it.
  PictureWindow(picture::Picture* picture, base::Rect bounds);
  ~PictureWindow();
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  picture::Picture* picture() const { return picture_; }
  const base::Rect& bounds() const { return bounds_; }
  const base::Rect& viewRect() const { return view_; }
  base::Point scroll() const { return scroll_; }
  int zoomIndex() const { return zoom_; }
  int zoomPercent() const { return kZoomTable[zoom_]; }
  bool hasHorizontalBar() const { return hBar_; }
  bool hasVerticalBar() const { return vBar_; }
  bool frameless() const { return frameless_; }

  // The picture's canvas size, and zoomed.
  base::Size CanvasSize() const;
  base::Size ZoomedSize() const;
  // The visible part of the canvas, in canvas pixels.
  base::Rect CanvasArea() const;
  // "name   [150%]".
  std::string Title() const;

  // Places the window at the rectangle: the view, the scroll bars and the
  // scroll position follow. False (nothing changes) for a rectangle of 100
  // pixels or less in either direction.
  bool Layout(base::Rect bounds);
  void MoveBy(int dx, int dy);
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  // Scroll position in zoomed pixels, clamped to [0, zoomed - view].
  void ScrollTo(int x, int y);
  void ScrollBy(int dx, int dy) { ScrollTo(scroll_.x + dx, scroll_.y + dy); }
  // Frameless: the zoomed picture alone, centred horizontally on a screen
  // of this width, its top 50 pixels above the screen; leaving restores the
  // framed rectangle.
  void SetFrameless(bool on, int screenWidth);
  // The picture's canvas changed size since the last layout.
  bool CanvasResized() const { return CanvasSize() != laidOut_; }
  // The largest zoom up to 100 % that shows the whole picture, its middle
  // in the middle of the view.
  void Fit();
  // Inside the title strip (moves the window).
  bool InTitle(base::Point p) const;

  // Draws the window: frame and title (greyed when not in front), then the
  // visible part of the picture scaled to the zoom.
  void Paint(imaging::Raster* target, const base::Rect& dirty, bool front) const;

 private:
  void setZoom(int index);

  picture::Picture* picture_;
  base::Rect bounds_;
  base::Rect framed_;  // the framed bounds, kept while frameless
  base::Rect view_;
  base::Point scroll_;
  int zoom_ = kZoomActual;
  bool hBar_ = false;
  bool vBar_ = false;
  bool frameless_ = false;
  int screenWidth_ = 0;
  base::Size laidOut_;  // the canvas size the layout was made for
};

// The front-to-back list of the open windows.
class PictureWindowList {
 public:
  // Whether a picture may close (its save question); true closes it.
  using Ask = std::function<bool(picture::Picture*)>;

  // Told whenever a window becomes the front one (null: none is left).
  std::function<void(PictureWindow*)> onActivate;

  PictureWindow* Open(picture::Picture* picture, base::Rect bounds);
  // With ask, a refusal leaves everything as it was (false).
  bool Close(PictureWindow* window, const Ask& ask);
  // From the front; stops at the first refusal (false).
  bool CloseAll(const Ask& ask);
  void BringToFront(PictureWindow* window);
  // F6 and Shift+F6: the next window from the back to the front, and the
  // front one to the back.
  void Cycle(bool forward);

  PictureWindow* Front() const { return windows_.empty() ? nullptr : windows_.front().get(); }
  bool IsFront(const PictureWindow* w) const { return Front() == w; }
  // The first window from the front that contains the point.
  PictureWindow* WindowAt(base::Point p) const;
  PictureWindow* WindowOf(const picture::Picture* picture) const;
  size_t size() const { return windows_.size(); }
  PictureWindow* at(size_t i) const { return windows_[i].get(); }  // 0 is the front
  // The frameless mode of every window.
  void SetFrameless(bool on, int screenWidth);
  bool frameless() const { return frameless_; }

 private:
  void activate();

  std::vector<std::unique_ptr<PictureWindow>> windows_;
  bool frameless_ = false;
  int screenWidth_ = 0;
};

}  // namespace ui
