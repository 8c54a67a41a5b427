#include "ui/menu_host.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/recent_files.h"
#include "base/options.h"
#include "base/strings.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr StringCommand kFileMenuFixed[] = {
    {10, kCommandOpenPhoto},      {72, kCommandSaveImage},     {-1, -1},
    {12, kCommandScanner},        {14, kCommandChooseScanner}, {-1, -1},
    {424, kCommandPhotoToWall},   {425, kCommandGoToWall},     {-1, -1},
    {251, kCommandPrint},         {426, kCommandEmail},        {-1, -1},
    {81, kCommandSettingsShortcut}, {-1, -1},
    {36, kCommandHelp},           {1024, kCommandSupportSite}, {37, kCommandAbout},
    {-1, -1},                     {7, kCommandExit}};
constexpr StringCommand kWallItemPairs[] = {{1032, kCommandWallDelete}, {1033, kCommandWallEdit},
                                            {1034, kCommandWallToTop}, {1035, kCommandWallToBottom}};
constexpr StringCommand kWallItemShortPairs[] = {
    {1032, kCommandWallDelete}, {1034, kCommandWallToTop}, {1035, kCommandWallToBottom}};
constexpr size_t kFixedTextLimit = 49 * 3;  // 49 characters of up to three bytes

struct Host {
  Menu* menu = nullptr;
  bool owned = false;
  int number = 0;
  int count = 0;
  std::map<int, Menu*> prepared;
};
Host& State() {
  static Host host;
  return host;
}

Menu* Build(int number) {
  switch (number) {
    case kFileMenu: return new Menu({}, FileMenuEntries());
    case kWallItemMenu: return new Menu({}, EntriesFromStrings(kWallItemPairs, 4));
    case kWallItemShortMenu: return new Menu({}, EntriesFromStrings(kWallItemShortPairs, 3));
    default: return nullptr;
  }
}

// Closes the menu, then hands its chosen command to the router.
void RouteChosen(Menu* menu) {
  const int32_t chosen = menu->TakeChosen();
  if (chosen < 0) return;
  CloseMenu();
  Router().Route(Screen().MainWindow(), static_cast<uint32_t>(chosen), 0);
}

}  // namespace

std::vector<MenuEntry> FileMenuEntries() {
  std::vector<MenuEntry> entries;
  for (const StringCommand& e : kFileMenuFixed)
    entries.push_back({e.stringId > 0 ? LimitText(base::LoadString(e.stringId), kFixedTextLimit)
                                      : std::string(),
                       e.command});
  const auto recent = base::RecentMenuEntries(base::RecentFiles(), base::CurrentOptions().workingDir);
  if (!recent.empty()) entries.push_back({std::string(), -1});
  for (const base::RecentMenuEntry& r : recent) entries.push_back({r.text, r.command});
  return entries;
}

void SetPreparedMenu(int number, Menu* menu) {
  Host& host = State();
  if (host.menu && !host.owned && host.number == number) CloseMenu();
  if (menu)
    host.prepared[number] = menu;
  else
    host.prepared.erase(number);
}

void ShowMenu(base::Point anchor, int number) {
  Host& host = State();
  if (host.menu && host.number == number) return;
  CloseMenu();
  Menu* menu = Build(number);
  bool owned = menu != nullptr;
  if (!menu) {
    auto it = host.prepared.find(number);
    menu = it == host.prepared.end() ? nullptr : it->second;
  }
  if (!menu || !menu->background()) {
    if (owned) delete menu;
    return;
  }
  const base::Rect screen = Screen().ScreenRect();
  base::Point at = anchor;
  if (at.x + menu->bounds.width() > screen.right) at.x = screen.right - menu->bounds.width();
  if (at.y + menu->bounds.height() > screen.bottom) at.y = screen.bottom - menu->bounds.height();
  at = {std::max(at.x, screen.left), std::max(at.y, screen.top)};
  menu->MoveTo(base::Rect::Sized(at, {}));
  host.menu = menu;
  host.owned = owned;
  host.number = number;
  ++host.count;
  RecomposeVisible(menu->bounds);
}

void CloseMenu() {
  Host& host = State();
  if (host.count == 0) return;
  const base::Rect where = host.menu ? host.menu->bounds : base::Rect{};
  if (host.owned) delete host.menu;
  host.menu = nullptr;
  host.owned = false;
  host.number = 0;
  host.count = std::max(0, host.count - 1);
  RecomposeVisible(where);
}

bool MenuOpen() { return State().menu != nullptr; }
Menu* OpenMenu() { return State().menu; }
int OpenMenuNumber() { return State().number; }
int MenuOpenCount() { return State().count; }

void PaintMenus(imaging::Raster* target, const base::Rect& dirty) {
  Menu* menu = State().menu;
  if (!menu) return;
  const base::Rect clip = dirty.Intersect(menu->bounds);
  if (!clip.empty()) menu->Paint(target, menu->bounds.origin(), clip);
}

bool MenuHostInput(const platform::Message& m) {
  Menu* menu = State().menu;
  if (!menu) return false;
  PointerEvent e;
  if (DecodePointerMessage(m, Screen().MainWindow(), &e)) {
    switch (e.kind) {
      case PointerKind::kMove: return menu->OnPointer(e) != 0;
      case PointerKind::kLButtonDown:
      case PointerKind::kLButtonDblClk:
        e.kind = PointerKind::kLButtonDown;
        if (!menu->OnPointer(e)) CloseMenu();  // the closing click does nothing else
        return true;
      case PointerKind::kRButtonDown: CloseMenu(); return true;
      case PointerKind::kRButtonUp: return true;
      case PointerKind::kLButtonUp: {
        const int taken = menu->OnPointer(e);
        RouteChosen(menu);
        return taken != 0;
      }
    }
  }
  switch (m.kind) {
    case platform::kKeyDown:
      switch (m.wParam) {
        case platform::kKeyArrowDown: menu->MoveHighlight(1); return true;
        case platform::kKeyArrowUp: menu->MoveHighlight(-1); return true;
        case platform::kKeyEnter:
          if (menu->ChooseHighlighted()) RouteChosen(menu);
          return true;
        case platform::kKeyEscape: CloseMenu(); return true;
        default: return false;
      }
    case platform::kChar: return m.wParam == platform::kKeyEscape || m.wParam == '\r';
    default: return false;
  }
}

bool MenuBarCommand(uint32_t event, int32_t) {
  if (EventCode(event) != kEventClick) return false;
  static const std::map<int, int> menus = {
      {kCommandFileMenu, kFileMenu}, {kCommandShowMenu2, 2}, {kCommandShowMenu5, 5},
      {kCommandShowMenu6, 6},        {kCommandShowMenu7, 7},
      {kCommandImageMenu, kImageMenu}, {kCommandLayerMenu, kLayerMenu},
      {kCommandFilterMenu, kFilterMenu}};
  auto it = menus.find(EventId(event));
  if (it == menus.end()) return false;
  ShowMenu(MenuAnchor(), it->second);
  return true;
}

namespace {

struct MenuMode : ScreenMode {
  bool Active() const override { return MenuOpen(); }
  bool OnMessage(const platform::Message& m) override { return MenuHostInput(m); }
  bool OnCommand(uint32_t event, int32_t value) override { return MenuBarCommand(event, value); }
  void Paint(imaging::Raster* target, const base::Rect& dirty) override { PaintMenus(target, dirty); }
  void Dismiss() override { CloseMenu(); }
  void Release() override { CloseMenu(); }
};

}  // namespace

ScreenMode& MenuHostMode() {
  static MenuMode mode;
  return mode;
}

}  // namespace ui
