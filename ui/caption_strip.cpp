/*
 * Lays out the bar at the top of the window and shares its pointer events out. OnPointer shifts an
 * event into strip coordinates and offers it to the menu bar, then to the buttons. What they leave
 * begins a window move, sends the full-screen command or sets the pointer shape. The main window
 * is reached only through the file-wide captionWindow, which SetCaptionWindow replaces.
 */
#include "ui/caption_strip.h"

#include "base/strings.h"
#include "ui/colour_swatch.h"
#include "ui/menu_host.h"

namespace ui {

namespace {

constexpr int kButtonWidth = 25;
constexpr int kButtonHeight = 21;
constexpr int kButtonGap = 4;

// Stands in until a window is set and again after SetCaptionWindow(nullptr), so captionWindow is
// never null and needs no check. The pointer is only borrowed: a window that goes away must be
// unset first.
CaptionWindow silentWindow;
CaptionWindow* captionWindow = &silentWindow;

}  // namespace

void SetCaptionWindow(CaptionWindow* window) { captionWindow = window ? window : &silentWindow; }

CaptionStrip::CaptionStrip(const base::Rect& r) : Control(r) {
  const StringCommand title{kFileMenuTitleString, kCommandFileMenu};
  std::vector<MenuEntry> titles = EntriesFromStrings(&title, 1);
  titles.push_back({"图像", kCommandImageMenu});
  titles.push_back({"图层", kCommandLayerMenu});
  titles.push_back({"滤镜", kCommandFilterMenu});
  menuBar_ = std::make_unique<MenuBar>(kCaptionMenuBarAt, titles);
  menuBar_->parent = this;
  // Each row holds a normal image and a second one that serves as both the pressed and the hover
  // look. The buttons borrow them from the skin.
  const SkinImage* looks[3][2] = {};
  Skins().Minimise(&looks[0][0], &looks[0][1]);
  Skins().Maximise(&looks[1][0], &looks[1][1]);
  Skins().Close(&looks[2][0], &looks[2][1]);
  const int32_t commands[3] = {kCommandMinimise, kCommandFullScreen, kCommandExit};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = std::make_unique<ImageButton>(commands[i], base::Rect{}, looks[i][0],
                                                looks[i][1], looks[i][1], std::string(), false);
    buttons_[i]->parent = this;
  }
  SetCaptionRect(r);
}

CaptionStrip::~CaptionStrip() = default;

void CaptionStrip::SetCaptionRect(const base::Rect& r) {
  bounds = {r.left, r.top, r.right, r.top + kCaptionHeight};
  // Places the buttons from the right edge inwards, close first. In a strip 800 wide, close spans
  // 771 to 796, full screen 742 to 767 and minimise 713 to 738, each from y 3 to 24.
  int right = bounds.width() - kButtonGap;
  for (int i = 2; i >= 0; --i) {
    const int top = (kCaptionHeight - kButtonHeight) / 2;
    buttons_[i]->bounds = {right - kButtonWidth, top, right, top + kButtonHeight};
    right -= kButtonWidth + kButtonGap;
  }
}

void CaptionStrip::OpenFirstMenu() {
  if (menuBar_->count() == 0) return;
  MenuItem* title = menuBar_->item(0);
  // Plays a left click on the middle of the title, so the keyboard takes the same path as the
  // mouse. The point is in the same frame as title->bounds.
  PointerEvent click;
  click.window = Screen().MainWindow();
  click.at = {title->bounds.left + title->bounds.width() / 2,
              title->bounds.top + title->bounds.height() / 2};
  click.kind = PointerKind::kLButtonDown;
  title->OnPointer(click);
  click.kind = PointerKind::kLButtonUp;
  title->OnPointer(click);
  if (Menu* open = OpenMenu()) open->MoveHighlight(1);
}

int CaptionStrip::OfferChildren(const PointerEvent& local) {
  int taken = menuBar_->OnPointer(local);
  // A move goes on to every button even once taken, so a button the pointer has just left hears of
  // it too. Other events stop at the first taker.
  if (taken && local.kind != PointerKind::kMove) return 1;
  for (auto& b : buttons_) {
    if (!b->OnPointer(local)) continue;
    taken = 1;
    if (local.kind != PointerKind::kMove) break;
  }
  return taken;
}

int CaptionStrip::OnPointer(const PointerEvent& e) {
  if (!enabled || !visible) return 0;
  const bool inside = bounds.Contains(e.at);
  // Only presses are refused outside the strip. Moves and releases out there still reach the
  // children, so a button can end a press that was dragged off it.
  if (e.IsPress() && !inside) return 0;
  if (OfferChildren(e.Within(bounds))) return 1;
  if (!inside) return 0;
  switch (e.kind) {
    case PointerKind::kLButtonDown:
      // In full screen the press is still taken, but no move begins.
      if (AcceptsMouse() && !captionWindow->FullScreen()) {
        base::Point at = e.at;
        ParentPointToWindow(&at);
        captionWindow->BeginMove(at);
      }
      return 1;
    case PointerKind::kLButtonDblClk:
      Router().Route(Screen().MainWindow(), MakeEvent(kEventClick, kCommandFullScreen), 0);
      return 1;
    case PointerKind::kMove:
      if (AcceptsMouse()) Pointer().SetPointer(kNormalPointer);
      return 1;
    default:
      return 1;
  }
}

void CaptionStrip::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  const base::Rect strip = base::Rect::Sized(origin, bounds.size());
  if (strip.Intersect(clip).empty()) return;
  const ThreeSlice bar = Skins().HorizontalBar();
  if (bar.first && bar.second && bar.middle)
    DrawThreeSlice(target, strip, bar, clip);
  else
    FillRect(target, strip, kCaptionGrey, clip);
  menuBar_->Paint(target, origin.Offset(menuBar_->bounds.left, menuBar_->bounds.top), clip);
  for (auto& b : buttons_)
    b->Paint(target, origin.Offset(b->bounds.left, b->bounds.top), clip);
}

}  // namespace ui
