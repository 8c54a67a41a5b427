/*
 * Keeps the controls of a screen in one vector, last element on top, and walks it upwards to paint
 * and run timers, downwards for pointer input and hover. Ownership follows membership: the push
 * methods take an object, Unlink and SaveState give it back, and Remove, Clear and the destructor
 * delete. A mode change goes SaveState, StartEmpty, then RestoreState.
 */
#include "ui/object_stack.h"

#include <algorithm>

namespace ui {

ObjectStack::~ObjectStack() { Clear(); }

void ObjectStack::PushTop(Control* object) {
  if (object) objects_.push_back(object);
}

void ObjectStack::PushBottom(Control* object) {
  if (object) objects_.insert(objects_.begin(), object);
}

bool ObjectStack::Find(const Control* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

bool ObjectStack::Unlink(Control* object) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it == objects_.end()) return false;
  objects_.erase(it);
  return true;
}

// The bounds are read before the delete, and the recompose comes last so that the area is
// repainted without the object.
bool ObjectStack::Remove(Control* object, bool redraw) {
  if (!Unlink(object)) return false;
  base::Rect window;
  object->GetWindowBounds(&window);
  delete object;
  if (redraw) RecomposeVisible(window);
  return true;
}

bool ObjectStack::BringToTop(Control* object) {
  if (!Unlink(object)) return false;
  PushTop(object);
  return true;
}

bool ObjectStack::PushToBottom(Control* object) {
  if (!Unlink(object)) return false;
  PushBottom(object);
  return true;
}

// The vector is emptied before the deletes, so a destructor that looks at the stack finds it
// empty.
void ObjectStack::Clear() {
  std::vector<Control*> gone;
  gone.swap(objects_);
  for (Control* object : gone) delete object;
  active_ = false;
}

ObjectStack::State ObjectStack::SaveState() {
  State state{std::move(objects_), active_};
  objects_.clear();
  return state;
}

// Drops the pointers without deleting them, so SaveState must have taken the objects first.
void ObjectStack::StartEmpty() {
  objects_.clear();
  active_ = true;
}

void ObjectStack::RestoreState(State state) {
  Clear();
  objects_ = std::move(state.objects);
  active_ = state.active;
}

void ObjectStack::Paint(imaging::Raster* target, const base::Rect& dirty) const {
  for (Control* c : objects_)
    if (c->visible && !c->bounds.Intersect(dirty).empty()) c->Paint(target, c->bounds.origin(), dirty);
}

// By index: a handler may remove objects while the stack is walked.
int ObjectStack::OfferPointer(const PointerEvent& event) {
  if (!active_ || objects_.empty()) return 0;
  int handled = 0;
  for (size_t i = objects_.size(); i-- > 0 && !handled;) {
    // An object that declined the event may still have removed others, leaving i past the end.
    if (i >= objects_.size()) continue;
    Control* c = objects_[i];
    if (!c->enabled || !c->visible || !c->OnPointer(event)) continue;
    handled = 1;
    // Find compares addresses without touching c, which the handler may have deleted.
    if (raiseOnPress_ && event.kind == PointerKind::kLButtonDown && Find(c) && c != top()) {
      BringToTop(c);
      c->Redraw();
    }
  }
  if (event.kind == PointerKind::kMove) HoverPass(event.at);
  return handled;
}

void ObjectStack::OfferTimer(WindowHandle window, int timerId, uint32_t lParam) const {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->OnTimer(window, timerId, lParam);
}

void ObjectStack::SetHoverFeedback(bool on) {
  hoverFeedback_ = on;
  if (on) return;
  for (Control* c : objects_) {
    auto* h = dynamic_cast<HoverObject*>(c);
    if (h && !h->hoverFlag) {
      h->hoverFlag = true;
      c->Redraw();
    }
  }
}

void ObjectStack::HoverPass(base::Point p) {
  if (!hoverFeedback_) return;
  for (size_t i = objects_.size(); i-- > 0;) {
    auto* h = dynamic_cast<HoverObject*>(objects_[i]);
    if (!h) continue;
    bool over = objects_[i]->HitTest(p);
    // The flag means "away", so equality means it is stale: pointer over (true) and flag true
    // turns the flag false.
    if (over == h->hoverFlag) {
      h->hoverFlag = !over;
      objects_[i]->Redraw();
    }
  }
}

}  // namespace ui
