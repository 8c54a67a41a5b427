// The text font state (face, size, style), loaded from and saved to
// StateFile(), and the text display asked to refresh when it changes.
#pragma once

#include <string>

namespace base {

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
