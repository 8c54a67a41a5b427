/*
 * Owns a list of child controls and passes pointer events and painting down to them. An incoming
 * event is shifted into the container's coordinates; a move goes to the whole list, while a button
 * event stops at the first child that handles it. Events reported by children climb the other way,
 * through Notify to the parent or the router.
 */
#include "ui/container.h"

namespace ui {

Container::Container(const base::Rect& r) : Control(r) {}

Container::~Container() {
  for (Control* child : children_) delete child;
}

void Container::SetChildren(Control* const* children, int count) {
  // The old children are deleted before the array is read, so it must not contain any of them.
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

// Without the second test a child's own capture would make the container refuse the very moves and
// release the child is waiting for.
bool Container::AcceptsMouse() const { return Control::AcceptsMouse() || ChildHoldsCapture(); }

int Container::OnPointer(const PointerEvent& e) {
  if (!AcceptsMouse()) return 0;
  // Only presses must land inside: releases and moves outside still reach
  // the children, so a press or drag begun on a child can end anywhere.
  if (e.IsPress() && !Control::HitTest(e.at)) return 0;
  const PointerEvent local = e.Within(bounds);
  if (e.kind == PointerKind::kMove) {
    int handled = 0;
    // There is no early exit: a child the pointer has just left must also see the move to notice
    // it.
    for (Control* child : children_) handled |= child->OnPointer(local) ? 1 : 0;
    if (handled) Pointer().SetPointer(kNormalPointer);
    return handled;
  }
  // Where children overlap, the one earliest in the array is asked first.
  for (Control* child : children_) {
    if (child->OnPointer(local)) {
      lastHit = child->commandId;
      return 1;
    }
  }
  return 0;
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
