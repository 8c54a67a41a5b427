/*
 * Keeps the texts, a selected index and the index of the first visible row, and paints the rows
 * that fit from first_ on. Presses, releases and moves are offered to the scroll bar first, apart
 * from double-click messages and the release that completes a double click. A scroll made on the
 * bar comes back through Notify, which sets first_; a scroll begun in the list runs the other way,
 * through ScrollTo, which also moves the bar. Reports to the owner leave through Raise.
 */
#include "ui/text_list.h"

#include <algorithm>

#include "ui/box_drawing.h"
#include "ui/colour_swatch.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr int kListOpacity = 128;
constexpr uint64_t kDoubleClickMs = 300;
constexpr uint32_t kBarThumbColour = 0x909090;
constexpr uint32_t kBarTrackColour = 0xD0D0D0;

// The mask keeps the unused top byte zero: 0x000000 becomes 0xFFFFFF, not 0xFFFFFFFF.
uint32_t Inverse(uint32_t colour) { return ~colour & 0xFFFFFFu; }

}  // namespace

// font_ must stay declared before rowHeight_, whose initializer measures with it. The floor of 1
// keeps rowHeight_ usable as a divisor in SetBounds and RowAt.
TextList::TextList(int32_t id, const base::Rect& r, uint32_t background, uint32_t textColour,
                   uint32_t selectionColour, int fontHeight)
    : Control(r),
      textColour_(textColour),
      selectionColour_(selectionColour),
      font_(ToolkitFont(fontHeight)),
      rowHeight_(std::max({1, fontHeight, MeasureTextExtent("Ag", font_).height})) {
  commandId = id;
  if (imaging::RasterSizeAllowed(r.width(), r.height())) {
    background_.reset(imaging::NewRGBPic(r.width(), r.height()));
    if (background_) {
      FillRect(background_.get(), {0, 0, r.width(), r.height()}, background, {0, 0, r.width(), r.height()});
      DrawEdges(background_.get(), base::Rect{0, 0, r.width(), r.height()}.Grown(-1), kBlackWord,
                kWhiteWord);
    }
  }
  SetBounds(r);
  // The list is still empty here, so this first report carries -1.
  Raise(kListPressed);
}

TextList::~TextList() { delete bar_; }

void TextList::SetBounds(const base::Rect& r) {
  bounds = r;
  inner_ = base::Rect{0, 0, r.width(), r.height()}.Grown(-2);
  // The 4 is the two-pixel inset at top and bottom, and a partly fitting row is not counted:
  // height 110 with rows of 20 gives 106 / 20 = 5.
  rows_ = std::max(0, (r.height() - 4) / rowHeight_);
}

void TextList::SetChildren(Control* const* children, int count) {
  // The list's one child is its own scroll bar.
  (void)children;
  (void)count;
}

void TextList::GetText(std::string* out) const {
  const std::string* text = ItemText(selected_);
  *out = text ? *text : std::string();
}

