// The names of the settings files' sections and keys, and the defaults that
// more than one reader shares.
#pragma once

#include "base/geometry.h"

namespace base {

namespace keys {

// Sections of OptionsFile().
inline constexpr const char* kOptionsSection = "Orvane";
// Sections of StateFile().
inline constexpr const char* kDisplaySection = "Quorvel";  // text font, window maximised
// The same text as kOptionsSection, but looked up in the other file: LoadWindowRect turns to it
// only when OptionsFile() yields no rectangle. StoreWindowRect does not write here, so a changed
// name would lose the old window position and nothing newer.
inline constexpr const char* kOldWindowSection = "Orvane";  // window rectangle of older versions
inline constexpr const char* kDevicesSection = "Keldrine";
inline constexpr const char* kPreviousFrameSection = "Frame Name";

// Keys of OptionsFile().
inline constexpr const char* kSoundOn = "SOUND ON";
inline constexpr const char* kPaperMethod = "PAPERMETHOD";
inline constexpr const char* kHintOn = "HINT ON";
inline constexpr const char* kCursorOn = "CURSOR ON";
inline constexpr const char* kNiceTextOn = "NICETEXT ON";
inline constexpr const char* kLightOn = "LIGHT ON";
inline constexpr const char* kAutoHideOn = "AUTOHIDE ON";
inline constexpr const char* kWorkingDir = "workingdir";
inline constexpr const char* kOutputWorkingDir = "outputworkingdir";
inline constexpr const char* kDailyHintOn = "DAILY_HINT_ON";
// This spelling is the key on disk. With another one, values already stored would no longer be
// found and readers would get their fallback.
inline constexpr const char* kConstrainProportion = "Constrain_Proption";
inline constexpr const char* kPicLibOrg = "PicLibOrg";
inline constexpr const char* kOutShadowOn = "outshadowon";
inline constexpr const char* kInnerShadowOn = "innershadowon";
inline constexpr const char* kOutGlowOn = "outglowon";
inline constexpr const char* kInnerGlowOn = "innerglowon";
inline constexpr const char* kLayerTransOrg = "layertransorg";
inline constexpr const char* kLayerTransOpen = "layertransopen";
inline constexpr const char* kWallpaper = "WALLPAPER";
// Holds left, top, right and bottom in that order, for example "10,20,810,620". The same key name
// is used in both sections that can hold the window rectangle.
inline constexpr const char* kWinRect = "WinRect";

// Keys of StateFile().
inline constexpr const char* kFontName = "deffontname";
inline constexpr const char* kFontSize = "deffontsize";
inline constexpr const char* kFontBold = "fontbold";
// LoadFont and SaveFont share this spelling; changing it would make a stored italic setting read
// as off.
inline constexpr const char* kFontItalic = "fontitaly";
inline constexpr const char* kFontUnder = "fontunder";
inline constexpr const char* kWinMax = "winmax";
inline constexpr const char* kScannerSource = "SCANNER SOURCE";
inline constexpr const char* kCameraSource = "CAMERA SOURCE";
inline constexpr const char* kPrevious = "Previous";

// GetPoint leaves the caller's value alone when it fails, so a reader can start from this point
// and keep it if nothing usable is stored.
inline constexpr Point kLayerTransOrgDefault{400, 390};
inline constexpr const char* kNoDevice = "NONE";
}  // namespace keys

}  // namespace base
