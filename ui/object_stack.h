// The z-ordered objects of one screen mode: painted from the bottom up,
// offered pointer messages from the top down. The stack owns its objects.
#pragma once

#include <vector>

#include "ui/control.h"

namespace ui {

// A screen object that shows hover feedback (the desk objects): the flag is
// set while the pointer is away from it and cleared while it is over it.
class HoverObject {
 public:
  virtual ~HoverObject() = default;
  bool hoverFlag = true;
};

class ObjectStack {
 public:
  // What a screen mode keeps of another mode's stack while it shows its own.
  struct State {
    std::vector<Control*> objects;
    bool active = true;
  };

  ObjectStack() = default;
  ObjectStack(const ObjectStack&) = delete;
  ObjectStack& operator=(const ObjectStack&) = delete;
  ~ObjectStack();

  // Puts object on top and takes ownership (null is ignored).
  void PushTop(Control* object);
  // Puts object at the bottom and takes ownership (null is ignored).
  void PushBottom(Control* object);
  bool Find(const Control* object) const;
  // Takes object off and gives it back to the caller; false when it is not on
  // the stack.
  bool Unlink(Control* object);
  // Takes object off and destroys it; with redraw its window bounds are
  // recomposed on the screen. False when it is not on the stack.
  bool Remove(Control* object, bool redraw = false);
  // Moves object to the top or the bottom; false when it is not on the stack.
  bool BringToTop(Control* object);
  bool PushToBottom(Control* object);
  // Destroys every object from the bottom up without redrawing and stops
  // taking input (active false) until StartEmpty or RestoreState.
  void Clear();
  bool empty() const { return objects_.empty(); }
  bool active() const { return active_; }
  // Bottom first.
  const std::vector<Control*>& objects() const { return objects_; }
  Control* top() const { return objects_.empty() ? nullptr : objects_.back(); }

  // Hands the objects over to a screen mode that shows its own: SaveState
  // leaves the stack empty; StartEmpty makes it active; RestoreState destroys
  // what the stack holds and takes the saved objects back.
  State SaveState();
  void StartEmpty();
  void RestoreState(State state);

  // Every visible object that meets dirty, from the bottom up, at its own
  // top-left, clipped to dirty.
  void Paint(imaging::Raster* target, const base::Rect& dirty) const;
  // While active: the enabled and visible objects from the top down until one
  // takes it. With raise on press, a left press that an object takes brings
  // it to the top (recomposing its bounds) unless it already is. A move is
  // followed by the hover pass.
  int OfferPointer(const PointerEvent& event);
  // Every object, from the bottom up.
  void OfferTimer(WindowHandle window, int timerId, uint32_t lParam) const;

  void SetRaiseOnPress(bool on) { raiseOnPress_ = on; }
  // Hover feedback for the HoverObjects; switching it off sets every flag.
  void SetHoverFeedback(bool on);
  bool hoverFeedback() const { return hoverFeedback_; }
  // From the top down: an object under p loses its flag, one elsewhere gets
  // it; each that changes is redrawn.
  void HoverPass(base::Point p);

 private:
  std::vector<Control*> objects_;
  bool active_ = true;
  bool raiseOnPress_ = false;
  bool hoverFeedback_ = false;
};

}  // namespace ui
