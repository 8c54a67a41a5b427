/*
 * Lets the user move or resize a rectangle with the mouse inside a limit. A press records the
 * grip, the pointer position and the starting bounds; moves and the release derive the new bounds
 * from that record, and Show applies them and has the screen redrawn. The release ends the capture
 * and reports the result through Notify. Painting and hit testing place the corner grips with the
 * same helper, so what is seen is what can be grabbed.
 */
#include "ui/selection_frame.h"

#include <algorithm>

#include "ui/box_drawing.h"
#include "ui/colour_swatch.h"

namespace ui {

namespace {

constexpr int kDiagonalPointer = 120;      // north-west to south-east
constexpr int kAntiDiagonalPointer = 121;  // north-east to south-west

base::Rect GripSquare(int x, int y) { return {x, y, x + kGripSize, y + kGripSize}; }

// The largest size within (maxW, maxH) of at least the minimum (scaled to the
// aspect for its shorter side) with the aspect aw : ah, reducing the larger side.
void FitToAspect(int* w, int* h, int aw, int ah, int maxW, int maxH) {
  if (aw <= 0 || ah <= 0) return;
  // For 200 : 100 the minimum is 36 by 18. The maximum is applied after it, so a tight limit can
  // still push the size below the minimum.
  const int minW = aw >= ah ? kMinimumSelection * aw / ah : kMinimumSelection;
  const int minH = aw >= ah ? kMinimumSelection : kMinimumSelection * ah / aw;
  *w = std::min(std::max(*w, minW), maxW);
  *h = std::min(std::max(*h, minH), maxH);
  // Cross-multiplying in 64 bits compares the shapes without division or overflow. At 200 : 100, a
  // size of 150 by 60 is too wide (15000 > 12000) and becomes 120 by 60.
  if (static_cast<int64_t>(*w) * ah > static_cast<int64_t>(*h) * aw)
    *w = static_cast<int>(static_cast<int64_t>(*h) * aw / ah);
  else
    *h = static_cast<int>(static_cast<int64_t>(*w) * ah / aw);
}

}  // namespace

// Control is a virtual base, so a class derived from this one must initialise Control itself.
SelectionFrame::SelectionFrame(int32_t id, const base::Rect& r, const base::Rect& limit)
    : Control(r), limit_(limit) {
  commandId = id;
}

int SelectionFrame::GripAt(base::Point p) const {
  if (!bounds.Contains(p)) return kGripNone;
  // Where grips overlap on a very small frame, the first test that matches wins, starting at the
  // top left.
  const base::Rect& b = bounds;
  if (GripSquare(b.left, b.top).Contains(p)) return kGripTopLeft;
  if (GripSquare(b.left, b.bottom - kGripSize).Contains(p)) return kGripBottomLeft;
  if (GripSquare(b.right - kGripSize, b.top).Contains(p)) return kGripTopRight;
  if (GripSquare(b.right - kGripSize, b.bottom - kGripSize).Contains(p)) return kGripBottomRight;
  return kGripInside;
}

base::Rect SelectionFrame::Resized(base::Point p) const {
  const base::Rect& s = startBounds_;
  const bool left = grip_ == kGripTopLeft || grip_ == kGripBottomLeft;
  const bool top = grip_ == kGripTopLeft || grip_ == kGripTopRight;
  // The corner opposite the grip stays put, and the room from it to the limit caps the size.
  const int fixedX = left ? s.right : s.left, fixedY = top ? s.bottom : s.top;
  const int dx = p.x - start_.x, dy = p.y - start_.y;
  // Dragging a left or top grip towards smaller coordinates enlarges the frame, hence the changed
  // sign. A 100 by 50 frame pulled 20 right and 20 down by its bottom right asks for 120 by 70 and
  // gets 120 by 60.
  int w = s.width() + (left ? -dx : dx), h = s.height() + (top ? -dy : dy);
  const int maxW = left ? fixedX - limit_.left : limit_.right - fixedX;
  const int maxH = top ? fixedY - limit_.top : limit_.bottom - fixedY;
  FitToAspect(&w, &h, s.width(), s.height(), maxW, maxH);
  return {left ? fixedX - w : fixedX, top ? fixedY - h : fixedY, left ? fixedX : fixedX + w,
          top ? fixedY : fixedY + h};
}

base::Rect SelectionFrame::Moved(base::Point p) const {
  base::Rect r = startBounds_.Offset(p.x - start_.x, p.y - start_.y);
  // Pushes the frame back by its overshoot: a right edge at 450 against a limit of 440 gives -10.
  // The left edge is tested first and wins if both stick out.
  const int dx = r.left < limit_.left ? limit_.left - r.left
                 : r.right > limit_.right ? limit_.right - r.right : 0;
  const int dy = r.top < limit_.top ? limit_.top - r.top
                 : r.bottom > limit_.bottom ? limit_.bottom - r.bottom : 0;
  return r.Offset(dx, dy);
}

void SelectionFrame::Show(const base::Rect& next) {
  base::Rect before;
  // The old place must be read before bounds changes, as RecomposeMoved is given it.
  GetWindowBounds(&before);
  bounds = next;
  RecomposeMoved(before);
}

int SelectionFrame::OnLeftPress(const PointerEvent& e) {
  const base::Point p = e.at;
  if (!enabled || !AcceptsMouse()) return 0;
  const int grip = GripAt(p);
  if (grip == kGripNone) return 0;
  grip_ = grip;
  start_ = p;
  // Later moves start from these bounds and not from the last step, so rounding does not build up
  // during a drag.
  startBounds_ = bounds;
  dragging_ = true;
  TakeCapture();
  return 1;
}

int SelectionFrame::OnPointerMove(const PointerEvent& e) {
  const base::Point p = e.at;
  // A drag takes moves even when the pointer has left the frame.
  if (dragging_) {
    Show(grip_ == kGripInside ? Moved(p) : Resized(p));
    return 1;
  }
  if (!AcceptsMouse()) return 0;
  const int grip = GripAt(p);
  if (grip == kGripNone) return 0;
  Pointer().SetPointer(grip == kGripInside ? kMovePointer
                       : (grip == kGripTopLeft || grip == kGripBottomRight) ? kDiagonalPointer
                                                                           : kAntiDiagonalPointer);
  return 1;
}

int SelectionFrame::OnLeftRelease(const PointerEvent& e) {
  if (!dragging_) return 0;
  Show(grip_ == kGripInside ? Moved(e.at) : Resized(e.at));
  // The final Show still needs grip_, so the drag state is cleared after it, and before Notify so
  // that the receiver sees dragging() false.
  dragging_ = false;
  grip_ = kGripNone;
  DropCapture();
  Notify(MakeEvent(kEventClick, commandId), static_cast<int32_t>(platform::PackPoint(bounds.left, bounds.top)));
  return 1;
}

int SelectionFrame::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void SelectionFrame::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!visible) return;
  // Only the size comes from bounds; the position is the origin passed in.
  const base::Rect r{origin.x, origin.y, origin.x + bounds.width(), origin.y + bounds.height()};
  InvertOutline(target, r, clip);
  const base::Point corners[4] = {{r.left, r.top},
                            {r.right - kGripSize, r.top},
                            {r.left, r.bottom - kGripSize},
                            {r.right - kGripSize, r.bottom - kGripSize}};
  for (const base::Point& c : corners) {
    const base::Rect grip = GripSquare(c.x, c.y);
    FillRect(target, grip, 0xFFFFFF, clip);
    InvertOutline(target, grip, clip);
  }
}

}  // namespace ui
