/*
 * Holds the one text font of the process and links it to the settings file and to the text
 * display. LoadFont and SaveFont copy the whole state from and to the file, while the getters and
 * setters touch memory only, so a change is lost unless SaveFont follows. Most setters end by
 * asking the registered observer to refresh; there is no locking around the state or the observer.
 */
#include "base/text_font.h"

#include "base/profile.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"

namespace base {

namespace {

struct FontState {
  std::string face = "Courial New";
  int size = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

FontState& font() {
  static FontState state;
  return state;
}

// Room for one observer: registering another replaces the first. It is not owned and must outlive
// its registration.
TextDisplayObserver* textDisplay = nullptr;

}  // namespace

void SetTextDisplayObserver(TextDisplayObserver* observer) { textDisplay = observer; }

void NotifyTextDisplay() {
  if (textDisplay) textDisplay->RefreshTextDisplay();
}

void LoadFont() {
  using namespace keys;
  const SettingsFile f = StateFile();
  FontState& s = font();
  s.face = f.GetString(kDisplaySection, kFontName, "Arial", 256);
  s.size = f.GetInt(kDisplaySection, kFontSize, 12);
  // A stored number other than 0 counts as on, so 2 reads as true and is written back as 1.
  s.bold = f.GetInt(kDisplaySection, kFontBold, 0) != 0;
  s.italic = f.GetInt(kDisplaySection, kFontItalic, 0) != 0;
  s.underline = f.GetInt(kDisplaySection, kFontUnder, 0) != 0;
}

bool SaveFont() {
  using namespace keys;
  const FontState& s = font();
  ProfileBatch b(StateFile().path());
  b.PutString(kDisplaySection, kFontName, s.face);
  b.PutInt(kDisplaySection, kFontSize, s.size);
  b.PutInt(kDisplaySection, kFontBold, s.bold);
  b.PutInt(kDisplaySection, kFontItalic, s.italic);
  b.PutInt(kDisplaySection, kFontUnder, s.underline);
  return b.Commit();
}

std::string GetFontName() { return font().face; }
int GetFontSize() { return font().size; }
bool GetFontBold() { return font().bold; }
bool GetFontItalic() { return font().italic; }
bool GetFontUnderline() { return font().underline; }

void SetFontName(const std::string& face) {
  // n is the number of bytes kept. While the byte at n is a UTF-8 continuation byte the cut would
  // fall inside a character, so n moves back to that character's first byte.
  size_t n = face.size() > 255 ? 255 : face.size();
  while (n < face.size() && n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  font().face = face.substr(0, n);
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
// The new value is visible to GetFontUnderline at once, but the display picks it up only at a
// later refresh.
void SetFontUnderline(bool on) { font().underline = on; }

}  // namespace base
