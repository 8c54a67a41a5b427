/*
 * Shows a category tree as a scrollable list of rows. Layout flattens the expanded nodes into
 * rows_, and a row's index times kRowHeight is its place in the unscrolled content; painting, hit
 * testing and key steps all rely on this. Layout must therefore run again whenever a node is
 * expanded or collapsed. scroll_ is the shared offset: the bar changes it through Notify, and key
 * steps write it back to the bar. A selection is reported to the owner through onSelect_.
 */
#include "canvas/category_tree_view.h"

#include <algorithm>

#include "imaging/fill.h"
#include "imaging/lines.h"
#include "ui/skin.h"
#include "ui/text_render.h"

namespace canvas {
namespace {

constexpr int kFontSize = 14;
constexpr uint32_t kLineColour = 0xC0C0C0;
constexpr uint32_t kSelectedTint = 0x400000C0;  // alpha 64 over red 192
constexpr uint32_t kLabelColour = 0x202020;

// Adds full alpha to the colour and passes the clip as corner and size, the form the line routine
// takes.
void line(imaging::Raster* t, int x0, int y0, int x1, int y1, const base::Rect& clip) {
  imaging::ZeroAlphaLine(t, x0, y0, x1, y1, 0xFF000000 | kLineColour, clip.left, clip.top,
                         clip.width(), clip.height());
}

}  // namespace

// The root starts selected without a call to onSelect_, so the owner has to load its content
// itself. The nodes are not owned and must outlive the view.
CategoryTreeView::CategoryTreeView(const base::Rect& bounds, frames::CategoryNode* root,
                                   std::function<void(frames::CategoryNode*)> onSelect)
    : Control(bounds), root_(root), selected_(root), onSelect_(std::move(onSelect)) {
  expand_.reset(ui::LoadSkin("res/tools/expand.img"));
  shrink_.reset(ui::LoadSkin("res/tools/shrink.img"));
  fold_.reset(ui::LoadSkin("res/tools/fold.img"));
  Layout();
}

// Measures in the same font Paint uses, so the clickable width matches the drawn label.
int CategoryTreeView::LabelWidth(const frames::CategoryNode* node) const {
  return ui::MeasureTextExtent(node->label, ui::ToolkitFont(kFontSize)).width;
}

// Walks the tree depth first, parent before children, and leaves out what lies under a collapsed
// node: a root with a collapsed A and a leaf B gives three rows. The scroll offset is clamped
// before the bar receives it, since collapsing can shorten the content.
void CategoryTreeView::Layout() {
  rows_.clear();
  std::function<void(frames::CategoryNode*, int)> add = [&](frames::CategoryNode* n, int depth) {
    rows_.push_back({n, depth, LabelWidth(n)});
    if (n->expanded)
      for (auto& c : n->children) add(c.get(), depth + 1);
  };
  if (root_) add(root_, 0);
  ClampScroll();
  UpdateScrollBar();
}

// The range is the height that does not fit: content of 400 in a view of 338 gives 62. When
// everything fits the bar is removed and the offset returns to 0.
void CategoryTreeView::UpdateScrollBar() {
  const int range = totalHeight() - bounds.height();
  if (range <= 0) {
    bar_.reset();
    scroll_ = 0;
    return;
  }
  if (bar_) {
    bar_->SetRange(0, range);
    bar_->SetValue(scroll_);
    return;
  }
  ui::ThreeSlice parts;
  const ui::SkinImage* thumb = nullptr;
  ui::Skins().AlbumVertical(&thumb, &parts.first, &parts.middle, &parts.second);
  const int width = thumb ? thumb->width : 14;
  const base::Rect r{bounds.width() - 3 - width, 3, bounds.width() - 3, bounds.height() - 3};
  // The slider gets a raw pointer to this image, so the view keeps it as a member. It is replaced
  // only here, where no slider exists.
  barTrack_.reset(ui::MakeBarImage(parts, r.width(), r.height(), true));
  if (thumb && barTrack_)
    bar_ = std::make_unique<ui::Slider>(ui::SliderKind::kVertical, 100, r, thumb, barTrack_.get(), scroll_,
                                        0, range, std::string(), false);
  else
    bar_ = std::make_unique<ui::Slider>(100, r, 0xC0A080, 0xF0E8D8, scroll_, 0, range, std::string(), false);
  bar_->parent = this;
  bar_->SetStep(bounds.height());
}

int CategoryTreeView::OnPointer(const ui::PointerEvent& e) {
  // Presses reach the bar only inside the view, but moves and releases do so anywhere, so a thumb
  // drag continues when the pointer strays outside.
  if (bar_ && (!e.IsPress() || bounds.Contains(e.at)) && bar_->OnPointer(e.Within(bounds))) return 1;
  return e.kind == ui::PointerKind::kLButtonDown ? OnLeftPress(e) : 0;
}

int CategoryTreeView::Notify(ui::ControlEvent event, int32_t value) {
  // 100 is the id UpdateScrollBar gives the slider.
  if (ui::EventId(event) != 100) return 0;
  scroll_ = value;
  ClampScroll();
  Redraw();
  return 1;
}

void CategoryTreeView::ClampScroll() {
  scroll_ = std::clamp(scroll_, 0, std::max(0, totalHeight() - bounds.height()));
}

// Gives the row in unscrolled content coordinates. A node hidden under a collapsed parent has no
// row and yields an empty rectangle.
base::Rect CategoryTreeView::RowRect(const frames::CategoryNode* node) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].node == node)
      return base::Rect::Sized(rows_[i].depth * kIndent, int(i) * kRowHeight,
                               kIndent + kIconColumn + rows_[i].labelWidth, kRowHeight);
  return {};
}

