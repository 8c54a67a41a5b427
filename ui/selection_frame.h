// The selection frame: a resizable rectangle over a preview with a grip at
// each corner. Dragging a corner resizes it about the opposite corner at
// its aspect ratio, dragging inside moves it; it never leaves its limit
// rectangle. The end of a drag reports 0 | commandId; the frame's bounds
// are then the new selection (the value is their packed top-left).
#pragma once

#include "ui/control.h"

namespace ui {

constexpr int kGripSize = 6;
constexpr int kMinimumSelection = 3 * kGripSize;

enum Grip : int { kGripNone = 0, kGripTopLeft = 1, kGripTopRight = 2, kGripBottomLeft = 3,
                  kGripBottomRight = 4, kGripInside = 9 };

class SelectionFrame : public virtual Control {
 public:
  SelectionFrame(int32_t commandId, const base::Rect& bounds, const base::Rect& limit);
  void SetLimit(const base::Rect& limit) { limit_ = limit; }
  const base::Rect& limit() const { return limit_; }
  // The grip under a point in the parent's coordinates.
  int GripAt(base::Point p) const;
  bool dragging() const { return dragging_; }

  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  base::Rect Resized(base::Point pointer) const;
  base::Rect Moved(base::Point pointer) const;
  void Show(const base::Rect& next);

  int grip_ = kGripNone;
  bool dragging_ = false;
  base::Point start_;
  base::Rect startBounds_;
  base::Rect limit_;
};

}  // namespace ui
