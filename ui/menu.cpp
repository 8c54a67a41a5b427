#include "ui/menu.h"

#include <algorithm>
#include <map>

#include "base/strings.h"
#include "imaging/fill.h"
#include "ui/box_drawing.h"
#include "ui/colour_swatch.h"
#include "ui/popup_panel.h"
#include "ui/menu_host.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr uint32_t kShadowColour = 50u | (50u << 8) | (50u << 16);
constexpr uint32_t kLineWhite = (98u << 24) | 0xFFFFFFu;
constexpr uint32_t kLineBlack = 98u << 24;
constexpr int kItemFlags = text::kTextSingleLine | text::kTextVCentre;
constexpr int kTitleFlags = text::kTextSingleLine | text::kTextVCentre | text::kTextCentre;
constexpr size_t kEntryTextLimit = 51 * 3;  // 51 characters of up to three bytes

bool HaveSkins() {
  const ThreeSlice bar = Skins().HorizontalBar(), sep = Skins().Separator();
  return bar.first && bar.second && bar.middle && sep.first && sep.second && sep.middle;
}

imaging::Raster* BevelledBox(int w, int h) {
  return MakeEdgedBox(w, h, kMenuBoxColour, kWhiteWord, kBlackWord);
}

PointerEvent AsPress(const PointerEvent& e) {
  PointerEvent p = e;
  if (p.kind == PointerKind::kLButtonDblClk) p.kind = PointerKind::kLButtonDown;
  return p;
}

}  // namespace

std::vector<MenuEntry> EntriesFromStrings(const StringCommand* pairs, int count) {
  std::vector<MenuEntry> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back({pairs[i].stringId > 0 ? base::LoadString(pairs[i].stringId) : std::string(),
                       pairs[i].command});
  return entries;
}

// ---- MenuItem -----------------------------------------------------------------

MenuItem::MenuItem(int32_t id, const base::Rect& r, const std::string& text, int fontSize,
                   uint32_t colour, int flags, const std::string& hint)
    : Control(r),
      TextButton(id, r, static_cast<const SkinImage*>(nullptr), nullptr, nullptr, hint, text) {
  if (text_.empty()) {
    SetPressedImage(nullptr, false);
    SetHoverImage(nullptr, false);
    return;
  }
  AdoptTextImage(RenderText(text_, r.width(), r.height(), ToolkitFont(fontSize), colour, flags));
}

void MenuItem::SetHighlighted(bool on) {
  if (separator() || highlighted() == on) return;
  SetLook(on ? kLookHover : kLookNormal);
  Redraw();
}

int MenuItem::OnLeftPress(const PointerEvent& e) {
  return separator() ? 0 : TextButton::OnLeftPress(e);
}

int MenuItem::OnPointerMove(const PointerEvent& e) {
  if (separator()) return 0;
  const int taken = TextButton::OnPointerMove(e);
  if (taken) Pointer().SetPointer(kNormalPointer);
  return taken;
}

// ---- Menu ---------------------------------------------------------------------

Menu::Menu(base::Point topLeft, const std::vector<MenuEntry>& entries)
    : Menu(topLeft, entries, false) {}

Menu::Menu(base::Point topLeft, const std::vector<MenuEntry>& entries, bool horizontal)
    : Control(base::Rect::Sized(topLeft, {})), horizontal_(horizontal) {
  if (horizontal)
    BuildHorizontal(entries);
  else
    BuildVertical(entries);
}

Menu::~Menu() {
  for (MenuItem* item : items_) delete item;
}

