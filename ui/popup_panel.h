// The PopupPanel: the container every dialog and message box is made of (a
// skin or a generated box with a title strip, children in front-to-back
// order, a drag strip, an event handler).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/raster.h"
#include "ui/control.h"

namespace ui {

// Window handle, event word, value; nonzero when handled.
using PanelHandler = int (*)(WindowHandle window, ControlEvent event, int32_t value);

enum PanelKind : int { kPanelAlpha = 0, kPanelPlain = 1 };

class PopupPanel : public virtual Control {
 public:
  // Skin background at opacity 255; an unreadable skin leaves none.
  PopupPanel(const base::Rect& bounds, const base::Rect& dragStrip, const std::string& skinPath);
  // Generated background (when opacity is nonzero) of the kind, with a soft
  // shadow: the bounds grow by 10 in both directions at the same top-left.
  PopupPanel(const base::Rect& bounds, const base::Rect& dragStrip, uint32_t bodyColour, uint32_t titleColour,
             int opacity, int kind);
  ~PopupPanel() override;

  bool HitTest(base::Point p) const override;
  bool AcceptsMouse() const override;
  void SetNotifyHandler(NotifyHandler handler) override;
  void SetPanelHandler(PanelHandler handler) { handler_ = handler; }
  int Notify(ControlEvent event, int32_t value) override;
  int OnChar(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnKeyDown(WindowHandle window, uint32_t key, uint32_t flags) override;
  // Nothing while disabled or busy; otherwise children first (front to back),
  // and a press on the drag strip starts dragging the whole panel.
  int OnPointer(const PointerEvent& event) override;
  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnLeftDoubleClick(const PointerEvent& event) override;
  int OnRightPress(const PointerEvent& event) override;
  int OnRightRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;
  void SetChildren(Control* const* children, int count) override;
  Control* const* GetChildren(int* count) const override;

  const imaging::Raster* background() const { return background_.get(); }
  const base::Rect& dragStrip() const { return dragStrip_; }
  bool dragging() const { return dragging_; }

 private:
  void GenerateBackground(int kind);
  // Whether a drag in progress may go on (no other control holds the capture).
  bool DragAllowed() const;
  // Moves the panel so the drag offset stays under p (parent coordinates).
  void DragTo(base::Point p);
  void MoveDuringDrag(base::Point pointer);
  bool ChildHoldsCapture() const;
  // The first child (front to back) that takes the event, in panel coordinates.
  int OfferChildren(const PointerEvent& e);

  bool busy_ = false;
  imaging::RasterPtr background_;
  int opacity_ = 255;
  std::vector<Control*> children_;
  base::Rect dragStrip_;
  base::Rect designBounds_;
  uint32_t bodyColour_ = 0;
  uint32_t titleColour_ = 0;
  bool dragging_ = false;
  base::Point dragOffset_;
  PanelHandler handler_ = nullptr;
};

// A panel's background with a soft shadow of radius pixels in colour: a
// raster 2 x radius wider and higher with the image in its middle.
imaging::Raster* SurroundWithSoftShadow(const imaging::Raster* image, int radius, uint32_t colour);

}  // namespace ui
