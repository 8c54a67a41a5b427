/*
 * Builds check boxes out of image buttons and groups them into a radio choice. A box's button code
 * reports the click first; the box then flips and reports its new value. RadioGroup::Notify hears
 * both reports and uses them to keep selected_ and the boxes in step.
 */
#include "ui/check_box.h"

namespace ui {

// The off image becomes the button's normal look and the on image its pressed look; there is no
// hover look. Control is a virtual base, so it has to be constructed here.
CheckBox::CheckBox(int32_t id, int state, const base::Rect& r, const std::string& offPath,
                   const std::string& onPath, const std::string& hint)
    : Control(r), ImageButton(id, r, offPath, onPath, "", hint, false), checked_(state ? 1 : 0) {}

CheckBox::CheckBox(int32_t id, int state, const base::Rect& r, const SkinImage* off, const SkinImage* on,
                   const std::string& hint)
    : Control(r), ImageButton(id, r, off, on, nullptr, hint, false), checked_(state ? 1 : 0) {}

void CheckBox::SetState(int s) {
  checked_ = s ? 1 : 0;
  Redraw();
}

int CheckBox::OnLeftPress(const PointerEvent& e) {
  const int took = ImageButton::OnLeftPress(e);
  if (took) pressedInside_ = true;
  return took;
}

int CheckBox::OnLeftRelease(const PointerEvent& e) {
  // The button takes a release that ends its press wherever it happens, so pressedInside_ and
  // HitTest must both hold before the state flips.
  if (!ImageButton::OnLeftRelease(e)) {
    pressedInside_ = false;
    return 0;
  }
  if (pressedInside_ && HitTest(e.at)) {
    pressedInside_ = false;
    // Works as a flip because checked_ is kept at 0 or 1.
    checked_ = 1 - checked_;
    Redraw();
    Notify(MakeEvent(kEventValueSet, commandId), checked_);
  }
  return 1;
}

void CheckBox::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  // The state alone picks the image, not the button's look; without an on image the off one is
  // drawn.
  const SkinImage* image = checked_ && pressed_ ? pressed_ : normal_;
  DrawSkin(target, origin.x, origin.y, image, clip, !enabled);
}

namespace {

base::Rect UnionOf(const RadioItem* items, int count) {
  base::Rect all;
  for (int i = 0; i < count; ++i) all = all.Union(items[i].rect);
  return all;
}

}  // namespace

// Control is built first, so bounds already holds the union when Container reads it. With items at
// (100, 50) and (100, 80), the second box lands at (0, 30) in the group.
RadioGroup::RadioGroup(const base::Rect&, int selected, const std::string& offPath,
                       const std::string& onPath, const RadioItem* items, int count)
    : Control(UnionOf(items, count > 0 ? count : 0)),
      Container(bounds),
      off_(LoadSkin(offPath)),
      on_(LoadSkin(onPath)),
      selected_(selected) {
  std::vector<Control*> boxes;
  for (int i = 0; i < count; ++i) {
    base::Rect r = items[i].rect.Offset(-bounds.left, -bounds.top);
    boxes.push_back(new CheckBox(items[i].commandId, i == selected, r, off_, on_, items[i].text));
  }
  SetChildren(boxes.data(), static_cast<int>(boxes.size()));
}

RadioGroup::~RadioGroup() {
  // The boxes borrow both images, so they are let go before the images are deleted.
  SetChildren(nullptr, 0);
  imaging::zgdi_DeleteObject(off_);
  imaging::zgdi_DeleteObject(on_);
}

CheckBox* RadioGroup::Item(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return dynamic_cast<CheckBox*>(children_[index]);
}

// Runs twice per click. With item 0 selected, a click on item 2 first clears box 0 and sets
// selected_ to 2; box 2 then flips itself on. Clicking the selected box flips it off, and its
// value report makes SetState(1) put it back.
int RadioGroup::Notify(ControlEvent event, int32_t value) {
  for (int i = 0; i < static_cast<int>(children_.size()); ++i) {
    if ((children_[i]->commandId & 0xFFFF) != EventId(event)) continue;
    if (i == selected_) {
      Item(i)->SetState(1);
    } else {
      if (CheckBox* old = Item(selected_)) old->SetState(0);
      selected_ = i;
    }
    break;
  }
  return ForwardNotify(event, value);
}

}  // namespace ui