void Menu::BuildVertical(const std::vector<MenuEntry>& entries) {
  const text::FontDescription font = ToolkitFont(kMenuFontSize);
  std::vector<int> heights;
  int widest = 0, total = 0;
  for (const MenuEntry& e : entries) {
    int h = kSeparatorHeight;
    if (!e.text.empty()) {
      const text::TextExtent extent = MeasureTextExtent(LimitText(e.text, kEntryTextLimit), font);
      widest = std::max(widest, extent.width + 20);
      h = extent.height + 8;
    }
    heights.push_back(h);
    total += h;
  }
  if (widest <= 0 || total <= 0) return;
  imaging::RasterPtr box(imaging::NewRGBAPic(widest, total));
  if (!box) return;
  const bool skinned = HaveSkins();
  if (!skinned) imaging::alphaBlockSet(box.get(), 0, 0, widest, total, PixelWord(kMenuBoxColour), 1);
  std::map<int, imaging::RasterPtr> rows;  // the bar at each row height, drawn once
  int y = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int h = heights[i];
    const base::Rect row{0, y, widest, y + h};
    if (skinned && entries[i].text.empty()) {
      DrawThreeSlice(box.get(), {0, y, widest - 1, y + h}, Skins().Separator(), row);
    } else if (skinned) {
      auto& image = rows[h];
      if (!image) image.reset(MakeBarImage(Skins().HorizontalBar(), widest, h, false));
      DrawSkin(box.get(), 0, y, image.get(), row);
    } else if (i + 1 < entries.size()) {
      imaging::alphaBlockSet(box.get(), 1, y + h - 2, widest - 2, 1, kLineWhite, 0);
      imaging::alphaBlockSet(box.get(), 1, y + h - 3, widest - 2, 1, kLineBlack, 0);
    }
    items_.push_back(new MenuItem(entries[i].command,
                                  base::Rect::Sized(kMenuShadow, kMenuShadow + y, widest, h),
                                  LimitText(entries[i].text, kEntryTextLimit), kMenuFontSize,
                                  kMenuTextColour, kItemFlags, std::string()));
    y += h;
  }
  if (!skinned) DrawEdges(box.get(), {0, 0, widest, total}, kWhiteWord, kBlackWord);
  Finish(box.release());
}

void Menu::BuildHorizontal(const std::vector<MenuEntry>& entries) {
  const text::FontDescription font = ToolkitFont(kMenuFontSize);
  std::vector<int> widths;
  int height = 0, total = 0;
  for (const MenuEntry& e : entries) {
    const text::TextExtent extent = MeasureTextExtent(e.text, font);
    widths.push_back(extent.width + 40);
    total += widths.back();
    height = std::max(height, extent.height + 8);
  }
  if (total <= 0 || height <= 0) return;
  imaging::RasterPtr box(HaveSkins() ? imaging::NewRGBAPic(total, height) : BevelledBox(total, height));
  if (!box) return;
  int x = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int w = widths[i];
    if (HaveSkins()) {
      imaging::RasterPtr cell(MakeBarImage(Skins().HorizontalBar(), w, height, false));
      DrawSkin(box.get(), x, 0, cell.get(), {x, 0, x + w, height});
    } else if (i > 0) {
      imaging::alphaBlockSet(box.get(), x - 3, 1, 1, height - 2, kLineWhite, 0);
      imaging::alphaBlockSet(box.get(), x - 2, 1, 1, height - 2, kLineBlack, 0);
    }
    items_.push_back(new MenuItem(entries[i].command,
                                  base::Rect::Sized(kMenuShadow + x, kMenuShadow, w, height),
                                  entries[i].text, kMenuFontSize, kMenuTextColour, kTitleFlags,
                                  std::string()));
    x += w;
  }
  Finish(box.release());
}

void Menu::Finish(imaging::Raster* box) {
  imaging::RasterPtr owned(box);
  for (MenuItem* item : items_) item->parent = this;
  background_.reset(SurroundWithSoftShadow(owned.get(), kMenuShadow, kShadowColour));
  if (!background_) background_ = std::move(owned);
  bounds.right = bounds.left + background_->width;
  bounds.bottom = bounds.top + background_->height;
}

void Menu::MoveTo(const base::Rect& r) { bounds = base::Rect::Sized(r.origin(), bounds.size()); }

bool Menu::ItemHoldsCapture() const {
  return std::any_of(items_.begin(), items_.end(), [](const MenuItem* i) { return i->HasCapture(); });
}

