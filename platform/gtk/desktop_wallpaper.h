// The current desktop wallpaper as a picture of the screen: what a capture of
// the desktop shows where the screen itself cannot be read (Wayland, no
// readable root window).
#pragma once

#include <string>
#include <vector>

namespace imaging {
struct Raster;
}  // namespace imaging

namespace platform {

// Local files the desktop settings name as the wallpaper, best first: the
// settings of the desktop named by XDG_CURRENT_DESKTOP, then the GNOME, MATE
// and Cinnamon settings (GSettings schemas that are not installed are passed
// over). Xfce's xfconf-query is asked only on Xfce and when it is installed.
// Only files that exist are listed, each once.
std::vector<std::string> WallpaperCandidates();

// Fills a 24-bit out with the picture in path scaled to cover it (centred,
// the overhang cropped). False, leaving out as it was, when the file cannot
// be decoded or out is not a 24-bit raster.
bool PaintPictureScreen(const std::string& path, imaging::Raster* out);

// The first candidate that decodes, scaled to cover out; a plain dark fill
// when none does. Returns whether a wallpaper was drawn.
bool PaintWallpaperScreen(imaging::Raster* out);

// Points the desktop settings at the file: GSettings of GNOME (light and
// dark), MATE and Cinnamon where their schemas are installed, and every Xfce
// backdrop image through xfconf-query on Xfce. True when one was set.
bool SetWallpaperFile(const std::string& path);

// The colour (each of blue, green, red) of the plain fill.
constexpr unsigned char kNoWallpaperGrey = 0x20;

}  // namespace platform
