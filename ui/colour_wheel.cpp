/*
 * Picks a colour from a hue ring around a square of saturation and lightness. The state is hue_,
 * lightness_ and saturation_; the square's pixels and both markers are derived from it and must be
 * refreshed when it changes. A press chooses ring or square, and moves keep to that part until the
 * release. User changes run through Changed, which calls the listeners, while SetColour updates
 * the wheel without calling them.
 */
#include "ui/colour_wheel.h"

#include <algorithm>
#include <cmath>

#include "ui/box_drawing.h"
#include "ui/colour_swatch.h"
#include "ui/screen_angle.h"
#include "ui/skin.h"

namespace ui {

namespace {

constexpr int kMarkerSize = 3;

// 24-bit pixel (B, G, R) of a colour word.
void PutColour(uint8_t* p, uint32_t colour) {
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
}

// The three-pixel box is centred on p: for (10, 10) it covers 9 to 11 both ways.
base::Rect MarkerAt(base::Point p) { return {p.x - 1, p.y - 1, p.x - 1 + kMarkerSize, p.y - 1 + kMarkerSize}; }

}  // namespace

// The square is inscribed in the ring's inner circle, so its side is the inner radius times the
// root of 2: 100 gives 141. side_ is computed from radius_, so radius_ must stay declared before
// it.
ColourWheel::ColourWheel(const base::Rect& r, ColourChanged changed, CurrentColour current)
    : Control(r),
      changed_(std::move(changed)),
      current_(std::move(current)),
      radius_(std::max(0, r.width() / 2)),
      side_(std::max(0, (radius_ - kRingThickness) * 1414 / 1000)) {
  BuildRing();
  SetColour(current_ ? current_() : 0);
}

void ColourWheel::SetColour(uint32_t colour) {
  const adjust::Hls hls = adjust::RgbToHls(colour);
  hue_ = hls.hue;
  lightness_ = hls.lightness;
  saturation_ = hls.saturation;
  BuildSquare();
  PlaceMarkers();
  Redraw();
}

base::Rect ColourWheel::SquareRect() const {
  const base::Point c = Centre();
  const int left = c.x - side_ / 2, top = c.y - side_ / 2;
  return {left, top, left + side_, top + side_};
}

// The ring shows every hue whatever the current colour, so building it once in the constructor is
// enough. A refused size or failed allocation leaves ring_ empty.
void ColourWheel::BuildRing() {
  const int d = 2 * radius_;
  if (!imaging::RasterSizeAllowed(d, d)) return;
  ring_.reset(imaging::NewRGBAPic(d, d));
  if (!ring_) return;
  const int inner = radius_ - kRingThickness;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const int dx = x - radius_, dy = y - radius_;
      const double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      if (dist < inner || dist > radius_) continue;
      const int angle = PointerAngle({radius_, radius_}, {x, y});
      uint8_t* p = ring_->pixel(x, y);
      // Half lightness with full saturation gives the pure hue of that angle.
      PutColour(p, adjust::HlsToRgb(angle, 500, 1000));
      p[3] = 255;
    }
}

void ColourWheel::BuildSquare() {
  if (!imaging::RasterSizeAllowed(side_, side_)) return;
  // The raster is allocated once and refilled for each new hue. Saturation grows to the right and
  // lightness towards the top: with side 200, pixel (50, 50) has saturation 250 and lightness 750.
  if (!square_) square_.reset(imaging::NewRGBPic(side_, side_));
  if (!square_) return;
  for (int y = 0; y < side_; ++y)
    for (int x = 0; x < side_; ++x)
      PutColour(square_->pixel(x, y),
                adjust::HlsToRgb(hue_, (side_ - y) * 1000 / side_, x * 1000 / side_));
}

// Reverses the mapping of BuildSquare: with side 200, saturation 250 and lightness 750 put the
// marker 50 right of and 50 below the square's corner. The hue marker sits midway across the ring.
void ColourWheel::PlaceMarkers() {
  hueMarker_ = PointAtAngle(Centre(), hue_, radius_ - kRingThickness / 2);
  const base::Rect sq = SquareRect();
  squareMarker_ = {sq.left + saturation_ * side_ / 1000,
                   sq.top + (1000 - lightness_) * side_ / 1000};
}

base::Point ColourWheel::Local(base::Point p) const {
  return {p.x - bounds.left, p.y - bounds.top};
}

