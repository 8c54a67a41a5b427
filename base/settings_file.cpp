/*
 * Gives typed access to single keys of a settings file and locates the two files the program uses.
 * Integers and strings pass straight to the profile functions; flags, points and rectangles are
 * turned into strings first and parsed again on reading. OptionsFile() and StateFile() only build
 * a path from ConfigFolder(), so the objects are cheap to make and hold no settings. The window
 * rectangle is the one setting here that may come from either file.
 */
#include "base/settings_file.h"

#include <cstdio>
#include <vector>

#include "base/paths.h"
#include "base/profile.h"
#include "base/setting_keys.h"

namespace base {

namespace {

// Splits at commas and reads count leading numbers; false when any is missing.
bool readNumbers(const std::string& text, size_t count, std::vector<int>* out) {
  // Stops as soon as count numbers are in, so further text is ignored: "5,6,7" read as a point
  // gives 5 and 6. When a piece does not parse, out keeps the numbers before it, so callers must
  // check the result before using it.
  out->clear();
  size_t pos = 0;
  while (out->size() < count) {
    size_t comma = text.find(',', pos);
    int n;
    if (!ParseProfileInt(
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos), &n))
      return false;
    out->push_back(n);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return out->size() == count;
}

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
  // "nop" can never be a stored point, so it serves as the sign that the key is missing.
  std::string text = GetString(section, key, "nop");
  std::vector<int> n;
  if (text == "nop" || !readNumbers(text, 2, &n)) return false;
  *value = Point{n[0], n[1]};
  return true;
}

bool SettingsFile::PutPoint(const std::string& section, const std::string& key, Point value) const {
  char buf[48];
  // The space after the comma belongs to the stored form of points; rectangles have none. Both are
  // read by the same splitter.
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
  // Writes the order that GetRect expects; swapping two fields here would turn rectangles already
  // on disk into different ones.
  std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", value.left, value.top, value.right, value.bottom);
  return PutString(section, key, buf);
}

SettingsFile OptionsFile() { return SettingsFile(ConfigFolder() + "/BRIVEL.INI"); }
SettingsFile StateFile() { return SettingsFile(ConfigFolder() + "/KELDRA.SYS"); }

bool LoadWindowRect(Rect* rect) {
  // The || stops at the first file that yields a rectangle, so a current value wins over an old
  // one. If both fail, rect still holds what the caller put there.
  return OptionsFile().GetRect(keys::kOptionsSection, keys::kWinRect, rect) ||
         StateFile().GetRect(keys::kOldWindowSection, keys::kWinRect, rect);
}

bool StoreWindowRect(Rect rect) {
  return OptionsFile().PutRect(keys::kOptionsSection, keys::kWinRect, rect);
}

}  // namespace base
