// The z-ordered objects of one screen mode: painted from the bottom up,
// offered pointer messages from the top down. The stack owns its objects.
#pragma once

#include <vector>

#include "ui/control.h"

namespace ui {

class ObjectStack {
 public:
  ObjectStack() = default;
  ObjectStack(const ObjectStack&) = delete;
  ObjectStack& operator=(const ObjectStack&) = delete;
  ~ObjectStack();

  // Puts object on top and takes ownership (null is ignored).
  void PushTop(Control* object);
  // Takes object off and destroys it; false when it is not on the stack.
  bool Remove(Control* object);
  // Destroys every object, from the bottom up.
  void Clear();
  bool empty() const { return objects_.empty(); }
  // Bottom first.
  const std::vector<Control*>& objects() const { return objects_; }

  // Every visible object that meets dirty, from the bottom up, at its own
  // top-left, clipped to dirty.
  void Paint(imaging::Raster* target, const base::Rect& dirty) const;
  // The enabled and visible objects from the top down until one takes it.
  int OfferPointer(const PointerEvent& event) const;
  // Every object, from the bottom up.
  void OfferTimer(WindowHandle window, int timerId, uint32_t lParam) const;

 private:
  std::vector<Control*> objects_;
};

}  // namespace ui
