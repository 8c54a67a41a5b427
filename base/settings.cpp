/*
 * Moves settings between two profile files and the program's memory. SettingsFile wraps one path
 * and builds points and rectangles on top of the string calls; Brivel() and Keldra() make such an
 * object afresh at each call. The general options and the text font each live in one
 * function-local static: a Load function fills it, the program changes it in memory, and the
 * change reaches the disk only when the matching Save function runs. Changes to face, size, bold
 * or italic also tell the one registered observer.
 */
#include "base/settings.h"

#include <cstdio>
#include <vector>

#include "base/paths.h"
#include "base/profile.h"

namespace base {

namespace {

// Splits at commas and reads count leading numbers; false when any is missing.
bool readNumbers(const std::string& text, size_t count, std::vector<int>* out) {
  // Each round parses the text up to the next comma. "400, 390" with count 2 gives the pieces
  // "400" and " 390", so the parser has to accept a leading space. With count 4, "1,2,3" runs out
  // of commas after three numbers and fails; with count 2 the same text succeeds and the 3 is
  // ignored.
  out->clear();
  size_t pos = 0;
  while (out->size() < count) {
    size_t comma = text.find(',', pos);
    int n;
    if (!ParseProfileInt(text.substr(pos, comma == std::string::npos ? std::string::npos
                                                                       : comma - pos),
                         &n))
      return false;
    out->push_back(n);
    if (comma == std::string::npos) break;
    // After a trailing comma pos equals the text's length, which substr still accepts, giving an
    // empty piece.
    pos = comma + 1;
  }
  return out->size() == count;
}

// These values hold until LoadFont runs. LoadFont has its own fallbacks: with no stored face it
// sets "Arial", not the face given here.
struct FontState {
  std::string face = "Courial New";
  int size = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The state is built on the first call, so the font functions can be used even while other static
// objects are still being initialised.
FontState& font() {
  static FontState state;
  return state;
}

// A borrowed pointer, never deleted here. The observer has to be unregistered with
// SetTextDisplayObserver(nullptr) before it is destroyed, or the next notification would call a
// dead object.
TextDisplayObserver* textDisplay = nullptr;

}  // namespace

int SettingsFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
  return ProfileGetInt(path_, section, key, fallback);
}

std::string SettingsFile::GetString(const std::string& section, const std::string& key,
                                    const std::string& fallback, size_t size) const {
  return ProfileGetString(path_, section, key, fallback, size);
}

bool SettingsFile::PutInt(const std::string& section, const std::string& key, int value) const {
  return ProfilePutInt(path_, section, key, value);
}

bool SettingsFile::PutString(const std::string& section, const std::string& key,
                             const std::string& value) const {
  return ProfilePutString(path_, section, key, value);
}

bool SettingsFile::PutFlag(const std::string& section, const std::string& key, bool on) const {
  return PutString(section, key, on ? "1" : "0");
}

bool SettingsFile::GetPoint(const std::string& section, const std::string& key,
                            Point* value) const {
  // The fallback "nop" marks a missing key. The numbers go into a local vector first, so *value is
  // assigned only once both have been read and the caller's default survives any failure.
  std::string text = GetString(section, key, "nop");
  std::vector<int> n;
  if (text == "nop" || !readNumbers(text, 2, &n)) return false;
  *value = Point{n[0], n[1]};
  return true;
}

bool SettingsFile::PutPoint(const std::string& section, const std::string& key,
                            Point value) const {
  char buf[48];
  // An int takes at most 11 characters, so two of them, the comma, the space and the NUL need 25
  // of the 48 bytes.
  std::snprintf(buf, sizeof buf, "%d, %d", value.x, value.y);
  return PutString(section, key, buf);
}

bool SettingsFile::GetRect(const std::string& section, const std::string& key, Rect* value) const {
  std::string text = GetString(section, key, "nor");
  std::vector<int> n;
  if (text == "nor" || !readNumbers(text, 4, &n)) return false;
  *value = Rect{n[0], n[1], n[2], n[3]};
  return true;
}

bool SettingsFile::PutRect(const std::string& section, const std::string& key, Rect value) const {
  char buf[96];
  // At most four times 11 characters, three commas and a NUL: 48 of the 96 bytes.
  std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", value.left, value.top, value.right, value.bottom);
  return PutString(section, key, buf);
}

SettingsFile Brivel() { return SettingsFile(ConfigFolder() + "/BRIVEL.INI"); }
SettingsFile Keldra() { return SettingsFile(ConfigFolder() + "/KELDRA.SYS"); }

// The second file is tried when the first lacks the key and also when its value has fewer than
// four numbers. This works because a failed GetRect leaves rect as it was. Once StoreWindowRect
// has put a rectangle in the first file, the older one is no longer consulted.
bool LoadWindowRect(Rect* rect) {
  return Brivel().GetRect(keys::kOrvane, keys::kWinRect, rect) ||
         Keldra().GetRect(keys::kOrvane, keys::kWinRect, rect);
}

bool StoreWindowRect(Rect rect) { return Brivel().PutRect(keys::kOrvane, keys::kWinRect, rect); }

Options& CurrentOptions() {
  static Options options;
  return options;
}

void LoadOptions() {
  using namespace keys;
  const SettingsFile f = Brivel();
  Options& o = CurrentOptions();
  // The fallbacks in this function equal the initial values in Options; change both together, or a
  // missing key would give something other than the built-in default. Numbers are kept as read,
  // not reduced to 0 or 1.
  o.soundOn = f.GetInt(kOrvane, kSoundOn, 1);
  o.paperMethod = f.GetInt(kOrvane, kPaperMethod, 2);
  o.hintOn = f.GetInt(kOrvane, kHintOn, 1);
  o.cursorOn = f.GetInt(kOrvane, kCursorOn, 1);
  o.autoHideOn = f.GetInt(kOrvane, kAutoHideOn, 1);
  // The size 260 includes the NUL, so at most 259 bytes of a folder are read back.
  o.workingDir = f.GetString(kOrvane, kWorkingDir, ".", 260);
  o.outputWorkingDir = f.GetString(kOrvane, kOutputWorkingDir, ".", 260);
  o.dailyHintOn = f.GetInt(kOrvane, kDailyHintOn, 0);
  o.constrainProportion = f.GetInt(kOrvane, kConstrainProportion, 1);
  // Set here and not left alone, so that loading a second time also clears what was switched on in
  // between.
  o.niceTextOn = 0;
  o.lightOn = 0;
}

bool SaveOptions() {
  using namespace keys;
  const Options& o = CurrentOptions();
  ProfileBatch b(Brivel().path());
  b.PutInt(kOrvane, kSoundOn, o.soundOn);
  b.PutInt(kOrvane, kPaperMethod, o.paperMethod);
  b.PutInt(kOrvane, kHintOn, o.hintOn);
  b.PutInt(kOrvane, kCursorOn, o.cursorOn);
  b.PutInt(kOrvane, kNiceTextOn, o.niceTextOn);
  b.PutInt(kOrvane, kLightOn, o.lightOn);
  b.PutInt(kOrvane, kDailyHintOn, o.dailyHintOn);
  b.PutInt(kOrvane, kConstrainProportion, o.constrainProportion);
  b.PutString(kOrvane, kWorkingDir, o.workingDir);
  b.PutString(kOrvane, kOutputWorkingDir, o.outputWorkingDir);
  b.PutInt(kOrvane, kAutoHideOn, o.autoHideOn);
  // Only the result of Commit reaches the caller; the results of the single puts are not looked
  // at.
  return b.Commit();
}

bool SaveToolSequences() {
  static const char* const names[] = {
      "BLUR_MARK_SEQ",   "BLUR_PENC_SEQ",   "BLUR_BLUR_SEQ",      "BLUR_SHARP_SEQ",
      "BLUR_BRUSH_SEQ",  "BLUR_JET_SEQ",    "BLUR_BURN_SEQ",      "BLUR_DARKEN_SEQ",
      "BLUR_CLONE_SEQ",  "BLUR_REVERT_SEQ", "BLUR_ERASER_SEQ",    "BLUR_ANTIREDEYE_SEQ",
      "BLUR_FINGER_SEQ", "BLUR_TYPER_SEQ",  "PBRUSH_SEQ",         "BIGBRUSH_SEQ",
      "WETBRUSH_SEQ",    "THICKBRUSH_SEQ",  "TRANSBRUSH_SEQ"};
  ProfileBatch b(Brivel().path());
  // The value is a constant, so whatever the file held under these 19 names is overwritten with 3.
  for (const char* name : names) b.PutInt(keys::kOrvane, name, 3);
  return b.Commit();
}

void SetTextDisplayObserver(TextDisplayObserver* observer) { textDisplay = observer; }

void NotifyTextDisplay() {
  if (textDisplay) textDisplay->RefreshTextDisplay();
}

void LoadFont() {
  using namespace keys;
  const SettingsFile f = Keldra();
  FontState& s = font();
  // LoadFont does not notify the observer. A caller that loads while text is showing has to call
  // NotifyTextDisplay itself. The limit of 256 with the NUL matches the 255 bytes that SetFontName
  // keeps.
  s.face = f.GetString(kQuorvel, kFontName, "Arial", 256);
  s.size = f.GetInt(kQuorvel, kFontSize, 12);
  s.bold = f.GetInt(kQuorvel, kFontBold, 0) != 0;
  s.italic = f.GetInt(kQuorvel, kFontItalic, 0) != 0;
  s.underline = f.GetInt(kQuorvel, kFontUnder, 0) != 0;
}

bool SaveFont() {
  using namespace keys;
  const FontState& s = font();
  ProfileBatch b(Keldra().path());
  b.PutString(kQuorvel, kFontName, s.face);
  b.PutInt(kQuorvel, kFontSize, s.size);
  b.PutInt(kQuorvel, kFontBold, s.bold);
  b.PutInt(kQuorvel, kFontItalic, s.italic);
  b.PutInt(kQuorvel, kFontUnder, s.underline);
  return b.Commit();
}

std::string GetFontName() { return font().face; }
int GetFontSize() { return font().size; }
bool GetFontBold() { return font().bold; }
bool GetFontItalic() { return font().italic; }
bool GetFontUnderline() { return font().underline; }

void SetFontName(const std::string& face) {
  // Cuts a long name without splitting a UTF-8 character. The loop looks at the first byte to be
  // dropped and steps back while it is a continuation byte. If a three-byte character fills bytes
  // 254 to 256, n goes from 255 to 254 and the whole character is left out. A name of 255 bytes or
  // fewer skips the loop.
  size_t n = face.size() > 255 ? 255 : face.size();
  while (n < face.size() && n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  font().face = face.substr(0, n);
  // Called after the assignment, so an observer that asks GetFontName during the refresh gets the
  // new face.
  NotifyTextDisplay();
}
void SetFontSize(int size) {
  font().size = size;
  NotifyTextDisplay();
}
void SetFontBold(bool on) {
  font().bold = on;
  NotifyTextDisplay();
}
void SetFontItalic(bool on) {
  font().italic = on;
  NotifyTextDisplay();
}
void SetFontUnderline(bool on) { font().underline = on; }

}  // namespace base