const std::string* TextList::ItemText(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

void TextList::AddItem(const std::string& text) {
  items_.push_back(text);
  // The range is the largest useful first_: 12 items in 5 rows give 7. Returning at 0 or less also
  // keeps the slider's rule that its maximum exceeds its minimum.
  const int range = count() - rows_;
  if (range <= 0) return;
  if (!bar_) {
    const int w = bounds.width() < kListScrollBarWidth ? bounds.width() / 2 : kListScrollBarWidth;
    const base::Rect at{bounds.width() - w, 0, bounds.width(), bounds.height()};
    if (const SkinImage* thumb = Skins().VScrollThumb())
      bar_ = new Slider(SliderKind::kVertical, kListScrollBarId, at, thumb, nullptr, first_, 0,
                        range, std::string(), false);
    else
      bar_ = new Slider(kListScrollBarId, at, kBarThumbColour, kBarTrackColour, first_, 0, range,
                        std::string(), false);
    bar_->parent = this;
  } else {
    bar_->SetRange(0, range);
  }
  // A click on the bar's track moves one page; SetStep turns a count of 0 into 1.
  bar_->SetStep(rows_);
}

void TextList::ScrollTo(int first) {
  // Callers may pass a position beyond either end. They also redraw the rows themselves, since
  // only the bar is updated here.
  first_ = std::clamp(first, 0, std::max(0, count() - rows_));
  if (bar_) bar_->SetValue(first_);
}

int TextList::SelectByText(const std::string& text) {
  auto it = std::find(items_.begin(), items_.end(), text);
  if (it == items_.end()) return -1;
  selected_ = static_cast<int>(it - items_.begin());
  // Without a bar all items fit and first_ stays 0. With 12 items in 5 rows, selecting index 10
  // stops at first_ = 7. The owner gets no report of this selection.
  if (bar_) ScrollTo(selected_);
  Redraw();
  return selected_;
}

void TextList::Raise(int code) {
  ForwardNotify(MakeEvent(code, commandId), count() ? selected_ : -1);
}

// Only the scroll bar reports to the list.
int TextList::Notify(ControlEvent event, int32_t value) {
  if (EventId(event) == kListScrollBarId && bar_) {
    // Sets first_ directly, because ScrollTo would set the bar's value again in the middle of the
    // bar's own report.
    first_ = std::clamp(static_cast<int>(value), 0, std::max(0, count() - rows_));
    Redraw();
    return 1;
  }
  return ForwardNotify(event, value);
}

int TextList::RowAt(base::Point p) const {
  const int y = p.y - bounds.top;
  if (y < inner_.top || items_.empty()) return -1;
  const int row = (y - inner_.top) / rowHeight_;
  // With 5 rows of 20, y = 45 gives (45 - 2) / 20 = row 2, and y = 103 gives 5, returned as 10. A
  // row inside the view can still lie past the last item, which ValidRow checks.
  return row >= rows_ ? rows_ + 5 : row;
}

base::Rect TextList::RowRect(int row) const {
  const int right = inner_.right - (bar_ ? kListScrollBarWidth : 0);
  const int top = inner_.top + row * rowHeight_;
  // The rectangle is one pixel shorter than the row, which leaves a gap between neighbouring
  // selections.
  return {inner_.left, top, right, top + rowHeight_ - 1};
}

void TextList::RedrawRow(int index) {
  const int row = index - first_;
  // The old selection may have been scrolled out of view, and then there is nothing to repaint.
  if (row < 0 || row >= rows_) return;
  base::Rect r = RowRect(row);
  base::Rect window;
  GetWindowBounds(&window);
  RecomposeVisible(r.Offset(window.left, window.top));
}

void TextList::Select(int index) {
  if (index < 0 || index >= count() || index == selected_) return;
  const int old = selected_;
  selected_ = index;
  RedrawRow(old);
  RedrawRow(selected_);
}

void TextList::ClickSound(base::Point p) const {
  if (!Settings().SoundOn()) return;
  ParentPointToWindow(&p);
  Sound().Play(kClickSound, p.x);
}

int TextList::OfferBar(const PointerEvent& e) {
  // The bar's bounds are relative to the list, so the event is converted first.
  return bar_ && e.kind != PointerKind::kLButtonDblClk ? bar_->OnPointer(e.Within(bounds)) : 0;
}

int TextList::OnLeftPress(const PointerEvent& e) {
  if (OfferBar(e)) return 1;
  if (!AcceptsMouse() || !enabled || !HitTest(e.at)) return 0;
  ClickSound(e.at);
  const int row = RowAt(e.at);
  if (ValidRow(row)) Select(first_ + row);
  pressed_ = true;
  TakeCapture();
  // Reported even when the press hit no item or the row already selected; the value is then the
  // unchanged selection.
  Raise(kListPressed);
  return 1;
}

// A second press of a double click arrives as its own message; it presses
// like the first, and the release after it makes the double click.
int TextList::OnLeftDoubleClick(const PointerEvent& e) { return OnLeftPress(e); }

void TextList::DoubleClick(base::Point p) {
  ClickSound(p);
  const int row = RowAt(p);
  if (!ValidRow(row)) return;
  Select(first_ + row);
  Raise(kListDoubleClick);
  Raise(kListDoubleClickText);
}

int TextList::OnLeftRelease(const PointerEvent& e) {
  const uint64_t now = NowMs();
  // Releases at 1000 and 1200 ms count as quick, at 1000 and 1300 they do not. Without released_,
  // the initial lastRelease_ of 0 could pass for a real release.
  const bool quick = released_ && now - lastRelease_ < kDoubleClickMs;
  const bool wasPressed = pressed_;
  released_ = true;
  lastRelease_ = now;
  // wasPressed keeps two quick releases on the scroll bar from counting as a double click on a
  // row.
  if (quick && wasPressed) {
    pressed_ = false;
    DropCapture();
    released_ = false;  // a third click starts afresh
    DoubleClick(e.at);
    return 1;
  }
  if (OfferBar(e)) {
    DropCapture();
    return 1;
  }
  pressed_ = false;
  if (HasCapture()) {
    Raise(kListReleased);
    DropCapture();
    return 1;
  }
  return AcceptsMouse() && HitTest(e.at) ? 1 : 0;
}

int TextList::OnRightPress(const PointerEvent& e) {
  return AcceptsMouse() && HitTest(e.at) ? 1 : 0;
}

int TextList::OnPointerMove(const PointerEvent& e) {
  if (OfferBar(e)) return 1;
  const base::Point p = e.at;
  if (!pressed_) {
    if (!AcceptsMouse() || !HitTest(p)) return 0;
    Pointer().SetPointer(kNormalPointer);
    return 1;
  }
  const int row = RowAt(p);
  // RowAt also gives -1 for an empty list, so the position is tested again. Each move above the
  // top scrolls by one row.
  if (row == -1 && p.y - bounds.top < inner_.top) {
    if (first_ > 0) {
      ScrollTo(first_ - 1);
      selected_ = first_;
    }
  } else if (ValidRow(row)) {
    Select(first_ + row);
    return 1;
  } else if (row >= rows_) {
    // Dragging below scrolls one row and selects the last visible item: from first_ = 3 with 5
    // rows and 12 items, first_ becomes 4 and the selection 8.
    ScrollTo(first_ + 1);
    selected_ = std::min(count() - 1, first_ + rows_ - 1);
  }
  Redraw();
  return 1;
}

int TextList::OnKeyDown(WindowHandle, uint32_t key, uint32_t) {
  if (!enabled || items_.empty()) return 0;
  int next = selected_;
  switch (key) {
    case platform::kKeyArrowUp: next = selected_ - 1; break;
    case platform::kKeyArrowDown: next = selected_ + 1; break;
    case platform::kKeyPageUp: next = selected_ - std::max(1, rows_); break;
    case platform::kKeyPageDown: next = selected_ + std::max(1, rows_); break;
    case platform::kKeyHome: next = 0; break;
    case platform::kKeyEnd: next = count() - 1; break;
    case platform::kKeyEnter:
      Raise(kListDoubleClick);
      Raise(kListDoubleClickText);
      return 1;
    default: return 0;
  }
  next = std::clamp(next, 0, count() - 1);
  // At either end the key still counts as used, but nothing is reported.
  if (next == selected_) return 1;
  selected_ = next;
  // Scrolls just far enough to show the selection: with first_ = 3 and 5 rows, moving to index 8
  // sets first_ to 4.
  if (selected_ < first_) ScrollTo(selected_);
  else if (selected_ >= first_ + rows_) ScrollTo(selected_ - rows_ + 1);
  Redraw();
  Raise(kListPressed);
  return 1;
}

void TextList::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!enabled || !visible) return;
  DrawSkin(target, origin.x, origin.y, background_.get(), clip, false, kListOpacity);
  for (int row = 0; row < rows_ && first_ + row < count(); ++row) {
    const int index = first_ + row;
    const base::Rect r = RowRect(row).Offset(origin.x, origin.y);
    const bool chosen = index == selected_;
    if (chosen) FillRect(target, r, selectionColour_, clip);
    // Clipping to the row keeps long text out of the bar's strip and the next row.
    DrawTextIntoRaster(target, r.left + 2, r.top, items_[static_cast<size_t>(index)], font_,
                       chosen ? Inverse(textColour_) : textColour_, clip.Intersect(r));
  }
  if (bar_) bar_->Paint(target, {origin.x + bar_->bounds.left, origin.y + bar_->bounds.top}, clip);
}

}  // namespace ui
