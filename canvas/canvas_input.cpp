/*
 * Turns pointer and space key events into panning, moving the photo or opening one. Press chooses
 * the mode, Move acts on it and Release finishes it; Move and Release do nothing without an
 * accepted press. pressPoint_ is the last pointer position, in window coordinates for a pan and in
 * canvas coordinates for a photo move. Holding space forces the hand mode and keeps the former
 * mode for its release.
 */
#include "canvas/canvas_input.h"

#include <algorithm>

#include "picture/framing.h"

namespace canvas {

namespace {

// Equal sizes or an empty source only shift the value. Otherwise it is scaled, with a 64-bit
// product against overflow: 51 from 0..200 to 10..110 gives 25 + 10 = 35.
int Map(int v, int from, int fromSize, int to, int toSize) {
  if (fromSize == toSize || fromSize == 0) return v + to - from;
  return static_cast<int>(int64_t(v - from) * toSize / fromSize) + to;
}

}  // namespace

base::Point ViewMapping::MapToB(base::Point p) const {
  return {Map(p.x, a.left, a.width(), b.left, b.width()),
          Map(p.y, a.top, a.height(), b.top, b.height())};
}

base::Point ViewMapping::MapToA(base::Point p) const {
  return {Map(p.x, b.left, b.width(), a.left, a.width()),
          Map(p.y, b.top, b.height(), a.top, a.height())};
}

bool CanvasInput::Press(base::Point p) {
  picture::Picture* picture = picture::CurrentPicture();
  if (!picture || !view_.Mapping().InViewArea(p)) return false;
  if (spaceHeld_ || picture::OnFrame(p.x, p.y)) {
    mode_ = kModeHand;
    cursor_ = kCursorHand;
  } else if (picture::OnPhoto(p.x, p.y)) {
    const bool photo = picture::HasPhoto();
    mode_ = photo ? kModeMovePhoto : kModeOpenPhoto;
    cursor_ = photo ? kCursorMove : kCursorArrow;
  } else {
    return false;
  }
  pressed_ = true;
  // Scrolling changes the canvas point under a still pointer, so a pan is measured in window
  // coordinates.
  if (mode_ == kModeHand) pressPoint_ = view_.Mapping().MapToB(p);
  if (mode_ == kModeMovePhoto) pressPoint_ = p;
  return true;
}

void CanvasInput::Pan(base::Point window) {
  const base::Point d{window.x - pressPoint_.x, window.y - pressPoint_.y};
  pressPoint_ = window;
  if (d.x == 0 && d.y == 0) return;
  if (view_.Frameless()) {
    view_.MoveWindowBy(d.x, d.y);
    return;
  }
  // Window pixels to canvas pixels, so that the picture follows the pointer
  // at every zoom.
  const ViewMapping m = view_.Mapping();
  const base::Size canvas = view_.CanvasSize();
  const int dx = m.b.width() ? int(int64_t(d.x) * m.a.width() / m.b.width()) : d.x;
  const int dy = m.b.height() ? int(int64_t(d.y) * m.a.height() / m.b.height()) : d.y;
  // The view moves against the pointer: with 400 canvas pixels shown on 800, a drag of 10 to the
  // right lowers left by 5.
  const int x = std::clamp(m.a.left - dx, 0, std::max(0, canvas.width - m.a.width()));
  const int y = std::clamp(m.a.top - dy, 0, std::max(0, canvas.height - m.a.height()));
  if (x != m.a.left || y != m.a.top) view_.ScrollTo(x, y);
}

void CanvasInput::Move(base::Point p) {
  if (!pressed_) return;
  if (mode_ == kModeMovePhoto) {
    session_.MoveLayer(picture::CurrentPicture(), p.x - pressPoint_.x, p.y - pressPoint_.y);
    pressPoint_ = p;
  } else if (mode_ == kModeHand) {
    Pan(view_.Mapping().MapToB(p));
  }
}

void CanvasInput::Release(base::Point p) {
  if (!pressed_) return;
  pressed_ = false;
  if (mode_ == kModeMovePhoto) {
    session_.EndMove(picture::CurrentPicture());
    pressPoint_ = {};
  } else if (mode_ == kModeOpenPhoto && picture::OnFramedPicture(p.x, p.y) && openPhoto) {
    openPhoto();
  }
  if (spaceHeld_) {
    mode_ = kModeHand;
    cursor_ = kCursorHand;
  } else {
    cursor_ = kCursorArrow;
  }
}

void CanvasInput::SpaceDown() {
  // A repeated key press would otherwise save the hand mode as the mode to return to.
  if (spaceHeld_ || pressed_) return;
  spaceHeld_ = true;
  savedMode_ = mode_;
  savedCursor_ = cursor_;
  mode_ = kModeHand;
  cursor_ = kCursorHand;
}

void CanvasInput::SpaceUp() {
  if (!spaceHeld_) return;
  spaceHeld_ = false;
  if (pressed_) return;  // the drag ends as a pan
  mode_ = savedMode_;
  cursor_ = savedCursor_;
}

}  // namespace canvas
