// The rotation knob: an image button turned by dragging round its centre.
// A drag reports 103, 102 for every move and 104 with the angle (0..359,
// clockwise from the right, snapped to 0, 90, 180 and 270 near them); the
// pressed face swaps with an alternate one every few degrees like a ratchet.
#pragma once

#include <string>

#include "ui/buttons.h"

namespace ui {

class RotationKnob : public ImageButton {
 public:
  // centre: the top-left of the given rectangle; the bounds are the normal
  // image centred on it.
  RotationKnob(int32_t commandId, const base::Rect& centre, const std::string& normalPath,
               const std::string& pressedPath, const std::string& alternatePath,
               const std::string& markerPath, const std::string& hint);
  ~RotationKnob() override;

  // value & 0xFFFF becomes the raw and the reported angle.
  void SetAngle(int32_t value);
  int32_t GetValue() const override { return reported_; }
  int rawAngle() const { return raw_; }
  // The image the pressed look shows now (it alternates while turning).
  const SkinImage* pressedImage() const { return pressed_; }

  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  base::Point WindowCentre() const;
  int AngleOf(base::Point p) const;  // p in the parent's coordinates
  void Turn(base::Point p);

  const SkinImage* alternate_;
  const SkinImage* marker_;
  int reported_ = 0;
  int raw_ = 0;
  int lastPointerAngle_ = 0;
  int accumulated_ = 0;
};

// The reported angle of a raw one: 0 below 3 or above 357, 90 within 87..93,
// 180 within 177..183, 270 within 267..272 (ends as the knob has them).
int SnapKnobAngle(int raw);

}  // namespace ui
