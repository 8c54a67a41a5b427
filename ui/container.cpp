#include "ui/container.h"

namespace ui {

Container::Container(const base::Rect& r) : Control(r) {}

Container::~Container() {
  for (Control* child : children_) delete child;
}

void Container::SetChildren(Control* const* children, int count) {
  for (Control* child : children_) delete child;
  children_.clear();
  for (int i = 0; i < count; ++i) {
    if (!children[i]) continue;
    children_.push_back(children[i]);
    children[i]->parent = this;
  }
}

Control* const* Container::GetChildren(int* count) const {
  if (count) *count = static_cast<int>(children_.size());
  return children_.empty() ? nullptr : children_.data();
}

bool Container::ChildHoldsCapture() const {
  for (const Control* child : children_) {
    if (child->HasCapture()) return true;
    if (auto* box = dynamic_cast<const Container*>(child); box && box->ChildHoldsCapture())
      return true;
  }
  return false;
}

bool Container::AcceptsMouse() const { return Control::AcceptsMouse() || ChildHoldsCapture(); }

int Container::Deliver(Control* child, MouseMessage kind, WindowHandle window, uint32_t wParam,
                       uint32_t lParam) {
  switch (kind) {
    case MouseMessage::kLButtonDown: return child->OnLButtonDown(window, wParam, lParam);
    case MouseMessage::kLButtonUp: return child->OnLButtonUp(window, wParam, lParam);
    case MouseMessage::kLButtonDblClk: return child->OnLButtonDblClk(window, wParam, lParam);
    case MouseMessage::kRButtonDown: return child->OnRButtonDown(window, wParam, lParam);
    case MouseMessage::kRButtonUp: return child->OnRButtonUp(window, wParam, lParam);
    case MouseMessage::kMove: return child->OnMouseMove(window, wParam, lParam);
  }
  return 0;
}

int Container::Route(MouseMessage kind, WindowHandle window, uint32_t wParam, uint32_t lParam) {
  if (!AcceptsMouse()) return 0;
  base::Point p = platform::UnpackPoint(lParam);
  bool press = kind == MouseMessage::kLButtonDown || kind == MouseMessage::kRButtonDown ||
               kind == MouseMessage::kLButtonDblClk;
  // Only presses must land inside: releases and moves outside still reach
  // the children, so a press or drag begun on a child can end anywhere.
  if (press && !Control::HitTest(p)) return 0;
  uint32_t local = platform::PackPoint(p.x - bounds.left, p.y - bounds.top);
  if (kind == MouseMessage::kMove) {
    int handled = 0;
    for (Control* child : children_) handled |= Deliver(child, kind, window, wParam, local) ? 1 : 0;
    if (handled) Pointer().SetPointer(kNormalPointer);
    return handled;
  }
  for (Control* child : children_) {
    if (Deliver(child, kind, window, wParam, local)) {
      lastHit = child->commandId;
      return 1;
    }
  }
  return 0;
}

int Container::OnLButtonDown(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kLButtonDown, w, wp, lp);
}
int Container::OnLButtonUp(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kLButtonUp, w, wp, lp);
}
int Container::OnLButtonDblClk(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kLButtonDblClk, w, wp, lp);
}
int Container::OnRButtonDown(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kRButtonDown, w, wp, lp);
}
int Container::OnRButtonUp(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kRButtonUp, w, wp, lp);
}
int Container::OnMouseMove(WindowHandle w, uint32_t wp, uint32_t lp) {
  return Route(MouseMessage::kMove, w, wp, lp);
}

int Container::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void Container::PaintChildren(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  for (Control* child : children_) {
    base::Point at{origin.x + child->bounds.left, origin.y + child->bounds.top};
    child->Paint(target, at, clip);
  }
}

void Container::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  PaintChildren(target, origin, clip);
}

}  // namespace ui