bool ColourWheel::OnRing(base::Point local) const {
  const base::Point c = Centre();
  const double dx = local.x - c.x, dy = local.y - c.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  return d >= radius_ - kRingThickness && d <= radius_;
}

void ColourWheel::TakeSquarePoint(base::Point local) {
  if (side_ <= 0) return;
  const base::Rect sq = SquareRect();
  // Clamping lets a drag beyond the square stick to its edge. side_ itself is allowed, so both
  // values can reach the full 1000. The check above also avoids dividing by zero.
  const int x = std::clamp(local.x - sq.left, 0, side_);
  const int y = std::clamp(local.y - sq.top, 0, side_);
  saturation_ = x * 1000 / side_;
  lightness_ = (side_ - y) * 1000 / side_;
}

// The markers are placed after the callback, so they also follow a colour that the callback sets
// on the wheel.
void ColourWheel::Changed() {
  if (changed_) changed_(Colour());
  PlaceMarkers();
  if (after_) after_(this);
  Redraw();
}

int ColourWheel::OnLeftPress(const PointerEvent& e) {
  if (!enabled || !AcceptsMouse() || !HitTest(e.at)) return 0;
  const base::Point local = Local(e.at);
  // A press in the gaps between ring and square is not taken. Otherwise draggingSquare_ fixes
  // which part the whole drag changes.
  if (OnRing(local)) {
    draggingSquare_ = false;
    hue_ = PointerAngle(Centre(), local);
    BuildSquare();
  } else if (SquareRect().Contains(local)) {
    draggingSquare_ = true;
    TakeSquarePoint(local);
  } else {
    return 0;
  }
  base::Rect w;
  GetWindowBounds(&w);
  if (Settings().SoundOn()) Sound().StartLoop(kWheelDragSound, w.left + local.x);
  Changed();
  pressed_ = true;
  // Capture keeps the drag's moves and its release coming when the pointer leaves the wheel.
  TakeCapture();
  Pointer().SetPointer(kColourPickPointer);
  return 1;
}

int ColourWheel::OnPointerMove(const PointerEvent& e) {
  const base::Point local = Local(e.at);
  if (!pressed_) {
    if (!AcceptsMouse() || !HitTest(e.at)) return 0;
    if (!OnRing(local) && !SquareRect().Contains(local)) return 0;
    Pointer().SetPointer(kColourPickPointer);
    return 1;
  }
  // During a drag there is no hit test: the ring uses only the pointer's angle and the square
  // clamps the point.
  if (draggingSquare_) {
    TakeSquarePoint(local);
  } else {
    const int hue = PointerAngle(Centre(), local);
    // Refilling the square recomputes all its pixels, so it is skipped while the hue stays the
    // same.
    if (hue != hue_) {
      hue_ = hue;
      BuildSquare();
    }
  }
  Changed();
  Pointer().SetPointer(kColourPickPointer);
  return 1;
}

int ColourWheel::OnLeftRelease(const PointerEvent& e) {
  if (!pressed_) return AcceptsMouse() && HitTest(e.at) ? 1 : 0;
  pressed_ = false;
  draggingSquare_ = false;
  DropCapture();
  Sound().StopLoop();
  return 1;
}

int ColourWheel::OnRightPress(const PointerEvent& e) {
  if (!AcceptsMouse() || !HitTest(e.at)) return 0;
  rightPressed_ = true;
  Sound().StopLoop();
  return 1;
}

int ColourWheel::OnRightRelease(const PointerEvent& e) {
  // A release that follows a right press on the wheel is taken wherever it ends; without one it
  // must be over the wheel.
  const bool was = rightPressed_;
  rightPressed_ = false;
  if (!was && (!AcceptsMouse() || !HitTest(e.at))) return 0;
  Sound().StopLoop();
  return 1;
}

void ColourWheel::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!visible) return;
  const base::Point c = Centre();
  const bool grey = !enabled;
  DrawSkin(target, origin.x + c.x - radius_, origin.y + c.y - radius_, ring_.get(), clip, grey);
  const base::Rect sq = SquareRect();
  DrawSkin(target, origin.x + sq.left, origin.y + sq.top, square_.get(), clip, grey);
  // The markers invert what is beneath them, so they must be drawn after the ring and the square.
  InvertOutline(target, MarkerAt({origin.x + hueMarker_.x, origin.y + hueMarker_.y}), clip);
  InvertOutline(target, MarkerAt({origin.x + squareMarker_.x, origin.y + squareMarker_.y}), clip);
}

}  // namespace ui