// Takes a point relative to the view. A node is returned for the whole width of its row, even
// right of the label, so callers must check part to learn whether something was hit.
frames::CategoryNode* CategoryTreeView::NodeAt(base::Point p, int* part) const {
  *part = kNowhere;
  const int i = (p.y + scroll_) / kRowHeight;
  // A negative y is refused explicitly, because with the scroll added it could match a row hidden
  // above the view.
  if (p.y < 0 || p.x < 0 || i >= static_cast<int>(rows_.size())) return nullptr;
  const Row& r = rows_[i];
  const int x = p.x - r.depth * kIndent;
  if (x >= 0 && x < kIndent) *part = r.node->children.empty() ? kNowhere : kExpander;
  else if (x >= kIndent && x < kIndent + kIconColumn) *part = kIcon;
  else if (x >= kIndent + kIconColumn && x < kIndent + kIconColumn + r.labelWidth) *part = kLabel;
  return r.node;
}

// Selecting the same node again still reports it, so a click on the current category reloads it.
void CategoryTreeView::Select(frames::CategoryNode* node) {
  if (!node) return;
  selected_ = node;
  Redraw();
  if (onSelect_) onSelect_(node);
}

void CategoryTreeView::SelectStep(int step) {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].node == selected_) {
      const int j = std::clamp(int(i) + step, 0, int(rows_.size()) - 1);
      if (j != int(i)) {
        // Scrolls just far enough to show row j whole. With rows of 20 in a view of 338, row 17
        // needs at least 18 * 20 - 338 = 22 and at most 340, so an offset of 0 becomes 22.
        scroll_ = std::clamp(scroll_, (j + 1) * kRowHeight - bounds.height(), j * kRowHeight);
        ClampScroll();
        if (bar_) bar_->SetValue(scroll_);
        Select(rows_[j].node);
      }
      return;
    }
}

void CategoryTreeView::Toggle(frames::CategoryNode* node) {
  node->expanded = !node->expanded;
  Layout();
  Redraw();
}

// Takes every left press inside the view, even on empty space, so it does not go on to the
// controls behind.
int CategoryTreeView::OnLeftPress(const ui::PointerEvent& e) {
  if (!bounds.Contains(e.at)) return 0;
  int part = kNowhere;
  frames::CategoryNode* node = NodeAt(e.at.Offset(-bounds.left, -bounds.top), &part);
  if (part == kExpander) Toggle(node);
  else if (part == kIcon || part == kLabel) Select(node);
  return 1;
}

void CategoryTreeView::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  const base::Rect box = base::Rect::Sized(origin, bounds.size()).Intersect(clip);
  if (box.empty()) return;
  const int top = origin.y - scroll_;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    const int x = origin.x + r.depth * kIndent, y = top + int(i) * kRowHeight, mid = y + kRowHeight / 2;
    if (y + kRowHeight <= box.top || y >= box.bottom) continue;
    line(target, x + kIndent / 2, mid, x + kIndent, mid, box);
    // Runs from under the parent to the middle of its last child's row, past any expanded rows
    // between. With rows of 20 and two leaf children it goes from y + 20 to y + 50, as the last
    // child starts at y + 40.
    if (r.node->expanded && !r.node->children.empty())
      line(target, x + kIndent + kIndent / 2, y + kRowHeight, x + kIndent + kIndent / 2,
           y + kRowHeight + int(RowRect(r.node->children.back().get()).top - RowRect(r.node).top) -
               kRowHeight / 2,
           box);
    // The tint is laid down before the text, which keeps the label readable on top.
    if (r.node == selected_) {
      const base::Rect tint =
          base::Rect::Sized(x + kIndent + kIconColumn, y, r.labelWidth + 2, kRowHeight).Intersect(box);
      imaging::alphaBlockSet(target, tint.left, tint.top, tint.width(), tint.height(), kSelectedTint, 0);
    }
    if (!r.node->children.empty()) {
      const imaging::Raster* icon = (r.node->expanded ? expand_ : shrink_).get();
      if (icon) ui::DrawSkin(target, x, mid - icon->height / 2, icon, box);
    }
    if (fold_) ui::DrawSkin(target, x + kIndent, mid - fold_->height / 2, fold_.get(), box);
    ui::DrawTextIntoRaster(target, x + kIndent + kIconColumn, y, r.node->label,
                           ui::ToolkitFont(kFontSize), kLabelColour, box);
  }
  // The bar is painted last so that long labels pass beneath it.
  if (bar_) bar_->Paint(target, origin.Offset(bar_->bounds.left, bar_->bounds.top), box);
}

}  // namespace canvas
