// The text list: a one-column list of texts on a translucent background that
// shows as many rows as fit, scrolls with a vertical scroll bar of its own
// once the items do not fit, and selects with the mouse or the arrow keys.
// It reports to its owner: 1001 on every press (and on creation), 1003 on
// the release that ends a press, 1004 then 1002 on a double click (two
// releases within 300 ms, or Enter). The value is the selected index; the
// text is ItemText(index).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imaging/raster.h"
#include "imaging/text/text_alpha.h"
#include "ui/slider.h"

namespace ui {

enum TextListEvent : int {
  kListPressed = 1001, kListDoubleClickText = 1002, kListReleased = 1003, kListDoubleClick = 1004
};
constexpr int kListScrollBarId = 100;
constexpr int kListScrollBarWidth = 18;

class TextList : public virtual Control {
 public:
  TextList(int32_t commandId, const base::Rect& bounds, uint32_t background, uint32_t textColour,
           uint32_t selectionColour, int fontHeight);
  ~TextList() override;

  void AddItem(const std::string& text);
  // Selects the first item with the text and scrolls it to the top row as
  // far as the range allows; its index, or -1 (nothing changes).
  int SelectByText(const std::string& text);
  // The item's text, or null outside 0 .. count - 1.
  const std::string* ItemText(int index) const;
  int count() const { return static_cast<int>(items_.size()); }
  int rows() const { return rows_; }
  // The font's line height (at least the height asked for).
  int rowHeight() const { return rowHeight_; }
  int selected() const { return selected_; }
  int firstVisible() const { return first_; }
  const Slider* scrollBar() const { return bar_; }
  int32_t GetValue() const override { return selected_; }
  void GetText(std::string* out) const override;

  void SetBounds(const base::Rect& r) override;
  int Notify(ControlEvent event, int32_t value) override;
  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnLeftDoubleClick(const PointerEvent& event) override;
  int OnRightPress(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  // Up, Down, Home, End, Page Up and Page Down move the selection (1001);
  // Enter acts as a double click. 1 when the key was used.
  int OnKeyDown(WindowHandle window, uint32_t key, uint32_t flags) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;
  void SetChildren(Control* const* children, int count) override;

 private:
  // Row under a point (parent coordinates): -1 above or for an empty list,
  // rows + 5 below the last row.
  int RowAt(base::Point p) const;
  bool ValidRow(int row) const { return row >= 0 && row < rows_ && first_ + row < count(); }
  void Select(int index);
  void ScrollTo(int first);
  void Raise(int code);
  void DoubleClick(base::Point p);
  void ClickSound(base::Point p) const;
  void RedrawRow(int index);
  // Every pointer event goes to the scroll bar first.
  int OfferBar(const PointerEvent& event);
  base::Rect RowRect(int row) const;  // in the list's own coordinates

  imaging::RasterPtr background_;
  uint32_t textColour_;
  uint32_t selectionColour_;
  text::FontDescription font_;
  int rowHeight_;
  int rows_ = 0;
  base::Rect inner_;
  std::vector<std::string> items_;
  int first_ = 0;
  int selected_ = 0;
  bool pressed_ = false;
  bool released_ = false;
  uint64_t lastRelease_ = 0;
  Slider* bar_ = nullptr;
};

}  // namespace ui
