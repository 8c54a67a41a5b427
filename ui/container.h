// A control that owns child controls: routes mouse messages down to them in
// its own coordinates and paints them over its background in array order.
#pragma once

#include <vector>

#include "ui/control.h"

namespace ui {

enum class MouseMessage { kLButtonDown, kLButtonUp, kLButtonDblClk, kRButtonDown, kRButtonUp, kMove };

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

  int OnLButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnLButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnLButtonDblClk(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnRButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnRButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnMouseMove(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  // Forwards to the parent or the router.
  int Notify(ControlEvent event, int32_t value) override;
  // Paints the children; subclasses paint their background first.
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

  // commandId of the child that last handled a button message.
  int32_t lastHit = -1;

 protected:
  // The common routing pattern: presses are hit-tested against bounds,
  // releases and moves pass wherever they are; the position is made relative
  // to the container and offered to the children.
  int Route(MouseMessage kind, WindowHandle window, uint32_t wParam, uint32_t lParam);
  void PaintChildren(imaging::Raster* target, base::Point origin, const base::Rect& clip);
  static int Deliver(Control* child, MouseMessage kind, WindowHandle window, uint32_t wParam,
                     uint32_t lParam);

  std::vector<Control*> children_;
};

}  // namespace ui
