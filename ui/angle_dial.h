// The angle dial: a disc with a line from its centre towards the pointer
// and the angle's number at its corner. Its angle runs 0 to the left, 90
// below, 180 to the right and 270 above; the number shown is the angle plus
// 180 (0 to the right, counting up anticlockwise). Reports 301 on a press,
// 303 while dragging and 302 on the release, with the angle.
#pragma once

#include "imaging/raster.h"
#include "ui/control.h"

namespace ui {

class AngleDial : public virtual Control {
 public:
  AngleDial(int32_t commandId, const base::Rect& bounds, int angle, uint32_t lineColour,
            uint32_t discColour);

  void SetAngle(int angle);
  int32_t GetValue() const override { return angle_; }
  // The dial angle of a point in the parent's coordinates.
  int AngleOfPoint(base::Point p) const;
  base::Point LineEnd() const { return lineEnd_; }  // in the dial's own coordinates

  bool HitTest(base::Point p) const override;
  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int OnRightPress(const PointerEvent& event) override;
  int OnRightRelease(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  void Update(int angle);

  imaging::RasterPtr disc_;
  imaging::RasterPtr number_;
  base::Point centre_;
  int radius_;
  int angle_ = 0;
  uint32_t lineColour_;
  uint32_t discColour_;
  base::Point lineEnd_;
  bool pressed_ = false;
};

}  // namespace ui
