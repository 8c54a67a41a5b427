// Two-state boxes: the CheckBox (a click reports the click, then the new
// state with code 100) and the RadioGroup, whose items cannot be switched off
// by clicking the selected one.
#pragma once

#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/container.h"

namespace ui {

class CheckBox : public virtual Control, public ImageButton {
 public:
  CheckBox(int32_t commandId, int state, const base::Rect& bounds, const std::string& offPath,
           const std::string& onPath, const std::string& hint);
  CheckBox(int32_t commandId, int state, const base::Rect& bounds, const SkinImage* off,
           const SkinImage* on, const std::string& hint);

  // Stores the state and redraws, without reporting.
  void SetState(int state);
  int32_t GetValue() const override { return checked_; }
  int OnLeftPress(const PointerEvent& event) override;
  // The button's release; a click also flips the state and reports it with
  // code 100.
  int OnLeftRelease(const PointerEvent& event) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  int checked_;
  bool pressedInside_ = false;
};

struct RadioItem {
  std::string text;  // shown as the item's hint
  int32_t commandId;
  base::Rect rect;
};

class RadioGroup : public virtual Control, public Container {
 public:
  // The bounds are the union of the item rectangles (the given ones are
  // ignored); each item becomes a CheckBox placed relative to that union.
  RadioGroup(const base::Rect& bounds, int selected, const std::string& offPath,
             const std::string& onPath, const RadioItem* items, int count);
  ~RadioGroup() override;

  int32_t GetValue() const override { return selected_; }
  int Notify(ControlEvent event, int32_t value) override;
  CheckBox* Item(int index) const;

 private:
  SkinImage* off_;
  SkinImage* on_;
  int selected_;
};

}  // namespace ui
