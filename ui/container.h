// A control that owns child controls: routes mouse messages down to them in
// its own coordinates and paints them over its background in array order.
#pragma once

#include <vector>

#include "ui/control.h"

namespace ui {

class Container : public virtual Control {
 public:
  explicit Container(const base::Rect& bounds);
  ~Container() override;

  // Deletes the previous children, takes the new ones and becomes their parent.
  void SetChildren(Control* const* children, int count) override;
  Control* const* GetChildren(int* count) const override;
  // As the base, and also true while a child (at any depth) holds the capture.
  bool AcceptsMouse() const override;
  bool ChildHoldsCapture() const;

  // The common routing pattern: presses are hit-tested against bounds,
  // releases and moves pass wherever they are; the event is made relative to
  // the container and offered to the children.
  int OnPointer(const PointerEvent& event) override;
  // Forwards to the parent or the router.
  int Notify(ControlEvent event, int32_t value) override;
  // Paints the children; subclasses paint their background first.
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

  // commandId of the child that last handled a button message.
  int32_t lastHit = -1;

 protected:
  void PaintChildren(imaging::Raster* target, base::Point origin, const base::Rect& clip);

  std::vector<Control*> children_;
};

}  // namespace ui
