// The two settings files in ConfigFolder(), named by role, and typed access
// to their keys by encoding. The store keeps no cache: every call reads or
// replaces the file.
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

// "BRIVEL.INI": options, colours, positions, folders, effect switches.
SettingsFile OptionsFile();
// "KELDRA.SYS": text font, window state, devices, previous frame.
SettingsFile StateFile();

// The main window's rectangle: "WinRect" in OptionsFile() / "Orvane". While
// that has none, a value an older version left in StateFile() is read.
bool LoadWindowRect(Rect* rect);  // false (rect untouched) when neither has one
bool StoreWindowRect(Rect rect);

}  // namespace base
