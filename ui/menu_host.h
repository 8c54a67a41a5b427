// The menu host: the one open drop-down menu over the main screen, where it
// opens, how it is painted, and the input it takes first (third in the main
// window's chain, after the message box and the dialog host). Also the
// menus it builds itself: the File menu (fixed entries, then the recent
// files as commands 9000 + n) and the photo wall's item menus 10 and 11.
#pragma once

#include <string>
#include <vector>

#include "ui/popup_panel.h"
#include "ui/screen_mode.h"
#include "ui/command_ids.h"
#include "ui/menu.h"

namespace ui {

enum MenuNumber : int {
  kFileMenu = 4, kWallItemMenu = 10, kWallItemShortMenu = 11,
  kImageMenu = 20, kLayerMenu = 21, kFilterMenu = 22,  // prepared by the picture screens
};
constexpr int kFileMenuTitleString = 23;

// The File menu's entries: the fixed list, and when there are recent files
// a separator and "N. " entries (see base::RecentMenuEntries).
std::vector<MenuEntry> FileMenuEntries();

// A menu other numbers show (prepared and owned by its screen; null removes it).
void SetPreparedMenu(int number, Menu* menu);

// Opens menu number at anchor (window coordinates), moved fully onto the
// screen; asking for the open menu again does nothing.
void ShowMenu(base::Point anchor, int number);
void CloseMenu();
bool MenuOpen();
Menu* OpenMenu();
int OpenMenuNumber();
int MenuOpenCount();
// The compositor's menu layer.
void PaintMenus(imaging::Raster* target, const base::Rect& dirty);
// The host's input while a menu is open; true when handled. Keys: Up and
// Down move the highlight, Enter chooses, Esc closes.
bool MenuHostInput(const platform::Message& message);
// The menu bars' commands: 2001 shows menu 4, 2002 menu 2, 2003 menu 5,
// 2004 menu 6, 2015 menu 7, 2061 the Image, 2062 the Layer and 2063 the Filter menu, each below the title clicked last.
bool MenuBarCommand(uint32_t event, int32_t value);

// The host as the kPopupMenu mode: active while a menu is open; its commands
// (the menu bars') belong to the panels and view group; dismissed before
// file commands and at shutdown.
ScreenMode& MenuHostMode();

}  // namespace ui