bool Menu::AcceptsMouse() const { return Control::AcceptsMouse() || ItemHoldsCapture(); }

int32_t Menu::TakeChosen() {
  const int32_t chosen = chosen_;
  chosen_ = -1;
  return chosen;
}

int Menu::highlighted() const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)]->highlighted()) return i;
  return -1;
}

void Menu::MoveHighlight(int step) {
  const int n = count();
  if (n == 0) return;
  const int from = highlighted();
  int at = from < 0 ? (step > 0 ? -1 : n) : from;
  for (int tries = 0; tries < n; ++tries) {
    at = ((at + step) % n + n) % n;
    if (!item(at)->separator()) break;
  }
  if (item(at)->separator()) return;
  if (from >= 0) item(from)->SetHighlighted(false);
  item(at)->SetHighlighted(true);
}

bool Menu::ChooseHighlighted() {
  const int at = highlighted();
  if (at < 0) return false;
  chosen_ = static_cast<int32_t>(MakeEvent(kEventClick, item(at)->commandId));
  return true;
}

int Menu::OnPointer(const PointerEvent& event) {
  const PointerEvent e = AsPress(event);
  const PointerEvent local = e.Within(bounds);
  switch (e.kind) {
    case PointerKind::kLButtonDown: {
      if (!AcceptsMouse() || !bounds.Contains(e.at)) return 0;
      int taken = 0;
      for (MenuItem* item : items_)
        if (item->OnPointer(local)) {
          taken = 1;
          lastHit = item->commandId;
        }
      return taken;
    }
    case PointerKind::kLButtonUp:
      if (!AcceptsMouse()) return 0;
      if (!CaptureService::Instance().Held() && !bounds.Contains(e.at)) return 0;
      for (MenuItem* item : items_)
        if (item->OnPointer(local)) return 1;
      DropCapture();
      return 1;
    case PointerKind::kMove: {
      int taken = 0;
      for (MenuItem* item : items_) taken |= item->OnPointer(local);
      if (taken) Pointer().SetPointer(kNormalPointer);
      return taken;
    }
    default:
      for (MenuItem* item : items_)
        if (item->OnPointer(local)) {
          lastHit = item->commandId;
          return 1;
        }
      return 0;
  }
}

int Menu::Notify(ControlEvent event, int32_t) {
  chosen_ = static_cast<int32_t>(event);
  return 1;
}

void Menu::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!visible || !background_) return;
  DrawSkin(target, origin.x, origin.y, background_.get(), clip);
  const int indent = horizontal_ ? 0 : kMenuTextIndent;
  const base::Rect inside = clip.Intersect(base::Rect::Sized(origin, bounds.size()).Grown(-kMenuShadow));
  for (MenuItem* item : items_)
    item->Paint(target, {origin.x + item->bounds.left + indent, origin.y + item->bounds.top}, inside);
}

// ---- MenuBar ------------------------------------------------------------------

MenuBar::MenuBar(base::Point topLeft, const std::vector<MenuEntry>& titles)
    : Control(base::Rect::Sized(topLeft, {})), Menu(topLeft, titles, true) {}

int MenuBar::Notify(ControlEvent event, int32_t value) {
  return Router().Route(Screen().MainWindow(), event, value);
}

int MenuBar::OnPointer(const PointerEvent& e) {
  const int taken = Menu::OnPointer(e);
  if (e.kind != PointerKind::kMove) return taken;
  const base::Point local = e.at.Offset(-bounds.left, -bounds.top);
  int title = -1;
  for (int i = 0; i < count(); ++i)
    if (item(i)->bounds.Contains(local)) title = i;
  if (title >= 0 && title != lastTitle_ && lastTitle_ >= 0 && MenuOpen()) {
    // The open drop-down follows the pointer from title to title.
    PointerEvent press = e.Within(bounds);
    press.kind = PointerKind::kLButtonDown;
    item(title)->OnPointer(press);
    press.kind = PointerKind::kLButtonUp;
    item(title)->OnPointer(press);
  }
  lastTitle_ = title;
  return taken;
}

}  // namespace ui
