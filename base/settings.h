// The settings store: the two profile files BRIVEL.INI and KELDRA.SYS in
// ConfigFolder(), typed access by encoding, the general options, the text
// font state, and the names and defaults of the keys.
#pragma once

#include <string>

#include "base/geometry.h"

namespace base {

// One settings file. Every call reads or replaces the file.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  int GetInt(const std::string& section, const std::string& key, int fallback) const;
  // At most size - 1 bytes.
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback, size_t size = 260) const;
  bool PutInt(const std::string& section, const std::string& key, int value) const;
  bool PutString(const std::string& section, const std::string& key,
                 const std::string& value) const;
  // "1" / "0".
  bool PutFlag(const std::string& section, const std::string& key, bool on) const;
  // Points are stored "%d, %d", rectangles "%d,%d,%d,%d"; both read by
  // splitting at commas. A missing key, or a value with fewer numbers than
  // needed, leaves *value as the caller's default and returns false.
  bool GetPoint(const std::string& section, const std::string& key, Point* value) const;
  bool PutPoint(const std::string& section, const std::string& key, Point value) const;
  bool GetRect(const std::string& section, const std::string& key, Rect* value) const;
  bool PutRect(const std::string& section, const std::string& key, Rect value) const;

 private:
  std::string path_;
};

SettingsFile Brivel();  // BRIVEL.INI: options, colours, positions, folders
SettingsFile Keldra();  // KELDRA.SYS: font, window state, devices, previous frame

// Sections and keys.
namespace keys {
inline constexpr const char* kOrvane = "Orvane";
inline constexpr const char* kQuorvel = "Quorvel";
inline constexpr const char* kKeldrine = "Keldrine";
inline constexpr const char* kFrameName = "Frame Name";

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
inline constexpr const char* kConstrainProportion = "Constrain_Proption";
inline constexpr const char* kPicLibOrg = "PicLibOrg";
inline constexpr const char* kOutShadowOn = "outshadowon";
inline constexpr const char* kInnerShadowOn = "innershadowon";
inline constexpr const char* kOutGlowOn = "outglowon";
inline constexpr const char* kInnerGlowOn = "innerglowon";
inline constexpr const char* kLayerTransOrg = "layertransorg";
inline constexpr const char* kLayerTransOpen = "layertransopen";
inline constexpr const char* kWallpaper = "WALLPAPER";
inline constexpr const char* kWinRect = "WinRect";

inline constexpr const char* kFontName = "deffontname";
inline constexpr const char* kFontSize = "deffontsize";
inline constexpr const char* kFontBold = "fontbold";
inline constexpr const char* kFontItalic = "fontitaly";
inline constexpr const char* kFontUnder = "fontunder";
inline constexpr const char* kWinMax = "winmax";
inline constexpr const char* kScannerSource = "SCANNER SOURCE";
inline constexpr const char* kCameraSource = "CAMERA SOURCE";
inline constexpr const char* kPrevious = "Previous";

inline constexpr Point kLayerTransOrgDefault{400, 390};
inline constexpr const char* kNoDevice = "NONE";
}  // namespace keys

// The main window's rectangle: "WinRect" in BRIVEL.INI / "Orvane". While
// BRIVEL.INI has none, a value an older version left in KELDRA.SYS is read.
bool LoadWindowRect(Rect* rect);  // false (rect untouched) when neither has one
bool StoreWindowRect(Rect rect);

// The general options, process-wide.
struct Options {
  int soundOn = 1;
  int paperMethod = 2;  // 0 centre, 1 stretch, 2 tile
  int hintOn = 1;
  int cursorOn = 1;
  int niceTextOn = 0;  // written, never read: off at every start
  int lightOn = 0;     // written, never read: off at every start
  int autoHideOn = 1;
  std::string workingDir = ".";
  std::string outputWorkingDir = ".";
  int dailyHintOn = 0;
  int constrainProportion = 1;
};
Options& CurrentOptions();
void LoadOptions();
bool SaveOptions();
// The tool-sequence keys written at every shutdown (each 3).
bool SaveToolSequences();

// Asked to refresh when the text font or the foreground colour changes.
class TextDisplayObserver {
 public:
  virtual ~TextDisplayObserver() = default;
  virtual void RefreshTextDisplay() = 0;
};
void SetTextDisplayObserver(TextDisplayObserver* observer);  // null: nobody
void NotifyTextDisplay();

// The text font, process-wide. Before LoadFont the face is "Courial New".
void LoadFont();
bool SaveFont();
std::string GetFontName();
int GetFontSize();
bool GetFontBold();
bool GetFontItalic();
bool GetFontUnderline();
void SetFontName(const std::string& face);  // at most 255 bytes kept
void SetFontSize(int size);
void SetFontBold(bool on);
void SetFontItalic(bool on);
void SetFontUnderline(bool on);  // no refresh

}  // namespace base
