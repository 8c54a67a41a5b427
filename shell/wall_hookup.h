// The photo wall's share of the program: its save and background dialogs
// through the system's file dialogs.
#pragma once

namespace shell {

// Registers the wallpaper mode in its slot with its dialogs.
void RegisterWallpaperMode();

}  // namespace shell
