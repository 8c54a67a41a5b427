#include "ui/object_stack.h"

#include <algorithm>

namespace ui {

ObjectStack::~ObjectStack() { Clear(); }

void ObjectStack::PushTop(Control* object) {
  if (object) objects_.push_back(object);
}

bool ObjectStack::Remove(Control* object) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it == objects_.end()) return false;
  objects_.erase(it);
  delete object;
  return true;
}

void ObjectStack::Clear() {
  std::vector<Control*> gone;
  gone.swap(objects_);
  for (Control* object : gone) delete object;
}

void ObjectStack::Paint(imaging::Raster* target, const base::Rect& dirty) const {
  for (Control* c : objects_)
    if (c->visible && !c->bounds.Intersect(dirty).empty()) c->Paint(target, c->bounds.origin(), dirty);
}

// By index: a handler may remove objects while the stack is walked.
int ObjectStack::OfferPointer(const PointerEvent& event) const {
  for (size_t i = objects_.size(); i-- > 0;) {
    if (i >= objects_.size()) continue;
    Control* c = objects_[i];
    if (c->enabled && c->visible && c->OnPointer(event)) return 1;
  }
  return 0;
}

void ObjectStack::OfferTimer(WindowHandle window, int timerId, uint32_t lParam) const {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->OnTimer(window, timerId, lParam);
}

}  // namespace ui
