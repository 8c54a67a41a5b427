// The frame library's category tree on the catalogue's left page: one row of
// 16 pixels per shown folder (expander, folder icon, label), children indented
// by 16 under an expanded parent. A press on the expander folds the node; on
// the icon or the label it selects the node. A tree taller than its page
// gets a vertical scroll bar (id 100) at its right edge, and keeps the
// selection in view as it moves by keys.
#pragma once

#include <functional>
#include <vector>

#include <memory>

#include "frames/category_tree.h"
#include "ui/control.h"
#include "ui/slider.h"

namespace canvas {

class CategoryTreeView : public ui::Control {
 public:
  enum Part : int { kNowhere = 0, kExpander = 1, kIcon = 2, kLabel = 3 };
  static constexpr int kRowHeight = 16;
  static constexpr int kIndent = 16;
  static constexpr int kIconColumn = 17;

  // root stays the caller's; onSelect is told of every new selection.
  CategoryTreeView(const base::Rect& bounds, frames::CategoryNode* root,
                   std::function<void(frames::CategoryNode*)> onSelect);

  // The node under a point in the tree's own coordinates, and the part hit.
  frames::CategoryNode* NodeAt(base::Point p, int* part) const;
  frames::CategoryNode* selected() const { return selected_; }
  void Select(frames::CategoryNode* node);
  // The node on the next or previous shown row (keyboard).
  void SelectStep(int rows);
  void Toggle(frames::CategoryNode* node);
  // The row of a node (tree coordinates, before scrolling); empty when hidden.
  base::Rect RowRect(const frames::CategoryNode* node) const;
  int totalHeight() const { return static_cast<int>(rows_.size()) * kRowHeight; }

  int scroll() const { return scroll_; }
  ui::Slider* scrollBar() const { return bar_.get(); }

  // The scroll bar sees every event first (in the tree's coordinates).
  int OnPointer(const ui::PointerEvent& event) override;
  int OnLeftPress(const ui::PointerEvent& event) override;
  int Notify(ui::ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  struct Row {
    frames::CategoryNode* node;
    int depth;
    int labelWidth;
  };
  void Layout();
  void ClampScroll();
  // Creates, updates or removes the scroll bar for the current height.
  void UpdateScrollBar();
  int LabelWidth(const frames::CategoryNode* node) const;

  frames::CategoryNode* root_;
  frames::CategoryNode* selected_;
  std::function<void(frames::CategoryNode*)> onSelect_;
  std::vector<Row> rows_;
  int scroll_ = 0;
  imaging::RasterPtr expand_, shrink_, fold_;
  imaging::RasterPtr barTrack_;
  std::unique_ptr<ui::Slider> bar_;
};

}  // namespace canvas
