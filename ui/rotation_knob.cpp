/*
 * Turns pointer movement round the knob's centre into an angle. A press records the pointer's
 * starting angle and Turn adds each later change to raw_, so grabbing the knob anywhere does not
 * make it jump. Snapping touches only reported_, which goes into the events and places the marker;
 * raw_ keeps the unsnapped sum, so slow movement can still leave a snap zone.
 */
#include "ui/rotation_knob.h"

#include <cstdlib>
#include <utility>

#include "ui/screen_angle.h"

namespace ui {

namespace {

constexpr int kRatchetDegrees = 3;

base::Rect CentredOn(const base::Rect& centre, const SkinImage* image) {
  if (!image) return {centre.left, centre.top, centre.left, centre.top};
  const int left = centre.left - image->width / 2, top = centre.top - image->height / 2;
  return {left, top, left + image->width, top + image->height};
}

}  // namespace

// In whole degrees 88..92 give 90, 178..182 give 180 and 268..272 give 270. A raw angle of 360,
// which Turn can leave standing, gives 0.
int SnapKnobAngle(int raw) {
  if (raw < 3 || raw > 357) return 0;
  if (raw > 87 && raw < 93) return 90;
  if (raw > 177 && raw < 183) return 180;
  if (raw > 267 && raw <= 272) return 270;
  return raw;
}

RotationKnob::RotationKnob(int32_t id, const base::Rect& centre, const std::string& normalPath,
                           const std::string& pressedPath, const std::string& alternatePath,
                           const std::string& markerPath, const std::string& hint)
    : Control(centre),
      ImageButton(id, centre, normalPath, pressedPath, std::string(), hint, false),
      alternate_(LoadSkin(alternatePath)),
      marker_(LoadSkin(markerPath)) {
  // normal_ exists only once the ImageButton base is built, so the bounds are corrected here.
  bounds = CentredOn(centre, normal_);
}

RotationKnob::~RotationKnob() {
  // Turn may have swapped the faces, so this can be the image that began as pressed_.
  imaging::zgdi_DeleteObject(const_cast<SkinImage*>(alternate_));
  imaging::zgdi_DeleteObject(const_cast<SkinImage*>(marker_));
}

void RotationKnob::SetAngle(int32_t value) {
  // Stored unsnapped: 2 is reported as 2 until a Turn makes it 0.
  raw_ = reported_ = static_cast<int>(value & 0xFFFF);
  Redraw();
}

base::Point RotationKnob::WindowCentre() const {
  base::Rect window;
  GetWindowBounds(&window);
  return {window.left + window.width() / 2, window.top + window.height() / 2};
}

int RotationKnob::AngleOf(base::Point p) const {
  ParentPointToWindow(&p);
  return PointerAngle(WindowCentre(), p);
}

void RotationKnob::Turn(base::Point p) {
  const int angle = AngleOf(p);
  const int delta = angle - lastPointerAngle_;
  accumulated_ += delta;
  // Net turning of more than 3 degrees either way swaps the faces; the count then restarts at 0
  // and drops any excess.
  if (std::abs(accumulated_) > kRatchetDegrees) {
    if (alternate_) std::swap(alternate_, pressed_);
    accumulated_ = 0;
  }
  raw_ += delta;
  // Also settles a pointer crossing the zero line: from raw 100, going from 359 to 1 gives 100 -
  // 358 + 360 = 102.
  if (raw_ < 0) raw_ += 360;
  if (raw_ > 360) raw_ %= 360;
  reported_ = SnapKnobAngle(raw_);
  lastPointerAngle_ = angle;
}

int RotationKnob::OnLeftPress(const PointerEvent& e) {
  if (!ImageButton::OnLeftPress(e)) return 0;
  lastPointerAngle_ = AngleOf(e.at);
  accumulated_ = 0;
  TakeCapture();
  Notify(MakeEvent(kEventDragStarted, commandId), reported_);
  return 1;
}

int RotationKnob::OnPointerMove(const PointerEvent& e) {
  if (!HasCapture() || look() != kLookPressed) return ImageButton::OnPointerMove(e);
  Turn(e.at);
  Redraw();
  Notify(MakeEvent(kEventValueChanging, commandId), reported_);
  return 1;
}

int RotationKnob::OnLeftRelease(const PointerEvent& e) {
  if (!HasCapture()) return 0;
  DropCapture();
  SetLook(kLookNormal);
  // The release position still counts, so the final event includes the last movement.
  Turn(e.at);
  Redraw();
  Notify(MakeEvent(kEventDragEnded, commandId), reported_);
  return 1;
}

void RotationKnob::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  ImageButton::Paint(target, origin, clip);
  if (!marker_) return;
  const base::Point centre{origin.x + bounds.width() / 2, origin.y + bounds.height() / 2};
  // The marker circles at three eighths of the width, 30 pixels for a knob 80 wide.
  const base::Point at = PointAtAngle(centre, reported_, bounds.width() * 3 / 8);
  DrawSkin(target, at.x - marker_->width / 2, at.y - marker_->height / 2, marker_, clip,
           !enabled);
}

}  // namespace ui
